// Feeds arbitrary bytes to the .sdkmesh parser and reads every index it accepted.
#include <cstddef>
#include <cstdint>

#include "render/SdkMeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SdkMeshFile file;
    if (!file.Parse(data, size)) return 0;
    volatile uint64_t sink = 0;
    for (const SdkMeshFile::Mesh& m : file.Meshes())
        for (uint64_t i = 0; i < m.indexCount; ++i) sink = sink + SdkMeshFile::IndexAt(m, i);
    (void)sink;
    return 0;
}

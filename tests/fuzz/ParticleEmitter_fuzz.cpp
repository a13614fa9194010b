// Feeds arbitrary bytes to the emitter library as an emitter file, then starts and steps
// every description that loaded, so that no emitter file can crash, hang or exhaust memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "render/ParticleManager.h"

namespace {

const std::filesystem::path& Folder()
{
    return fuzz::ScratchFolder("particle_fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string emitter = (Folder() / "emitter.xml").string();
    const std::string list = (Folder() / "list.xml").string();
    std::ofstream(emitter, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::ofstream(list) << "<Emitters><Emitter path=\"" << emitter << "\"/><Emitter path=\"" << emitter
                        << "\"/></Emitters>";
    ParticleManager manager;
    manager.Load(list);
    for (auto& entry : manager.library) {
        ParticleEmitter* e = manager.Spawn(&entry.second, false);
        if (e != nullptr) e->SetActive(true);
    }
    for (int i = 0; i < 20; ++i) manager.Update(0.05f);
    manager.ReleaseAllButKept();
    manager.ClearBatches();
    return 0;
}

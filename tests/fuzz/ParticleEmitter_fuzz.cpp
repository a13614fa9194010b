// Feeds arbitrary bytes to the emitter library as an emitter file, then starts and steps
// every description that loaded, so that no emitter file can crash, hang or exhaust memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "render/ParticleManager.h"

namespace {

// The scratch folder of this run, removed again when the fuzzer exits.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() : path(std::filesystem::temp_directory_path() / ("particle_fuzz_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder()
{
    static const ScratchFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string emitter = (Folder() / "emitter.xml").string();
    const std::string list = (Folder() / "list.xml").string();
    std::ofstream(emitter, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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

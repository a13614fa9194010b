// A scratch folder for a fuzz target that must hand its input to a loader as a file;
// made once per run and removed again when the fuzzer exits.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline const std::filesystem::path& ScratchFolder(const char* name)
{
    struct Folder {
        std::filesystem::path path;
        explicit Folder(const char* name)
            : path(std::filesystem::temp_directory_path() /
                   (std::string(name) + "_" + std::to_string(::getpid())))
        {
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder(name);
    return folder.path;
}

}  // namespace fuzz

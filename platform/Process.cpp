// Working directory from the executable's own path.
#include "platform/Process.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Process {

// Linux's /proc/self/exe link names the running executable, whatever the starting folder.
bool ChangeToExecutableFolder()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Skipped after a failed read, since a successful change would clear the error.
    if (!error) std::filesystem::current_path(exe.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "cannot change to the executable's folder: %s\n", error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace Process

// Path resolution with a case-insensitive fallback per component.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Turns game paths into OS paths and runs the file operations on the result. The public calls that
// touch the disk resolve first, then act: a path that exists as written is used as it is,
// otherwise each component is looked up in its folder. The atomic write resolves its target once
// and asks StepAllowed before each step, which consults one hook shared by the whole process.
FileSystem::WriteStepHook& StepHook()
{
    static FileSystem::WriteStepHook hook;
    return hook;
}

bool StepAllowed(FileSystem::WriteStep step, const std::string& target)
{
    const FileSystem::WriteStepHook& hook = StepHook();
    return !hook || hook(step, target);
}

bool WriteAll(int fd, const char* data, size_t size)
{
    // A write may take fewer bytes than asked: with 100 to go and 60 written, data moves on by 60
    // and the loop asks for the other 40. An interrupted call is repeated; any other result of
    // zero or less is a failure. A size of zero succeeds without a call.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // A bare name lies in the current folder, and the root keeps its slash: "/a" gives "/", while
    // "x/a" gives "x".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncResolvedFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Finds an entry of folder whose name equals component ignoring case; empty when none.
std::string FindIgnoringCase(const std::string& folder, const std::string& component)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        if (::strcasecmp(e->d_name, component.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

namespace FileSystem {

// Example: with "assets/maps" on disk, "Assets\Maps\New.dds" first becomes "Assets/Maps/New.dds".
// "Assets" matches "assets", "Maps" matches "maps" inside it and "New.dds" matches nothing, so the
// result is "assets/maps/New.dds" and a new file lands in the existing folder.
std::string ResolvePath(std::string_view gamePath)
{
    std::string path(gamePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || PathExists(path)) return path;

    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    bool matching = true;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        if (!component.empty()) {
            std::string candidate = resolved + component;
            // Once a component has no match, nothing below it can exist, so the rest is copied as
            // written without searching.
            if (matching && !PathExists(candidate)) {
                std::string folder = resolved.empty() ? std::string() : resolved;
                if (!folder.empty() && folder.back() == '/' && folder.size() > 1) folder.pop_back();
                std::string match = FindIgnoringCase(folder, component);
                if (match.empty())
                    matching = false;
                else
                    component = match;
            }
            resolved += component;
            if (end < path.size()) resolved += '/';
        } else if (end < path.size() && !resolved.empty() && resolved.back() != '/') {
            resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

FILE* OpenFile(std::string_view gamePath, const char* mode)
{
    return std::fopen(ResolvePath(gamePath).c_str(), mode);
}

bool Exists(std::string_view gamePath)
{
    return PathExists(ResolvePath(gamePath));
}

}  // namespace FileSystem

namespace FileSystem {

std::string TemporaryPathFor(std::string_view gamePath)
{
    return std::string(gamePath) + ".tmp";
}

bool WriteFileAtomically(std::string_view gamePath, std::string_view bytes)
{
    const std::string target = ResolvePath(gamePath);
    // Built from the resolved target, so both names share a folder and the rename stays within one
    // file system, as rename needs.
    const std::string temporary = TemporaryPathFor(target);
    if (!StepAllowed(WriteStep::Open, target)) return false;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Written in two halves, so that an interruption can also leave a cut temporary file.
    const size_t half = bytes.size() / 2;
    bool ok = StepAllowed(WriteStep::Write, target) && WriteAll(fd, bytes.data(), half);
    ok =
        ok && StepAllowed(WriteStep::Write, target) && WriteAll(fd, bytes.data() + half, bytes.size() - half);
    // The sync comes before the rename: otherwise a crash could leave the target's name on data
    // that never reached the disk.
    ok = ok && StepAllowed(WriteStep::Sync, target) && ::fsync(fd) == 0;
    const bool closeAllowed = StepAllowed(WriteStep::Close, target);
    // The close stands first in the expression so that it runs even after a failed step or a
    // refusal by the hook; otherwise the descriptor would stay open.
    ok = ::close(fd) == 0 && ok && closeAllowed;
    ok = ok && StepAllowed(WriteStep::Rename, target) && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place; a folder that cannot be synced only risks the rename not
    // having reached the disk, which the next save repeats.
    if (StepAllowed(WriteStep::SyncFolder, target)) SyncResolvedFolder(FolderOf(target));
    return true;
}

bool SyncFolder(std::string_view gamePath)
{
    std::string folder = ResolvePath(gamePath);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return SyncResolvedFolder(folder.empty() ? "." : folder);
}

bool RemoveFile(std::string_view gamePath)
{
    const std::string path = ResolvePath(gamePath);
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool RenameFile(std::string_view fromGamePath, std::string_view toGamePath)
{
    return ::rename(ResolvePath(fromGamePath).c_str(), ResolvePath(toGamePath).c_str()) == 0;
}

bool MakeFolders(std::string_view gamePath)
{
    std::error_code error;
    const std::string path = ResolvePath(gamePath);
    std::filesystem::create_directories(path, error);
    // The end state decides, because create_directories also returns false when the folder was
    // already there.
    return std::filesystem::is_directory(path, error);
}

WriteStepHook SetWriteStepHook(WriteStepHook hook)
{
    return std::exchange(StepHook(), std::move(hook));
}

}  // namespace FileSystem

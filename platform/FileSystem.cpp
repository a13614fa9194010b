// Path resolution with a case-insensitive fallback per component.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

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

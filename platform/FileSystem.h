// Game paths to OS paths. Data files write paths with backslashes and mixed case
// ("Assets\Graphics\Cube Maps\..."); the game keeps and hashes them exactly as written
// and converts them only here, at the OS call.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace FileSystem {

// '\' becomes '/'; each component that does not exist as written is matched
// case-insensitively against its folder's entries. A path that matches nothing is
// returned with its separators converted, so a file can still be created there.
std::string ResolvePath(std::string_view gamePath);

// fopen on the resolved path.
FILE* OpenFile(std::string_view gamePath, const char* mode);

bool Exists(std::string_view gamePath);

}  // namespace FileSystem

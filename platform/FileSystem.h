// Game paths to OS paths. Data files write paths with backslashes and mixed case
// ("Assets\Graphics\Cube Maps\..."); the game keeps and hashes them exactly as written
// and converts them only here, at the OS call.
#pragma once

#include <cstdio>
#include <functional>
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

namespace FileSystem {

// Writes a file so that a crash, a kill or a full disk at any moment leaves either the old
// file or the whole new one: the bytes go to `<target>.tmp` beside it, are flushed and
// synced, the temporary file is renamed over the target and the folder is synced. False
// (and the target untouched, the temporary file removed) when any step fails.
bool WriteFileAtomically(std::string_view gamePath, std::string_view bytes);

// The temporary name WriteFileAtomically uses beside a target.
std::string TemporaryPathFor(std::string_view gamePath);

// Syncs a folder's entry list, so that renames and removals in it reach the disk.
bool SyncFolder(std::string_view gamePath);

// Removes a file; true when it is gone afterwards (also when it never existed).
bool RemoveFile(std::string_view gamePath);

// Renames a file over another, atomically; true on success.
bool RenameFile(std::string_view fromGamePath, std::string_view toGamePath);

// Makes the folder and its parents; true when it exists afterwards.
bool MakeFolders(std::string_view gamePath);

// The steps of a safe write, for tests that interrupt a save at each of them.
enum class WriteStep { Open, Write, Sync, Close, Rename, SyncFolder };

// Called before each step with the target's resolved path; returning false makes the step
// fail as a full disk or an I/O error would. A step hook may also throw to stand for the
// process dying at that moment. An empty hook (the default) lets every step run.
using WriteStepHook = std::function<bool(WriteStep step, const std::string& target)>;
WriteStepHook SetWriteStepHook(WriteStepHook hook);

}  // namespace FileSystem

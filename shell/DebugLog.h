// The debug log: a singleton created at program entry that opens "Assets\DebugLogger.txt"
// for writing, so the file is created empty at every start. Nothing writes to it. It keeps
// a stack walker for the process, built and destroyed with it.
#pragma once

#include <string>
#include <vector>

#include "shell/DebugLogStackWalker.h"
#include "shell/File.h"

class DebugLog {
public:
    static constexpr const char* DefaultPath = "Assets\\DebugLogger.txt";
    static constexpr int DefaultFilter = 13;

    int filter = 0;
    File file;
    VX_Debug::StackWalker walker;
    std::vector<std::string> lines;

    // Creates the singleton when there is none and opens the log at path (created or
    // emptied). False, and no singleton, when the file cannot be opened.
    static bool Create(const std::string& path, int filter);
    // Frees the singleton: its texts, then its walker, then the file is flushed and closed.
    static void Destroy();
    // The singleton; null when there is none.
    static DebugLog* Instance();

    // Opens path with the write bit; on success takes the filter.
    bool Open(const std::string& path, int filter);

private:
    explicit DebugLog(int filter_) : filter(filter_) {}
};

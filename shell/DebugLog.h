// The debug log: a singleton created at program entry that opens "Assets\DebugLogger.txt"
// for writing, so the file is created empty at every start. Nothing writes to it.
#pragma once

#include <string>
#include <vector>

#include "shell/File.h"

class DebugLog {
public:
    static constexpr const char* DefaultPath = "Assets\\DebugLogger.txt";
    static constexpr int DefaultFilter = 13;

    int filter = 0;
    File file;
    std::vector<std::string> lines;

    // Creates the singleton when there is none and opens the log at path (created or
    // emptied). False, and no singleton, when the file cannot be opened.
    static bool Create(const std::string& path, int filter);
    // Closes the file and frees the singleton.
    static void Destroy();
    // The singleton; null when there is none.
    static DebugLog* Instance();

    // Opens path with the write bit; on success takes the filter.
    bool Open(const std::string& path, int filter);

private:
    explicit DebugLog(int filter_) : filter(filter_) {}
};

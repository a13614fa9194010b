// A thin wrapper around a C file handle, opened by flag bits. The XML reader tests and
// creates files with it, the model loaders read through it, and the debug log holds one.
#pragma once

#include <cstdio>
#include <string>

class File {
public:
    enum Flags { Read = 1, Write = 2, Append = 4, Binary = 8 };

    FILE* handle = nullptr;  // null while closed
    int openFlags = 0;       // the bits of the last Open
    std::string path;        // a game path; set by the owner before Open

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Read alone opens "r"; Write, with or without Read, "w+" (created or emptied);
    // Append with anything "a+"; Binary adds "b". Flags without Read, Write or Append
    // name no mode and fail. A handle still open from before is closed first. Reads and
    // writes are the same in both modes; Binary only reaches the open mode.
    bool Open(int flags);

    // Flushes and closes; the handle becomes null. True, also when nothing was open.
    bool Close();

    // The next double-quoted string: characters before the opening quote are skipped,
    // out gets the characters between the quotes, and the file is left just after the
    // closing quote. False, out unchanged, at the end of the file before a closing quote.
    bool ReadString(std::string& out);

    // Writes the characters as they are (no quotes, no terminator). False when the file
    // is not open or the write fails.
    bool WriteString(const std::string& text);
};

// A thin wrapper around a C file handle, opened by flag bits. The XML reader tests and
// creates files with it, the model loaders read through it, and the debug log holds one.
#pragma once

#include <cstdio>
#include <string>

class File {
public:
    enum Flags { Read = 1, Write = 2, Append = 4, Binary = 8 };
    // With the binary bit strings travel as fixed records: the text, a zero byte, zeros.
    static constexpr int RecordSize = 24;
    static constexpr int RecordTextLimit = 15;

    FILE* handle = nullptr;  // null while closed
    int openFlags = 0;       // the bits of the last Open
    std::string path;        // a game path; set by the owner before Open

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Read alone opens "r"; Write, with or without Read, "w+" (created or emptied);
    // Append with anything "a+"; Binary adds "b". Flags without Read, Write or Append
    // name no mode and fail. A handle still open from before is closed first. Binary also
    // switches ReadString and WriteString to fixed records.
    bool Open(int flags);

    // Flushes and closes; the handle becomes null. True, also when nothing was open.
    bool Close();

    // Text mode: the next double-quoted string. Characters before the opening quote are
    // skipped, out gets the characters between the quotes, and the file is left just after
    // the closing quote. False, out unchanged, at the end of the file before a closing quote.
    // Binary mode: the next record; out gets its bytes up to the first zero byte (all of
    // them when it has none). False, out unchanged, when the file ends inside the record.
    bool ReadString(std::string& out);

    // Text mode: the characters as they are (no quotes, no terminator). Binary mode: one
    // record. A text longer than RecordTextLimit, or holding a zero byte, does not fit a
    // record: nothing is written and the result is false, so a record never spills into
    // the next one and never reads back as something else. False also when the file is not
    // open or the write fails.
    bool WriteString(const std::string& text);
};

// A thin wrapper around a C file handle, opened by flag bits.
#include "shell/File.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/FileSystem.h"

// Moves strings through a C file handle that this object owns. Open keeps the flag bits, and the
// Binary bit among them later decides whether ReadString and WriteString use fixed records or
// plain characters. Both return false while the handle is null.
File::~File()
{
    Close();
}

bool File::Open(int flags)
{
    // Runs before the flags are checked, so a call that names no mode still closes the old file.
    Close();
    openFlags = flags;
    std::string mode;
    // The order of the tests decides: Read, Write and Binary together (11) match Write before Read
    // and give "w+b".
    if (flags & Append)
        mode = "a+";
    else if (flags & Write)
        mode = "w+";
    else if (flags & Read)
        mode = "r";
    else
        return false;
    if (flags & Binary) mode += 'b';
    handle = FileSystem::OpenFile(path, mode.c_str());
    return handle != nullptr;
}

bool File::Close()
{
    if (handle) {
        std::fflush(handle);
        std::fclose(handle);
        handle = nullptr;
    }
    return true;
}

bool File::ReadString(std::string& out)
{
    if (!handle) return false;
    if (openFlags & Binary) {
        std::array<char, RecordSize> record{};
        if (std::fread(record.data(), 1, record.size(), handle) != record.size()) return false;
        const void* zero = std::memchr(record.data(), 0, record.size());
        const size_t length =
            zero ? static_cast<size_t>(static_cast<const char*>(zero) - record.data()) : record.size();
        out.assign(record.data(), length);
        return true;
    }
    int c;
    // getc's int result is compared with EOF: a 0xFF byte is data, not the end.
    while ((c = std::getc(handle)) != EOF && c != '"') {
    }
    if (c == EOF) return false;
    // Collected apart from out, so a missing closing quote leaves the caller's string untouched.
    std::string text;
    while ((c = std::getc(handle)) != EOF && c != '"') text += static_cast<char>(c);
    if (c == EOF) return false;
    out = std::move(text);
    return true;
}

bool File::WriteString(const std::string& text)
{
    if (!handle) return false;
    if (openFlags & Binary) {
        if (text.size() > static_cast<size_t>(RecordTextLimit) || text.find('\0') != std::string::npos)
            return false;
        // Starts as all zeros: a 5-character text is followed by 19 zero bytes, and ReadString
        // cuts at the first.
        std::array<char, RecordSize> record{};
        std::memcpy(record.data(), text.data(), text.size());
        return std::fwrite(record.data(), 1, record.size(), handle) == record.size() && !std::ferror(handle);
    }
    if (text.empty()) return true;
    return std::fwrite(text.data(), 1, text.size(), handle) == text.size() && !std::ferror(handle);
}

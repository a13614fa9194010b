// Tiny DDS files built byte by byte for tests: any header field can be set to a wrong
// value, and the payload bytes count up (mod 251) so every surface is recognisable.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ddsfixture {

constexpr uint32_t FourCC(const char (&s)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

// What goes into a fixture's headers.
struct Header {
    uint32_t width = 8, height = 4, mips = 1;
    uint32_t pfFlags = 0x4, fourCC = FourCC("DXT1"), bits = 0, r = 0, g = 0, b = 0, a = 0;
    uint32_t caps2 = 0;
    bool dx10 = false;
    uint32_t dxgi = 0, dimension = 3, misc = 0, arraySize = 1;
    uint32_t headerSize = 124, pfSize = 32, depth = 0;
    size_t payload = 0;
};

inline void Put(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> Make(const Header& s)
{
    std::vector<uint8_t> f;
    Put(f, FourCC("DDS "));
    Put(f, s.headerSize);
    Put(f, 0x1007 | (s.mips > 1 ? 0x20000 : 0));
    Put(f, s.height);
    Put(f, s.width);
    Put(f, 0);
    Put(f, s.depth);
    Put(f, s.mips);
    for (int i = 0; i < 11; ++i) Put(f, 0);
    Put(f, s.pfSize);
    Put(f, s.dx10 ? 0x4 : s.pfFlags);
    Put(f, s.dx10 ? FourCC("DX10") : s.fourCC);
    Put(f, s.bits);
    Put(f, s.r);
    Put(f, s.g);
    Put(f, s.b);
    Put(f, s.a);
    Put(f, 0x1000);
    Put(f, s.caps2);
    Put(f, 0);
    Put(f, 0);
    Put(f, 0);
    if (s.dx10) {
        Put(f, s.dxgi);
        Put(f, s.dimension);
        Put(f, s.misc);
        Put(f, s.arraySize);
        Put(f, 0);
    }
    for (size_t i = 0; i < s.payload; ++i) f.push_back(static_cast<uint8_t>(i % 251));
    return f;
}

inline Header Legacy(uint32_t fourCC)
{
    return Header{.fourCC = fourCC};
}
inline Header Rgb(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return Header{
        .pfFlags = 0x40u | (a ? 0x1u : 0u), .fourCC = 0, .bits = bits, .r = r, .g = g, .b = b, .a = a};
}
inline Header Dx10(uint32_t dxgi)
{
    return Header{.dx10 = true, .dxgi = dxgi};
}

// Writes bytes to path; false when the file cannot be written.
inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace ddsfixture

// Compressed 8-bit RGBA PNG files for reference pictures kept in the repository: written
// with the Sub filter and zlib at its best ratio, read back with any of the five filters.
// Only the format the writer makes (8-bit RGBA, not interlaced) is read.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pngfile {

// Turns tightly packed RGBA rows, top row first, into a PNG file and back. Write picks a filter
// for each row, deflates all rows as one zlib stream and wraps it in chunks; Read walks the
// chunks, inflates the joined IDAT data and undoes the filters. Both take their predictions from
// Predict, so a change there alters writing and reading together. PNG integers are big-endian,
// which the two 32-bit helpers take care of.
inline uint32_t Get32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    Put32(out, static_cast<uint32_t>(data.size()));
    // The length counts the data alone, while the CRC covers type and data, so the checksum starts
    // here, after the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The value the filter predicts for byte x of the row from the bytes already known: the one
// four bytes before (a), the one above (b) and the one above that (c).
inline int Predict(int filter, const uint8_t* row, const uint8_t* up, size_t x)
{
    // Neighbours outside the picture count as 0: the left ones for a row's first pixel, the upper
    // ones when up is null.
    const int a = x >= 4 ? row[x - 4] : 0;
    const int b = up ? up[x] : 0;
    const int c = (up && x >= 4) ? up[x - 4] : 0;
    switch (filter) {
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            // The sum is made in int, so 200 and 100 give 150 instead of wrapping at 256.
            return (a + b) / 2;
        case 4: {
            // Paeth picks the neighbour nearest to a + b - c, ties going to a, then b. With a =
            // 50, b = 60, c = 52, p is 58 and the distances are 8, 2 and 6, so b is taken.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        }
        default:
            return 0;
    }
}

// Returns false for an empty size or too few bytes; bytes beyond the picture are ignored.
inline bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * size_t(height));
    // Each row takes the filter whose output sums smallest as signed bytes, which deflates best.
    std::vector<uint8_t> candidate[5];
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + size_t(y) * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        int best = 0;
        long bestSum = -1;
        for (int filter = 0; filter < 5; ++filter) {
            std::vector<uint8_t>& out = candidate[filter];
            out.resize(stride);
            long sum = 0;
            for (size_t x = 0; x < stride; ++x) {
                // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, which the
                // sum below reads as -5 and counts as 5.
                out[x] = static_cast<uint8_t>(row[x] - Predict(filter, row, up, x));
                sum += std::abs(static_cast<int>(static_cast<int8_t>(out[x])));
            }
            // A negative bestSum means no filter has been tried yet; on a tie the lower filter
            // number stays.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                best = filter;
            }
        }
        raw.push_back(static_cast<uint8_t>(best));
        raw.insert(raw.end(), candidate[best].begin(), candidate[best].end());
    }
    // An upper bound for the buffer; compress2 replaces it with the size really used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), then compression, filter method and interlace, all 0.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    // The picture is written beside the target and renamed over it only when complete, so a failed
    // write leaves an existing file as it was.
    const std::string temporary = path + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fflush(f) == 0 && ok;
    // The close comes before the test of ok, so the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// False for a missing file or anything but an 8-bit RGBA, non-interlaced PNG.
inline bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> file;
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) file.insert(file.end(), buffer, buffer + n);
    std::fclose(f);
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) return false;
    std::vector<uint8_t> packed;
    width = height = 0;
    // Twelve bytes is the smallest chunk: length, type and CRC around no data.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = Get32(&file[at]);
        // The loop condition keeps this subtraction from going below zero, and a chunk reaching
        // past the end of the file is refused.
        if (length > file.size() - at - 12) return false;
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return false;
            width = static_cast<int>(Get32(data));
            height = static_cast<int>(Get32(data + 4));
        } else if (type == "IDAT") {
            // A PNG may split its stream over several IDAT chunks, so they are joined before
            // inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // Also catches a file without IHDR, whose size is still 0, and bounds the allocation below.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> raw((stride + 1) * size_t(height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The stream must inflate to exactly one filter byte plus stride bytes per row; more or less
    // is refused.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;
    rgba.assign(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t filter = raw[size_t(y) * (stride + 1)];
        const uint8_t* in = &raw[size_t(y) * (stride + 1) + 1];
        uint8_t* row = &rgba[size_t(y) * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        if (filter > 4) return false;
        // Runs left to right and top to bottom, since Predict needs neighbours already restored.
        // The sum wraps back: 251 + 10 gives 5.
        for (size_t x = 0; x < stride; ++x)
            row[x] = static_cast<uint8_t>(in[x] + Predict(filter, row, up, x));
    }
    return true;
}

}  // namespace pngfile

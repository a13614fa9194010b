// Image files other than DDS (PNG, JPEG, BMP, TGA, TIFF through SDL2_image, GIF through
// our own reader) decoded into tightly packed RGBA8 rows, top row first. A file the decoder
// refuses, or one larger than the GPU's largest texture, fails with a reason and leaves the
// image empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ImageFile {
    // The file kinds by their extension; Unknown for any other name.
    enum class Kind { Unknown, Bmp, Jpeg, Png, Tga, Tiff, Gif };

    Kind kind = Kind::Unknown;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // The kind a file name's extension names (any letter case).
    static Kind KindOfName(std::string_view name);

    // Decodes a whole file held in memory. kind tells the decoder what a file without a
    // signature (TGA) is; files with one are recognised by their bytes, and the kind kept
    // is the one that was decoded. False (error filled when given) on any failure, and for
    // an image wider or taller than maxDimension (the largest texture; a fuzzer keeps its
    // inputs small with a lower one).
    static constexpr int kMaxDimension = 16384;
    bool Decode(const uint8_t* bytes, size_t size, Kind hint, std::string* error = nullptr,
                int maxDimension = kMaxDimension);
};

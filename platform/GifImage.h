// GIF files decoded by our own reader into RGBA8 rows, top row first: the first image of
// the file on its logical screen (transparent where the image does not cover it), its
// transparent colour with alpha 0. Damaged files fail with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GifImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// False (error filled when given) for a damaged file and for a screen or image wider or
// taller than maxDimension.
bool DecodeGif(const uint8_t* bytes, size_t size, int maxDimension, GifImage& out, std::string* error);

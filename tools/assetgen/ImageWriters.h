// Writes the image files artists' tools save, for the generated textures that stand in for
// them: PNG (RGBA, stored deflate), BMP (24-bit, bottom-up), TGA (32-bit uncompressed,
// top-left origin) and baseline JPEG (YCbCr 4:4:4, the standard tables at a given quality).
// Every encoder is ours and deterministic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

std::vector<unsigned char> EncodePng(const Image& image);
std::vector<unsigned char> EncodeBmp(const Image& image);  // alpha dropped
std::vector<unsigned char> EncodeTga(const Image& image);
std::vector<unsigned char> EncodeJpeg(const Image& image, int quality = 90);  // alpha dropped

// Encodes by the extension of relative (".png", ".bmp", ".tga", ".jpg") and writes it
// under assetsDir through WriteFile. Any other extension is a generator bug and throws.
void WriteImage(const std::filesystem::path& assetsDir, const std::string& relative, const Image& image);

}  // namespace assetgen

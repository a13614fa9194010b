// Writes DDS files for the asset generator: RGBA8 (plain or sRGB), DXT1 and DXT5, 2D
// textures or cube maps, with or without a full mip chain. Plain RGBA8 and DXT files use
// the classic header; sRGB files carry the DX10 extension, the only way DDS names sRGB.
// Bgr24 and R5G6B5 are the packed layouts image editors write by default for images
// without alpha (always the classic header, alpha dropped).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

enum class DdsEncoding { Rgba8, Dxt1, Dxt5, Bgr24, R5G6B5 };

struct DdsOptions {
    DdsEncoding encoding = DdsEncoding::Rgba8;
    bool srgb = false;     // the pixels are sRGB colour; mips are filtered in linear light
    bool mipmaps = false;  // a full chain down to 1x1
};

// The image and its halvings down to 1x1 (box filter; odd sizes round down, never below 1).
std::vector<Image> BuildMipChain(const Image& image, bool srgb);

// DXT1 (8 bytes) and DXT5 (16 bytes) of one 4x4 block, pixels row by row.
void CompressDxt1Block(const Rgba8 block[16], uint8_t out[8]);
void CompressDxt5Block(const Rgba8 block[16], uint8_t out[16]);

// The whole file in memory. A cube map's faces are +X, -X, +Y, -Y, +Z, -Z, all one square size.
std::vector<unsigned char> EncodeDds(const Image& image, const DdsOptions& options = {});
std::vector<unsigned char> EncodeDdsCube(const std::array<Image, 6>& faces, const DdsOptions& options = {});

// Encodes and writes assetsDir/relative (through WriteFile: folders made, same bytes untouched).
void WriteDds(const std::filesystem::path& assetsDir, const std::string& relative, const Image& image,
              const DdsOptions& options = {});
void WriteDdsCube(const std::filesystem::path& assetsDir, const std::string& relative,
                  const std::array<Image, 6>& faces, const DdsOptions& options = {});

}  // namespace assetgen

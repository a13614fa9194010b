// Pixel and vertex formats of the GPU layer. The numbers are the DXGI format numbers the
// game's data and its DDS files carry, so loaders pass them through unchanged; the
// backends map each one they support to their own formats.
#pragma once

#include <cstdint>

namespace gpu {

enum class Format : int32_t {
    UNKNOWN = 0,
    R32G32B32A32_TYPELESS = 1,
    R32G32B32A32_FLOAT = 2,
    R32G32B32A32_UINT = 3,
    R32G32B32A32_SINT = 4,
    R32G32B32_FLOAT = 6,
    R32G32B32_UINT = 7,
    R32G32B32_SINT = 8,
    R16G16B16A16_TYPELESS = 9,
    R16G16B16A16_FLOAT = 10,
    R16G16B16A16_UNORM = 11,
    R32G32_FLOAT = 16,
    R32G32_UINT = 17,
    R32G32_SINT = 18,
    R10G10B10A2_UNORM = 24,
    R11G11B10_FLOAT = 26,
    R8G8B8A8_TYPELESS = 27,
    R8G8B8A8_UNORM = 28,
    R8G8B8A8_UNORM_SRGB = 29,
    R8G8B8A8_UINT = 30,
    R8G8B8A8_SNORM = 31,
    R8G8B8A8_SINT = 32,
    R16G16_FLOAT = 34,
    R32_TYPELESS = 39,
    D32_FLOAT = 40,
    R32_FLOAT = 41,
    R32_UINT = 42,
    R32_SINT = 43,
    R24G8_TYPELESS = 44,
    D24_UNORM_S8_UINT = 45,
    R24_UNORM_X8_TYPELESS = 46,
    R8G8_UNORM = 49,
    R16_FLOAT = 54,
    R16_UNORM = 56,
    R16_UINT = 57,
    R8_UNORM = 61,
    BC1_TYPELESS = 70,
    BC1_UNORM = 71,
    BC1_UNORM_SRGB = 72,
    BC2_TYPELESS = 73,
    BC2_UNORM = 74,
    BC2_UNORM_SRGB = 75,
    BC3_TYPELESS = 76,
    BC3_UNORM = 77,
    BC3_UNORM_SRGB = 78,
    BC4_TYPELESS = 79,
    BC4_UNORM = 80,
    BC4_SNORM = 81,
    BC5_TYPELESS = 82,
    BC5_UNORM = 83,
    BC5_SNORM = 84,
    B8G8R8A8_UNORM = 87,
    B8G8R8X8_UNORM = 88,
    B8G8R8A8_TYPELESS = 90,
    B8G8R8A8_UNORM_SRGB = 91,
    BC7_TYPELESS = 97,
    BC7_UNORM = 98,
    BC7_UNORM_SRGB = 99,
};

// What a backend needs to know about a format to store, upload and read it.
struct FormatInfo {
    bool known = false;       // the layer can create textures or vertex elements of it
    bool compressed = false;  // block-compressed in 4x4 blocks
    bool depth = false;       // a depth (or depth-stencil) format
    bool stencil = false;
    bool srgb = false;
    int bytesPerPixel = 0;  // uncompressed formats
    int bytesPerBlock = 0;  // compressed formats (8 or 16)
    int components = 0;     // 1 to 4
    enum class Kind { Float, UNorm, SNorm, UInt, SInt } kind = Kind::Float;
};

FormatInfo GetFormatInfo(Format format);

// Bytes of one row of blocks (compressed) or pixels, and of a whole mip level.
int64_t RowPitch(Format format, int width);
int64_t SurfaceSize(Format format, int width, int height);

}  // namespace gpu

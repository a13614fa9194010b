// Our reader of DDS image files: the classic header and the DX10 extension, 2D textures,
// texture arrays and cube maps with their mip chains, in the formats the game's files use
// (R8G8B8A8, B8G8R8A8/X8, R16G16B16A16_FLOAT/UNORM, R32_FLOAT, BC1 to BC5 and BC7, plain or
// sRGB), and every other uncompressed layout a classic header's channel masks describe
// (24-bit RGB or BGR, 565, 5551, 4444, luminance, luminance-alpha, alpha-only, ...) and
// the DX10 header's B5G6R5, B5G5R5A1 and B4G4R4A4, expanded at load to R8G8B8A8_UNORM (R16G16B16A16_UNORM for
// channels over 8 bits). Formats are DXGI format numbers, as the game's texture code names them. A truncated
// or inconsistent file fails with a reason and leaves the image empty; nothing is guessed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DdsImage {
    // The image information the texture code keeps (the fields of a D3DX image info).
    uint32_t format = 0;  // DXGI format number
    int width = 0;
    int height = 0;
    int depth = 1;      // always 1: volume textures are not read
    int arraySize = 1;  // array slices; a cube map counts one per cube
    int mipLevels = 0;
    uint32_t miscFlags = 0;          // kMiscTextureCube for cube maps
    uint32_t resourceDimension = 0;  // kDimensionTexture2D once read

    // Every surface in file order, in format (expanded layouts already converted): for
    // each slice (a cube has six, +X, -X, +Y, -Y, +Z, -Z) its mips from the largest down,
    // rows top first, tightly packed.
    std::vector<uint8_t> data;

    static constexpr uint32_t kMiscTextureCube = 0x4;
    static constexpr uint32_t kDimensionTexture2D = 3;

    struct Surface {
        const uint8_t* data = nullptr;
        size_t size = 0;
        int width = 0;
        int height = 0;
    };

    bool IsCube() const { return (miscFlags & kMiscTextureCube) != 0; }
    // Slices in the data: arraySize, times six for a cube map.
    int LayerCount() const { return arraySize * (IsCube() ? 6 : 1); }
    // One mip of one layer; an empty surface when either is out of range.
    Surface GetSurface(int layer, int mip) const;

    // Parses a whole file held in memory. On failure returns false, fills error (when given)
    // and leaves this image as a default one.
    bool Parse(const uint8_t* bytes, size_t size, std::string* error = nullptr);
    // Reads and parses a file by its game path ("Assets\Graphics\...").
    bool Load(std::string_view gamePath, std::string* error = nullptr);

    // Bytes of one mip surface of a format this reader knows; 0 for any other format.
    static size_t SurfaceSize(uint32_t format, int width, int height);
    // Whether the reader accepts this DXGI format.
    static bool IsSupportedFormat(uint32_t format);
};

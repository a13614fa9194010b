// Sizes and kinds of the formats the GPU layer knows.
#include "platform/gpu/Format.h"

namespace gpu {

// Maps each supported format to a FormatInfo through one switch, and derives row and surface byte
// counts from it. Three small builders fill in the uncompressed, block-compressed and depth cases,
// so a table entry states just what differs. RowPitch and SurfaceSize both start from this lookup
// and give 0 for a format it does not know. Nothing is cached or shared, so calls can come in any
// order.
FormatInfo GetFormatInfo(Format format)
{
    using K = FormatInfo::Kind;
    auto plain = [](int bytes, int components, K kind, bool srgb = false) {
        FormatInfo f;
        f.known = true;
        f.bytesPerPixel = bytes;
        f.components = components;
        f.kind = kind;
        f.srgb = srgb;
        return f;
    };
    // bytesPerPixel stays 0 here, since a BC1 pixel takes only half a byte. Size code has to test
    // compressed before it picks a field.
    auto block = [](int bytes, int components, K kind, bool srgb = false) {
        FormatInfo f;
        f.known = true;
        f.compressed = true;
        f.bytesPerBlock = bytes;
        f.components = components;
        f.kind = kind;
        f.srgb = srgb;
        return f;
    };
    // kind keeps its Float default for depth formats, the D24 ones included, so callers should
    // test depth before they rely on kind.
    auto depth = [](int bytes, bool stencil) {
        FormatInfo f;
        f.known = true;
        f.depth = true;
        f.stencil = stencil;
        f.bytesPerPixel = bytes;
        f.components = 1;
        return f;
    };
    switch (format) {
        // A typeless format carries no numeric interpretation of its own, so each one shares the
        // entry of a concrete sibling, here the float one.
        case Format::R32G32B32A32_TYPELESS:
        case Format::R32G32B32A32_FLOAT:
            return plain(16, 4, K::Float);
        case Format::R32G32B32A32_UINT:
            return plain(16, 4, K::UInt);
        case Format::R32G32B32A32_SINT:
            return plain(16, 4, K::SInt);
        case Format::R32G32B32_FLOAT:
            return plain(12, 3, K::Float);
        case Format::R32G32B32_UINT:
            return plain(12, 3, K::UInt);
        case Format::R32G32B32_SINT:
            return plain(12, 3, K::SInt);
        case Format::R16G16B16A16_TYPELESS:
        case Format::R16G16B16A16_FLOAT:
            return plain(8, 4, K::Float);
        case Format::R16G16B16A16_UNORM:
            return plain(8, 4, K::UNorm);
        case Format::R32G32_FLOAT:
            return plain(8, 2, K::Float);
        case Format::R32G32_UINT:
            return plain(8, 2, K::UInt);
        case Format::R32G32_SINT:
            return plain(8, 2, K::SInt);
        // The channels are packed unevenly: 10 + 10 + 10 + 2 bits make 4 bytes. Dividing
        // bytesPerPixel by components therefore does not give a channel's width in general.
        case Format::R10G10B10A2_UNORM:
            return plain(4, 4, K::UNorm);
        case Format::R11G11B10_FLOAT:
            return plain(4, 3, K::Float);
        case Format::R8G8B8A8_TYPELESS:
        case Format::R8G8B8A8_UNORM:
            return plain(4, 4, K::UNorm);
        case Format::R8G8B8A8_UNORM_SRGB:
            return plain(4, 4, K::UNorm, true);
        case Format::R8G8B8A8_UINT:
            return plain(4, 4, K::UInt);
        case Format::R8G8B8A8_SNORM:
            return plain(4, 4, K::SNorm);
        case Format::R8G8B8A8_SINT:
            return plain(4, 4, K::SInt);
        case Format::R16G16_FLOAT:
            return plain(4, 2, K::Float);
        // Described as a colour float with depth false; of the 32-bit single-channel formats only
        // D32_FLOAT reports depth.
        case Format::R32_TYPELESS:
        case Format::R32_FLOAT:
            return plain(4, 1, K::Float);
        case Format::R32_UINT:
            return plain(4, 1, K::UInt);
        case Format::R32_SINT:
            return plain(4, 1, K::SInt);
        case Format::D32_FLOAT:
            return depth(4, false);
        case Format::R24G8_TYPELESS:
        case Format::D24_UNORM_S8_UINT:
            return depth(4, true);
        case Format::R24_UNORM_X8_TYPELESS:
            return depth(4, true);
        case Format::R8G8_UNORM:
            return plain(2, 2, K::UNorm);
        case Format::R16_FLOAT:
            return plain(2, 1, K::Float);
        case Format::R16_UNORM:
            return plain(2, 1, K::UNorm);
        case Format::R16_UINT:
            return plain(2, 1, K::UInt);
        case Format::R8_UNORM:
            return plain(1, 1, K::UNorm);
        case Format::BC1_TYPELESS:
        case Format::BC1_UNORM:
            return block(8, 4, K::UNorm);
        case Format::BC1_UNORM_SRGB:
            return block(8, 4, K::UNorm, true);
        case Format::BC2_TYPELESS:
        case Format::BC2_UNORM:
            return block(16, 4, K::UNorm);
        case Format::BC2_UNORM_SRGB:
            return block(16, 4, K::UNorm, true);
        case Format::BC3_TYPELESS:
        case Format::BC3_UNORM:
            return block(16, 4, K::UNorm);
        case Format::BC3_UNORM_SRGB:
            return block(16, 4, K::UNorm, true);
        case Format::BC4_TYPELESS:
        case Format::BC4_UNORM:
            return block(8, 1, K::UNorm);
        case Format::BC4_SNORM:
            return block(8, 1, K::SNorm);
        case Format::BC5_TYPELESS:
        case Format::BC5_UNORM:
            return block(16, 2, K::UNorm);
        case Format::BC5_SNORM:
            return block(16, 2, K::SNorm);
        // Channel order is not part of FormatInfo, so these look the same as R8G8B8A8_UNORM. Code
        // that swaps red and blue must look at the Format value itself.
        case Format::B8G8R8A8_TYPELESS:
        case Format::B8G8R8A8_UNORM:
        case Format::B8G8R8X8_UNORM:
            return plain(4, 4, K::UNorm);
        case Format::B8G8R8A8_UNORM_SRGB:
            return plain(4, 4, K::UNorm, true);
        case Format::BC7_TYPELESS:
        case Format::BC7_UNORM:
            return block(16, 4, K::UNorm);
        case Format::BC7_UNORM_SRGB:
            return block(16, 4, K::UNorm, true);
        // Any 32-bit number can arrive in a Format, so unlisted values end here with known false
        // and all sizes 0.
        default:
            return FormatInfo{};
    }
}

int64_t RowPitch(Format format, int width)
{
    FormatInfo f = GetFormatInfo(format);
    if (!f.known || width <= 0) return 0;
    // A partly covered block is stored whole, so the width rounds up: a BC1 row 5 pixels wide is
    // (5 + 3) / 4 = 2 blocks, or 16 bytes.
    if (f.compressed) return int64_t((width + 3) / 4) * f.bytesPerBlock;
    return int64_t(width) * f.bytesPerPixel;
}

int64_t SurfaceSize(Format format, int width, int height)
{
    FormatInfo f = GetFormatInfo(format);
    if (!f.known || height <= 0) return 0;
    // Rows are counted in the unit RowPitch measures: a 5x5 BC1 level has 2 block rows of 16
    // bytes, 32 in total. A width of 0 or less needs no test here because RowPitch then returns 0.
    // The 64-bit product matters: 16384x16384 at 16 bytes a pixel is 4294967296 bytes, too many
    // for 32 bits.
    int64_t rows = f.compressed ? (height + 3) / 4 : height;
    return RowPitch(format, width) * rows;
}

}  // namespace gpu

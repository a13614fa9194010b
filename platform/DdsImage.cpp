// DDS parsing (see DdsImage.h). Every size is checked against the bytes present before
// anything is copied, so a short or lying header can never read past the buffer.
// Uncompressed layouts the GPU has no format for (24-bit RGB, 16-bit 565/5551/4444,
// luminance, luminance-alpha, alpha-only, any other set of channel masks) are expanded
// here, one texel at a time, into R8G8B8A8_UNORM, or R16G16B16A16_UNORM when a channel is
// wider than 8 bits.
#include "platform/DdsImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/FileSystem.h"

namespace {

constexpr uint32_t kMagic = 0x20534444;  // "DDS "
constexpr size_t kHeaderSize = 124;
constexpr size_t kDx10HeaderSize = 20;
constexpr uint32_t kPixelFormatSize = 32;

constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40,
                   kPfLuminance = 0x20000;
constexpr uint32_t kCaps2Cube = 0x200, kCaps2AllFaces = 0xFC00, kCaps2Volume = 0x200000;

// D3D11's largest 2D texture; anything larger in a header is taken as corruption.
constexpr int kMaxDimension = 16384;
constexpr int kMaxArraySize = 2048;

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

uint32_t Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct FormatSize {
    int bytesPerPixel;  // uncompressed
    int bytesPerBlock;  // block-compressed (4x4)
};

FormatSize SizeOf(uint32_t format)
{
    switch (format) {
        case 27:
        case 28:
        case 29:  // R8G8B8A8 typeless, unorm, srgb
        case 87:
        case 88:
        case 90:
        case 91:  // B8G8R8A8, B8G8R8X8, typeless, srgb
        case 41:  // R32_FLOAT
            return {4, 0};
        case 10:  // R16G16B16A16_FLOAT
        case 11:  // R16G16B16A16_UNORM
            return {8, 0};
        case 70:
        case 71:
        case 72:  // BC1
        case 79:
        case 80:
        case 81:  // BC4
            return {0, 8};
        case 73:
        case 74:
        case 75:  // BC2
        case 76:
        case 77:
        case 78:  // BC3
        case 82:
        case 83:
        case 84:  // BC5
        case 97:
        case 98:
        case 99:  // BC7
            return {0, 16};
        default:
            return {0, 0};
    }
}

// The DXGI format of a classic (non-DX10) pixel format, or 0 when it is not one we read.
uint32_t LegacyFormat(const uint8_t* pf)
{
    const uint32_t flags = Read32(pf + 4), fourCC = Read32(pf + 8), bits = Read32(pf + 12);
    const uint32_t r = Read32(pf + 16), g = Read32(pf + 20), b = Read32(pf + 24), a = Read32(pf + 28);
    if (flags & kPfFourCC) {
        switch (fourCC) {
            case FourCC('D', 'X', 'T', '1'):
                return 71;
            case FourCC('D', 'X', 'T', '2'):
            case FourCC('D', 'X', 'T', '3'):
                return 74;
            case FourCC('D', 'X', 'T', '4'):
            case FourCC('D', 'X', 'T', '5'):
                return 77;
            case FourCC('A', 'T', 'I', '1'):
            case FourCC('B', 'C', '4', 'U'):
                return 80;
            case FourCC('B', 'C', '4', 'S'):
                return 81;
            case FourCC('A', 'T', 'I', '2'):
            case FourCC('B', 'C', '5', 'U'):
                return 83;
            case FourCC('B', 'C', '5', 'S'):
                return 84;
            case 113:
                return 10;  // D3DFMT_A16B16G16R16F
            case 114:
                return 41;  // D3DFMT_R32F
            default:
                return 0;
        }
    }
    if ((flags & kPfRgb) && bits == 32) {
        const uint32_t alpha = (flags & kPfAlphaPixels) ? a : 0;
        if (r == 0x000000FF && g == 0x0000FF00 && b == 0x00FF0000 && alpha == 0xFF000000) return 28;
        if (r == 0x00FF0000 && g == 0x0000FF00 && b == 0x000000FF && alpha == 0xFF000000) return 87;
        if (r == 0x00FF0000 && g == 0x0000FF00 && b == 0x000000FF && alpha == 0) return 88;
    }
    return 0;
}

// A pixel described by channel masks: red, green, blue, alpha (a luminance layout puts
// its mask in red and copies it to green and blue). Absent colour reads 0, absent alpha
// full, as the GPU reads a format without those channels.
struct MaskLayout {
    int bytesPerPixel = 0;
    uint32_t mask[4] = {0, 0, 0, 0};
    int shift[4] = {0, 0, 0, 0};
    int width[4] = {0, 0, 0, 0};  // bits of each channel, 0 when absent
    bool luminance = false;
    uint32_t targetFormat = 0;  // 28, or 11 when a channel has more than 8 bits
};

int CountBits(uint32_t v)
{
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
}

const char* FinishMaskLayout(uint32_t bits, MaskLayout& out);

// The 16-bit DXGI formats of the DX10 header, which the GPU layer has no format for:
// expanded like the classic masks that describe them. False for any other format.
bool Dx10PackedLayout(uint32_t dxgi, MaskLayout& out)
{
    const uint32_t masks[3][4] = {
        {0xF800, 0x07E0, 0x001F, 0},       // 85 B5G6R5_UNORM
        {0x7C00, 0x03E0, 0x001F, 0x8000},  // 86 B5G5R5A1_UNORM
        {0x0F00, 0x00F0, 0x000F, 0xF000},  // 115 B4G4R4A4_UNORM
    };
    const int row = dxgi == 85 ? 0 : dxgi == 86 ? 1 : dxgi == 115 ? 2 : -1;
    if (row < 0) return false;
    for (int c = 0; c < 4; ++c) out.mask[c] = masks[row][c];
    return FinishMaskLayout(16, out) == nullptr;
}

// The mask layout of a classic pixel format; null reason when it is one, else why not.
const char* ReadMaskLayout(const uint8_t* pf, MaskLayout& out)
{
    const uint32_t flags = Read32(pf + 4), bits = Read32(pf + 12);
    const uint32_t r = Read32(pf + 16), g = Read32(pf + 20), b = Read32(pf + 24), a = Read32(pf + 28);
    if (flags & kPfFourCC) return "unsupported pixel format";
    const uint32_t alpha = (flags & kPfAlphaPixels) ? a : 0;
    if (flags & kPfRgb) {
        if ((r | g | b) == 0) return "RGB pixel format without colour masks";
        out.mask[0] = r;
        out.mask[1] = g;
        out.mask[2] = b;
        out.mask[3] = alpha;
    } else if (flags & kPfLuminance) {
        if (r == 0) return "luminance pixel format without a mask";
        out.luminance = true;
        out.mask[0] = r;
        out.mask[3] = alpha;
    } else if (flags & kPfAlpha) {
        if (a == 0) return "alpha pixel format without a mask";
        out.mask[3] = a;
    } else {
        return "unsupported pixel format";
    }
    return FinishMaskLayout(bits, out);
}

// The checks and shifts of a layout whose masks are set.
const char* FinishMaskLayout(uint32_t bits, MaskLayout& out)
{
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return "bit count is not 8, 16, 24 or 32";
    out.bytesPerPixel = static_cast<int>(bits / 8);
    const uint64_t room = (uint64_t{1} << bits) - 1;
    uint32_t used = 0;
    bool wide = false;
    for (int c = 0; c < 4; ++c) {
        const uint32_t m = out.mask[c];
        if (m == 0) continue;
        if (m > room) return "channel mask wider than the pixel";
        if (m & used) return "channel masks overlap";
        used |= m;
        int shift = 0;
        while (((m >> shift) & 1u) == 0) ++shift;
        const int width = CountBits(m);
        // Contiguous: the mask shifted down is all ones.
        if (width < 32 && (m >> shift) != (uint32_t{1} << width) - 1) return "channel mask is not contiguous";
        if (width > 16) return "channel wider than 16 bits";
        out.shift[c] = shift;
        out.width[c] = width;
        wide = wide || width > 8;
    }
    out.targetFormat = wide ? 11 : 28;
    return nullptr;
}

// A channel value of n bits scaled to the target's 8 or 16 bits as UNORM: round(v * max / vmax).
uint32_t Rescale(uint32_t v, int bits, uint32_t targetMax)
{
    const uint64_t sourceMax = (uint64_t{1} << bits) - 1;
    return static_cast<uint32_t>((uint64_t{v} * targetMax * 2 + sourceMax) / (2 * sourceMax));
}

// Expands pixels texels from src into dst in the layout's target format.
void ExpandPixels(const MaskLayout& layout, const uint8_t* src, size_t pixels, uint8_t* dst)
{
    const bool wide = layout.targetFormat == 11;
    const uint32_t targetMax = wide ? 0xFFFF : 0xFF;
    for (size_t i = 0; i < pixels; ++i, src += layout.bytesPerPixel) {
        uint32_t pixel = 0;
        for (int k = 0; k < layout.bytesPerPixel; ++k) pixel |= static_cast<uint32_t>(src[k]) << (8 * k);
        uint32_t out[4] = {0, 0, 0, targetMax};
        for (int c = 0; c < 4; ++c)
            if (layout.width[c])
                out[c] = Rescale((pixel & layout.mask[c]) >> layout.shift[c], layout.width[c], targetMax);
        if (layout.luminance) out[1] = out[2] = out[0];
        for (int c = 0; c < 4; ++c) {
            if (wide) {
                *dst++ = static_cast<uint8_t>(out[c]);
                *dst++ = static_cast<uint8_t>(out[c] >> 8);
            } else {
                *dst++ = static_cast<uint8_t>(out[c]);
            }
        }
    }
}

bool Fail(std::string* error, const char* reason)
{
    if (error) *error = reason;
    return false;
}

int FullChain(int width, int height)
{
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

}  // namespace

bool DdsImage::IsSupportedFormat(uint32_t format)
{
    const FormatSize s = SizeOf(format);
    return s.bytesPerPixel != 0 || s.bytesPerBlock != 0;
}

size_t DdsImage::SurfaceSize(uint32_t format, int width, int height)
{
    const FormatSize s = SizeOf(format);
    if (width <= 0 || height <= 0) return 0;
    if (s.bytesPerBlock)
        return static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4) * s.bytesPerBlock;
    return static_cast<size_t>(width) * static_cast<size_t>(height) * s.bytesPerPixel;
}

DdsImage::Surface DdsImage::GetSurface(int layer, int mip) const
{
    if (layer < 0 || layer >= LayerCount() || mip < 0 || mip >= mipLevels) return {};
    size_t offset = 0;
    for (int l = 0; l <= layer; ++l)
        for (int m = 0; m < mipLevels; ++m) {
            const int w = std::max(1, width >> m), h = std::max(1, height >> m);
            const size_t size = SurfaceSize(format, w, h);
            if (l == layer && m == mip) {
                if (offset + size > data.size()) return {};
                return {data.data() + offset, size, w, h};
            }
            offset += size;
        }
    return {};
}

bool DdsImage::Parse(const uint8_t* bytes, size_t size, std::string* error)
{
    *this = DdsImage();
    if (!bytes || size < 4 + kHeaderSize) return Fail(error, "file too short for a DDS header");
    if (Read32(bytes) != kMagic) return Fail(error, "not a DDS file");
    const uint8_t* h = bytes + 4;
    if (Read32(h) != kHeaderSize) return Fail(error, "header size is not 124");
    const uint32_t rawHeight = Read32(h + 8), rawWidth = Read32(h + 12), rawDepth = Read32(h + 20);
    const uint32_t rawMips = Read32(h + 24);
    const uint8_t* pf = h + 72;
    if (Read32(pf) != kPixelFormatSize) return Fail(error, "pixel format size is not 32");
    const uint32_t caps2 = Read32(h + 108);

    if (rawWidth == 0 || rawHeight == 0) return Fail(error, "zero width or height");
    if (rawWidth > kMaxDimension || rawHeight > kMaxDimension)
        return Fail(error, "width or height too large");
    const int w = static_cast<int>(rawWidth), hgt = static_cast<int>(rawHeight);

    size_t offset = 4 + kHeaderSize;
    uint32_t fileFormat = 0;
    int slices = 1;
    bool cube = false;
    MaskLayout masks;  // bytesPerPixel 0 unless the file's texels are expanded
    const bool dx10 = (Read32(pf + 4) & kPfFourCC) && Read32(pf + 8) == FourCC('D', 'X', '1', '0');
    if (dx10) {
        if (size < offset + kDx10HeaderSize) return Fail(error, "file too short for the DX10 header");
        const uint8_t* x = bytes + offset;
        fileFormat = Read32(x);
        if (Dx10PackedLayout(fileFormat, masks)) fileFormat = masks.targetFormat;
        const uint32_t dimension = Read32(x + 4), misc = Read32(x + 8), count = Read32(x + 12);
        offset += kDx10HeaderSize;
        if (dimension != kDimensionTexture2D) return Fail(error, "only 2D textures and cube maps are read");
        if (count == 0 || count > kMaxArraySize) return Fail(error, "bad array size");
        slices = static_cast<int>(count);
        cube = (misc & kMiscTextureCube) != 0;
        if (cube && w != hgt) return Fail(error, "cube map faces are not square");
    } else {
        if ((caps2 & kCaps2Volume) || rawDepth > 1) return Fail(error, "volume textures are not read");
        fileFormat = LegacyFormat(pf);
        if (fileFormat == 0) {
            if (const char* reason = ReadMaskLayout(pf, masks)) return Fail(error, reason);
            fileFormat = masks.targetFormat;
        }
        if (caps2 & kCaps2Cube) {
            // Direct3D 11 has no partial cube maps.
            if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces) return Fail(error, "cube map lacks faces");
            if (w != hgt) return Fail(error, "cube map faces are not square");
            cube = true;
        }
    }
    if (!IsSupportedFormat(fileFormat)) return Fail(error, "unsupported pixel format");

    // A zero count (and no mip flag) means the top level only, as writers commonly leave it.
    const int mips = rawMips == 0 ? 1 : static_cast<int>(std::min<uint32_t>(rawMips, 64));
    if (mips > FullChain(w, hgt)) return Fail(error, "more mip levels than the size allows");

    const int layers = slices * (cube ? 6 : 1);
    size_t total = 0, pixels = 0;
    for (int m = 0; m < mips; ++m) {
        const int mw = std::max(1, w >> m), mh = std::max(1, hgt >> m);
        total += SurfaceSize(fileFormat, mw, mh);
        pixels += static_cast<size_t>(mw) * static_cast<size_t>(mh);
    }
    // The products cannot overflow: sizes and counts are bounded above (at most about 2^46
    // bytes), and the byte count present settles whether the file holds it.
    total *= static_cast<size_t>(layers);
    pixels *= static_cast<size_t>(layers);
    // Masked layouts store their texels tightly packed, bytesPerPixel each.
    const size_t stored = masks.bytesPerPixel ? pixels * static_cast<size_t>(masks.bytesPerPixel) : total;
    if (size - offset < stored) return Fail(error, "file truncated: surfaces missing");

    format = fileFormat;
    width = w;
    height = hgt;
    depth = 1;
    arraySize = slices;
    mipLevels = mips;
    miscFlags = cube ? kMiscTextureCube : 0;
    resourceDimension = kDimensionTexture2D;
    if (masks.bytesPerPixel) {
        data.resize(total);
        ExpandPixels(masks, bytes + offset, pixels, data.data());
    } else {
        data.assign(bytes + offset, bytes + offset + total);
    }
    return true;
}

bool DdsImage::Load(std::string_view gamePath, std::string* error)
{
    *this = DdsImage();
    FILE* file = FileSystem::OpenFile(gamePath, "rb");
    if (!file) return Fail(error, "cannot open the file");
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) return Fail(error, "cannot read the file");
    return Parse(bytes.data(), bytes.size(), error);
}

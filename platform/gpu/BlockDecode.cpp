// BC1-BC3 block decoding (see BlockDecode.h). The colour and alpha ramps use the integer
// rounding most decoders share, so a decoded texture samples as the compressed one does.
#include "platform/gpu/BlockDecode.h"

#include <algorithm>

namespace gpu {

namespace {

enum class Kind { BC1, BC2, BC3, None };

Kind KindOf(Format format)
{
    switch (format) {
        case Format::BC1_TYPELESS:
        case Format::BC1_UNORM:
        case Format::BC1_UNORM_SRGB:
            return Kind::BC1;
        case Format::BC2_TYPELESS:
        case Format::BC2_UNORM:
        case Format::BC2_UNORM_SRGB:
            return Kind::BC2;
        case Format::BC3_TYPELESS:
        case Format::BC3_UNORM:
        case Format::BC3_UNORM_SRGB:
            return Kind::BC3;
        default:
            return Kind::None;
    }
}

struct Rgb {
    int r, g, b;
};

Rgb Expand565(unsigned c)
{
    const int r = int(c >> 11) & 31, g = int(c >> 5) & 63, b = int(c) & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// The four colours of a block and the 2-bit index of each texel. A BC1 block whose first
// colour is not above the second has three colours and transparent black; BC2 and BC3
// blocks always have four.
void DecodeColours(const uint8_t* block, bool threeColourMode, uint8_t out[16][4])
{
    const unsigned c0 = unsigned(block[0]) | unsigned(block[1]) << 8;
    const unsigned c1 = unsigned(block[2]) | unsigned(block[3]) << 8;
    const uint32_t bits =
        uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    const Rgb a = Expand565(c0), b = Expand565(c1);
    uint8_t palette[4][4] = {{uint8_t(a.r), uint8_t(a.g), uint8_t(a.b), 255},
                             {uint8_t(b.r), uint8_t(b.g), uint8_t(b.b), 255}};
    if (!threeColourMode || c0 > c1) {
        palette[2][0] = uint8_t((2 * a.r + b.r) / 3);
        palette[2][1] = uint8_t((2 * a.g + b.g) / 3);
        palette[2][2] = uint8_t((2 * a.b + b.b) / 3);
        palette[3][0] = uint8_t((a.r + 2 * b.r) / 3);
        palette[3][1] = uint8_t((a.g + 2 * b.g) / 3);
        palette[3][2] = uint8_t((a.b + 2 * b.b) / 3);
        palette[2][3] = palette[3][3] = 255;
    } else {
        palette[2][0] = uint8_t((a.r + b.r) / 2);
        palette[2][1] = uint8_t((a.g + b.g) / 2);
        palette[2][2] = uint8_t((a.b + b.b) / 2);
        palette[2][3] = 255;
        palette[3][0] = palette[3][1] = palette[3][2] = palette[3][3] = 0;
    }
    for (int i = 0; i < 16; ++i)
        std::copy(palette[(bits >> (2 * i)) & 3], palette[(bits >> (2 * i)) & 3] + 4, out[i]);
}

// BC2: sixteen explicit 4-bit alphas.
void DecodeExplicitAlpha(const uint8_t* block, uint8_t out[16][4])
{
    for (int i = 0; i < 16; ++i) {
        const int nibble = (block[i / 2] >> (4 * (i & 1))) & 15;
        out[i][3] = uint8_t(nibble * 17);
    }
}

// BC3: two end alphas and a 3-bit index per texel into eight (or six plus 0 and 255).
void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t out[16][4])
{
    const int a0 = block[0], a1 = block[1];
    int ramp[8] = {a0, a1};
    if (a0 > a1) {
        for (int k = 2; k < 8; ++k) ramp[k] = (a0 * (8 - k) + a1 * (k - 1)) / 7;
    } else {
        for (int k = 2; k < 6; ++k) ramp[k] = (a0 * (6 - k) + a1 * (k - 1)) / 5;
        ramp[6] = 0;
        ramp[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i][3] = uint8_t(ramp[(bits >> (3 * i)) & 7]);
}

}  // namespace

bool CanDecodeBlocks(Format format)
{
    return KindOf(format) != Kind::None;
}

bool SameBlockFormat(Format a, Format b)
{
    return KindOf(a) != Kind::None && KindOf(a) == KindOf(b);
}

std::vector<uint8_t> DecodeBlocks(Format format, int width, int height, const uint8_t* data)
{
    const Kind kind = KindOf(format);
    if (kind == Kind::None || width <= 0 || height <= 0 || !data) return {};
    const int blockBytes = kind == Kind::BC1 ? 8 : 16;
    const int blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    std::vector<uint8_t> texels(size_t(width) * size_t(height) * 4);
    uint8_t block[16][4];
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide; ++bx) {
            const uint8_t* src = data + (size_t(by) * size_t(blocksWide) + size_t(bx)) * size_t(blockBytes);
            if (kind == Kind::BC1) {
                DecodeColours(src, true, block);
            } else {
                DecodeColours(src + 8, false, block);
                if (kind == Kind::BC2)
                    DecodeExplicitAlpha(src, block);
                else
                    DecodeInterpolatedAlpha(src, block);
            }
            // Blocks of a level narrower or lower than 4 texels hang over its edge.
            for (int y = 0; y < 4 && by * 4 + y < height; ++y)
                for (int x = 0; x < 4 && bx * 4 + x < width; ++x)
                    std::copy(
                        block[y * 4 + x], block[y * 4 + x] + 4,
                        texels.data() +
                            ((size_t(by) * 4 + size_t(y)) * size_t(width) + size_t(bx) * 4 + size_t(x)) * 4);
        }
    return texels;
}

}  // namespace gpu

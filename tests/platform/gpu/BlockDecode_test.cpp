// Block decoding: the colour modes of BC1, the alpha of BC2 and both ramps of BC3, levels
// smaller than a block, and the formats that are not decoded.
#include "platform/gpu/BlockDecode.h"

#include <gtest/gtest.h>

#include <array>

using namespace gpu;

namespace {

using Texel = std::array<int, 4>;

Texel At(const std::vector<uint8_t>& texels, int width, int x, int y)
{
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
}

// A colour block with the two 565 end colours and texels 0..3 of the first row using
// indices 0, 1, 2, 3 (all other texels index 0).
std::array<uint8_t, 8> ColourBlock(uint16_t c0, uint16_t c1)
{
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8), 0xE4, 0, 0, 0};
}

}  // namespace

TEST(BlockDecode, Bc1ColourModesFollowTheOrderOfTheEndColours)
{
    struct Case {
        uint16_t c0, c1;
        Texel t0, t1, t2, t3;
    };
    const Case cases[] = {
        // red above blue: four colours, thirds between them
        {0xF800, 0x001F, {255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}},
        // blue not above red: the half-way colour and transparent black
        {0x001F, 0xF800, {0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}},
        // equal end colours count as three-colour mode too
        {0x07E0, 0x07E0, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::array<uint8_t, 8> block = ColourBlock(c.c0, c.c1);
        const std::vector<uint8_t> texels = DecodeBlocks(Format::BC1_UNORM_SRGB, 4, 4, block.data());
        ASSERT_EQ(texels.size(), 64u);
        EXPECT_EQ(At(texels, 4, 0, 0), c.t0) << c.c0 << " " << c.c1;
        EXPECT_EQ(At(texels, 4, 1, 0), c.t1) << c.c0 << " " << c.c1;
        EXPECT_EQ(At(texels, 4, 2, 0), c.t2) << c.c0 << " " << c.c1;
        EXPECT_EQ(At(texels, 4, 3, 0), c.t3) << c.c0 << " " << c.c1;
        EXPECT_EQ(At(texels, 4, 3, 3), c.t0) << c.c0 << " " << c.c1;
    }
}

TEST(BlockDecode, Bc2HasExplicitAlphaAndAlwaysFourColours)
{
    std::array<uint8_t, 16> block{};
    block[0] = 0x21;                                                     // texel 0 alpha 1, texel 1 alpha 2
    block[1] = 0xF0;                                                     // texel 2 alpha 0, texel 3 alpha 15
    const std::array<uint8_t, 8> colours = ColourBlock(0x001F, 0xF800);  // would be three-colour in BC1
    std::copy(colours.begin(), colours.end(), block.begin() + 8);
    const std::vector<uint8_t> texels = DecodeBlocks(Format::BC2_UNORM, 4, 4, block.data());
    EXPECT_EQ(At(texels, 4, 0, 0), (Texel{0, 0, 255, 17}));
    EXPECT_EQ(At(texels, 4, 1, 0), (Texel{255, 0, 0, 34}));
    EXPECT_EQ(At(texels, 4, 2, 0), (Texel{85, 0, 170, 0}));
    EXPECT_EQ(At(texels, 4, 3, 0), (Texel{170, 0, 85, 255}));
}

TEST(BlockDecode, Bc3AlphaRampsOfEightAndOfSixWithTheEnds)
{
    // Indices 0..7 for texels 0..7: 3 bits each, packed from the lowest bit.
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t(i) << (3 * i);
    auto block = [&](uint8_t a0, uint8_t a1) {
        std::array<uint8_t, 16> b{};
        b[0] = a0;
        b[1] = a1;
        for (int i = 0; i < 6; ++i) b[2 + i] = uint8_t(bits >> (8 * i));
        const std::array<uint8_t, 8> colours = ColourBlock(0xFFFF, 0xFFFF);
        std::copy(colours.begin(), colours.end(), b.begin() + 8);
        return b;
    };
    const int eight[8] = {255, 0, 218, 182, 145, 109, 72, 36};
    const int six[8] = {0, 255, 51, 102, 153, 204, 0, 255};
    const std::array<uint8_t, 16> descending = block(255, 0), ascending = block(0, 255);
    const std::vector<uint8_t> a = DecodeBlocks(Format::BC3_UNORM, 4, 4, descending.data());
    const std::vector<uint8_t> b = DecodeBlocks(Format::BC3_UNORM_SRGB, 4, 4, ascending.data());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At(a, 4, i % 4, i / 4)[3], eight[i]) << i;
        EXPECT_EQ(At(b, 4, i % 4, i / 4)[3], six[i]) << i;
    }
    EXPECT_EQ(At(a, 4, 0, 0)[0], 255);  // white colour block, four-colour mode
}

TEST(BlockDecode, LevelsSmallerThanABlockKeepTheirCorner)
{
    // Two blocks side by side for a 6 x 2 level: the right one is cut to 2 x 2.
    std::array<uint8_t, 16> blocks{};
    const std::array<uint8_t, 8> red = ColourBlock(0xF800, 0x001F), blue = ColourBlock(0x001F, 0xF800);
    std::copy(red.begin(), red.end(), blocks.begin());
    std::copy(blue.begin(), blue.end(), blocks.begin() + 8);
    const std::vector<uint8_t> texels = DecodeBlocks(Format::BC1_UNORM, 6, 2, blocks.data());
    ASSERT_EQ(texels.size(), size_t(6 * 2 * 4));
    EXPECT_EQ(At(texels, 6, 0, 0), (Texel{255, 0, 0, 255}));
    EXPECT_EQ(At(texels, 6, 3, 0), (Texel{85, 0, 170, 255}));
    EXPECT_EQ(At(texels, 6, 4, 0), (Texel{0, 0, 255, 255}));
    EXPECT_EQ(At(texels, 6, 5, 0), (Texel{255, 0, 0, 255}));
    EXPECT_EQ(At(texels, 6, 5, 1), (Texel{0, 0, 255, 255}));

    const std::vector<uint8_t> one = DecodeBlocks(Format::BC1_UNORM, 1, 1, red.data());
    EXPECT_EQ(one, (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(BlockDecode, OtherFormatsAreNotDecoded)
{
    const uint8_t bytes[16] = {};
    for (Format f : {Format::R8G8B8A8_UNORM, Format::BC4_UNORM, Format::BC5_UNORM, Format::BC7_UNORM_SRGB}) {
        EXPECT_FALSE(CanDecodeBlocks(f));
        EXPECT_TRUE(DecodeBlocks(f, 4, 4, bytes).empty());
    }
    EXPECT_TRUE(CanDecodeBlocks(Format::BC1_TYPELESS));
    EXPECT_TRUE(SameBlockFormat(Format::BC1_UNORM, Format::BC1_UNORM_SRGB));
    EXPECT_FALSE(SameBlockFormat(Format::BC2_UNORM, Format::BC3_UNORM));
    EXPECT_FALSE(SameBlockFormat(Format::R8G8B8A8_UNORM, Format::R8G8B8A8_UNORM));
    EXPECT_TRUE(DecodeBlocks(Format::BC1_UNORM, 0, 4, bytes).empty());
}

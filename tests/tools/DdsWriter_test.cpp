// The generator's DDS writer, read back through the game's own DDS reader: formats,
// headers, mip filtering (sRGB-aware, alpha-weighted), cube maps and block compression.
#include "tools/assetgen/DdsWriter.h"

#include <gtest/gtest.h>

#include "platform/DdsImage.h"

using namespace assetgen;

namespace {

// Encodes small images made up in each test and checks what DdsImage reads back, so writer and
// reader have to agree on the layout. Read reports a parse error without ending the test, and the
// checks after it then run on whatever the image holds. Block contents are checked through
// DecodeBc1, a decoder independent of the writer, while the last test calls the block compressors
// directly, with no file around them.
DdsImage Read(const std::vector<unsigned char>& bytes)
{
    DdsImage image;
    std::string error;
    EXPECT_TRUE(image.Parse(bytes.data(), bytes.size(), &error)) << error;
    return image;
}

// Colour of texel i of a BC1 block in four-colour mode, as 8-bit values.
Rgba8 DecodeBc1(const uint8_t* block, int i)
{
    const uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8),
                   c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    const uint32_t bits = static_cast<uint32_t>(block[4] | block[5] << 8 | block[6] << 16 | block[7] << 24);
    const auto expand = [](uint16_t c, int k) {
        const int v[3] = {(c >> 11) & 31, (c >> 5) & 63, c & 31};
        // Green has 6 bits and the others 5, hence 63 against 31: full scale comes out as 255 in
        // each channel.
        return k == 1 ? v[1] * 255.0f / 63 : v[k] * 255.0f / 31;
    };
    // Two bits per texel from the lowest up: texel 5 uses bits 10 and 11.
    const int index = (bits >> (2 * i)) & 3;
    // The share of c0 for each index; c1 gets the rest. Index 2 is two thirds c0, index 3 one
    // third.
    const float w[4] = {1, 0, 2.0f / 3, 1.0f / 3};
    uint8_t out[3];
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<uint8_t>(std::lround(expand(c0, k) * w[index] + expand(c1, k) * (1 - w[index])));
    return {out[0], out[1], out[2], 255};
}

}  // namespace

TEST(DdsWriter, PlainAndSrgbRgba8RoundTrip)
{
    Image image(3, 2, {10, 20, 30, 40});
    image.Set(2, 1, {200, 100, 50, 255});
    DdsImage plain = Read(EncodeDds(image));
    EXPECT_EQ(plain.format, 28u);
    EXPECT_EQ(plain.width, 3);
    EXPECT_EQ(plain.height, 2);
    EXPECT_EQ(plain.mipLevels, 1);
    EXPECT_EQ(plain.data, image.pixels);

    DdsImage srgb = Read(EncodeDds(image, {.srgb = true, .mipmaps = true}));
    EXPECT_EQ(srgb.format, 29u);
    EXPECT_EQ(srgb.mipLevels, 2);  // 3x2, 1x1
}

TEST(DdsWriter, MipsFilterInLinearLightAndWeightByAlpha)
{
    Image image(2, 2, {255, 0, 0, 255});
    image.Set(1, 0, {0, 0, 0, 255});
    image.Set(0, 1, {0, 0, 0, 255});
    image.Set(1, 1, {255, 0, 0, 255});
    const auto linear = BuildMipChain(image, false);
    ASSERT_EQ(linear.size(), 2u);
    // Two red texels of four: 510 / 4 = 127.5, rounded up to 128.
    EXPECT_EQ(linear[1].At(0, 0), (Rgba8{128, 0, 0, 255}));
    // Half red in linear light is 188 in sRGB.
    EXPECT_EQ(BuildMipChain(image, true)[1].At(0, 0), (Rgba8{188, 0, 0, 255}));

    // A transparent texel does not tint its neighbours.
    Image edge(2, 1, {255, 0, 0, 0});
    edge.Set(1, 0, {0, 255, 0, 255});
    // Colour is weighted by alpha, so the red texel with alpha 0 adds nothing and green stays 255.
    // Alpha itself is a plain average, 127.5 rounded to 128.
    EXPECT_EQ(BuildMipChain(edge, false)[1].At(0, 0), (Rgba8{0, 255, 0, 128}));

    // Oblong images go down to 1x1 with every level at least one texel wide.
    const auto chain = BuildMipChain(Image(8, 2), false);
    // The levels are 8x2, 4x1, 2x1 and 1x1: height stays at 1 while width goes on halving.
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[2].width, 2);
    EXPECT_EQ(chain[2].height, 1);
}

TEST(DdsWriter, CubeMapsWithCompressedMips)
{
    std::array<Image, 6> faces;
    // A different red for each face, 0 to 200 in steps of 40, so that a face stored in the wrong
    // place shows.
    for (int f = 0; f < 6; ++f) faces[f] = Image(8, 8, {static_cast<uint8_t>(f * 40), 255, 0, 255});
    const auto bytes = EncodeDdsCube(faces, {.encoding = DdsEncoding::Dxt1, .mipmaps = true});
    DdsImage cube = Read(bytes);
    EXPECT_EQ(cube.format, 71u);
    EXPECT_TRUE(cube.IsCube());
    EXPECT_EQ(cube.mipLevels, 4);
    // Per face: 4 blocks, then 1, 1, 1; 8 bytes each.
    EXPECT_EQ(cube.data.size(), 6u * 7 * 8);
    const auto face3 = cube.GetSurface(3, 0);
    const Rgba8 texel = DecodeBc1(face3.data, 5);
    // Five bits of red move in steps of about 8.2, so 120 is stored as 15 of 31 and comes back as
    // 123; hence the tolerance of 4.
    EXPECT_NEAR(texel.r, 120, 4);
    EXPECT_EQ(texel.g, 255);

    DdsImage srgb = Read(EncodeDdsCube(faces, {.encoding = DdsEncoding::Dxt5, .srgb = true}));
    EXPECT_EQ(srgb.format, 78u);
    EXPECT_TRUE(srgb.IsCube());
    // Without mipmaps an 8x8 face is 4 blocks of 16 bytes.
    EXPECT_EQ(srgb.data.size(), 6u * 4 * 16);

    // One face of another size makes the whole cube fail, with an empty result as the only sign.
    faces[4] = Image(4, 4);
    EXPECT_TRUE(EncodeDdsCube(faces).empty());
    EXPECT_TRUE(EncodeDds(Image()).empty());
}

TEST(DdsWriter, BlockCompressionKeepsTwoToneBlocksExact)
{
    Rgba8 block[16];
    // White texels are transparent and black ones opaque, so colour has to survive where alpha is
    // 0.
    for (int i = 0; i < 16; ++i) block[i] = (i % 3 == 0) ? Rgba8{255, 255, 255, 0} : Rgba8{0, 0, 0, 255};
    uint8_t bc1[8];
    CompressDxt1Block(block, bc1);
    EXPECT_GT(bc1[0] | bc1[1] << 8, bc1[2] | bc1[3] << 8);  // four-colour mode: no transparent texel
    for (int i = 0; i < 16; ++i) {
        const Rgba8 c = DecodeBc1(bc1, i);
        EXPECT_EQ(c.r, block[i].r);
        EXPECT_EQ(c.b, block[i].b);
    }
    uint8_t bc3[16];
    CompressDxt5Block(block, bc3);
    EXPECT_EQ(bc3[0], 255);
    EXPECT_EQ(bc3[1], 0);
    const uint64_t bits = static_cast<uint64_t>(bc3[2]) | static_cast<uint64_t>(bc3[3]) << 8 |
                          static_cast<uint64_t>(bc3[4]) << 16 | static_cast<uint64_t>(bc3[5]) << 24 |
                          static_cast<uint64_t>(bc3[6]) << 32 | static_cast<uint64_t>(bc3[7]) << 40;
    // Three bits per texel: index 0 picks the first alpha endpoint, 255, and index 1 the second,
    // 0.
    for (int i = 0; i < 16; ++i) EXPECT_EQ((bits >> (3 * i)) & 7, block[i].a == 255 ? 0u : 1u) << i;

    // A flat block uses one endpoint.
    for (Rgba8& c : block) c = {0, 255, 0, 255};
    CompressDxt1Block(block, bc1);
    // Pure green in 5:6:5 bits: 63 << 5 is 0x07E0.
    EXPECT_EQ(bc1[0] | bc1[1] << 8, 0x07E0);
    EXPECT_EQ(DecodeBc1(bc1, 7).g, 255);
}

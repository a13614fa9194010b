// DDS reader: every format through the classic header and the DX10 extension, cube maps,
// mip chains and odd sizes, and a table of truncated and inconsistent headers.
#include "platform/DdsImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/DdsFixture.h"

using namespace ddsfixture;

// Each row is parsed twice: once with exactly the bytes its surface needs, then with the last byte
// cut off. Together the two runs pin the computed surface size from both sides.
TEST(DdsImage, ReadsEveryFormatWithItsSurfaceSize)
{
    // An 8x4 image: 32 pixels, or two 4x4 blocks.
    struct Case {
        const char* name;
        Header header;
        // The expected numbers are DXGI_FORMAT values, so a classic header and a DX10 header for
        // the same layout must give the same number, as DXT1 and DX10 BC1 both give 71.
        uint32_t format;
        // At 4 bytes a pixel the image takes 32 * 4 = 128 bytes, at 8 bytes a pixel 256. The block
        // formats take two blocks of 8 or 16 bytes, so 16 or 32.
        size_t bytes;
    };
    // Classic headers carry no sRGB mark and map to the plain formats; the sRGB numbers come
    // through DX10 rows. A zero alpha mask is what separates BGRX8 (88) from BGRA8 (87).
    const Case cases[] = {
        {"RGBA8 masks", Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000), 28, 128},
        {"BGRA8 masks", Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), 87, 128},
        {"BGRX8 masks", Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0), 88, 128},
        {"DXT1", Legacy(FourCC("DXT1")), 71, 16},
        {"DXT3", Legacy(FourCC("DXT3")), 74, 32},
        {"DXT5", Legacy(FourCC("DXT5")), 77, 32},
        {"ATI1", Legacy(FourCC("ATI1")), 80, 16},
        {"ATI2", Legacy(FourCC("ATI2")), 83, 32},
        {"A16B16G16R16F code", Legacy(113), 10, 256},
        {"R32F code", Legacy(114), 41, 128},
        {"DX10 R8G8B8A8_UNORM", Dx10(28), 28, 128},
        {"DX10 R8G8B8A8_UNORM_SRGB", Dx10(29), 29, 128},
        {"DX10 B8G8R8A8_UNORM", Dx10(87), 87, 128},
        {"DX10 B8G8R8A8_UNORM_SRGB", Dx10(91), 91, 128},
        {"DX10 R16G16B16A16_FLOAT", Dx10(10), 10, 256},
        {"DX10 R32_FLOAT", Dx10(41), 41, 128},
        {"DX10 BC1", Dx10(71), 71, 16},
        {"DX10 BC1 sRGB", Dx10(72), 72, 16},
        {"DX10 BC2", Dx10(74), 74, 32},
        {"DX10 BC2 sRGB", Dx10(75), 75, 32},
        {"DX10 BC3", Dx10(77), 77, 32},
        {"DX10 BC3 sRGB", Dx10(78), 78, 32},
        {"DX10 BC4", Dx10(80), 80, 16},
        {"DX10 BC4 signed", Dx10(81), 81, 16},
        {"DX10 BC5", Dx10(83), 83, 32},
        {"DX10 BC5 signed", Dx10(84), 84, 32},
        {"DX10 BC7", Dx10(98), 98, 32},
        {"DX10 BC7 sRGB", Dx10(99), 99, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the row's header is copied before its payload size is filled in.
        Header header = c.header;
        header.payload = c.bytes;
        const auto file = Make(header);
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Parse(file.data(), file.size(), &error)) << error;
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, 8);
        EXPECT_EQ(image.height, 4);
        EXPECT_EQ(image.depth, 1);
        EXPECT_EQ(image.arraySize, 1);
        EXPECT_EQ(image.mipLevels, 1);
        EXPECT_EQ(image.miscFlags, 0u);
        EXPECT_EQ(image.resourceDimension, DdsImage::kDimensionTexture2D);
        EXPECT_EQ(image.data.size(), c.bytes);
        // The payload counts upwards modulo 251, so the last byte tells whether the data was taken
        // to its end: 127 for 128 bytes, and 255 % 251 = 4 for 256 bytes.
        EXPECT_EQ(image.data.back(), static_cast<uint8_t>((c.bytes - 1) % 251));
        // One byte short is a truncated file for every format.
        EXPECT_FALSE(image.Parse(file.data(), file.size() - 1, &error));
    }
}

TEST(DdsImage, ExpandsEveryMaskedLayoutTexelExact)
{
    // Two texels (a 2x1 image) of every layout that image editors and converters write;
    // each channel is scaled to the target's range as round(v * 255 / max) (65535 for the
    // 16-bit target), absent colour reads 0 and absent alpha reads full.
    constexpr uint32_t kLum = 0x20000, kLumAlpha = 0x20001, kAlphaOnly = 0x2;
    // Takes the pixel format flags directly, for the luminance and alpha-only layouts. 0x20001 is
    // the luminance flag 0x20000 joined with 0x1, which says that the alpha mask counts.
    auto masked = [](uint32_t flags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return Header{.pfFlags = flags, .fourCC = 0, .bits = bits, .r = r, .g = g, .b = b, .a = a};
    };
    struct Case {
        const char* name;
        Header header;
        // Pixels are stored low byte first, so {0x00, 0xF8} is the 16-bit pixel 0xF800.
        std::vector<uint8_t> stored;
        // Channels of up to 8 bits expand to format 28, four bytes a texel. The rows with 10-bit
        // or 16-bit channels expand to format 11, eight bytes a texel, so that no precision is
        // lost.
        uint32_t format;
        // The expected texels are in R, G, B, A order whatever the stored order was; for format 11
        // each channel is two bytes, low byte first.
        std::vector<uint8_t> texels;
    };
    // R5G6B5 traced: the second pixel is 0x0410, green 32 of 63 and blue 16 of 31, which give
    // round(129.5) = 130 and round(131.6) = 132. X1R5G5B5 and A1R5G5B5 share their stored bytes,
    // so they differ in alpha alone: the top bit is ignored in the first and read as 255 or 0 in
    // the second. In A2B10G10R10 the first pixel is 0x600003FF: blue 512 of 1023 becomes 0x8020
    // and alpha 1 of 3 becomes 0x5555.
    const Case cases[] = {
        {"24-bit BGR (ImageMagick, GIMP)",
         Rgb(24, 0xFF0000, 0xFF00, 0xFF, 0),
         {0x10, 0x20, 0x30, 0xFF, 0x80, 0x00},
         28,
         {0x30, 0x20, 0x10, 255, 0x00, 0x80, 0xFF, 255}},
        {"24-bit RGB",
         Rgb(24, 0xFF, 0xFF00, 0xFF0000, 0),
         {0x10, 0x20, 0x30, 0xFF, 0x80, 0x00},
         28,
         {0x10, 0x20, 0x30, 255, 0xFF, 0x80, 0x00, 255}},
        {"R5G6B5",
         Rgb(16, 0xF800, 0x07E0, 0x001F, 0),
         {0x00, 0xF8, 0x10, 0x04},
         28,
         {255, 0, 0, 255, 0, 130, 132, 255}},
        {"X1R5G5B5",
         Rgb(16, 0x7C00, 0x03E0, 0x001F, 0),
         {0x43, 0x84, 0xFF, 0x7F},
         28,
         {8, 16, 25, 255, 255, 255, 255, 255}},
        {"A1R5G5B5",
         Rgb(16, 0x7C00, 0x03E0, 0x001F, 0x8000),
         {0x43, 0x84, 0xFF, 0x7F},
         28,
         {8, 16, 25, 255, 255, 255, 255, 0}},
        {"A4R4G4B4",
         Rgb(16, 0x0F00, 0x00F0, 0x000F, 0xF000),
         {0x34, 0x12, 0xA5, 0xF0},
         28,
         {34, 51, 68, 17, 0, 170, 85, 255}},
        {"X4R4G4B4",
         Rgb(16, 0x0F00, 0x00F0, 0x000F, 0),
         {0x34, 0x12, 0xA5, 0xF0},
         28,
         {34, 51, 68, 255, 0, 170, 85, 255}},
        {"R3G3B2", Rgb(8, 0xE0, 0x1C, 0x03, 0), {0xE3, 0x1C}, 28, {255, 0, 255, 255, 0, 255, 0, 255}},
        {"X8B8G8R8",
         Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0),
         {1, 2, 3, 4, 5, 6, 7, 8},
         28,
         {1, 2, 3, 255, 5, 6, 7, 255}},
        {"L8", masked(kLum, 8, 0xFF, 0, 0, 0), {0x00, 0x9C}, 28, {0, 0, 0, 255, 0x9C, 0x9C, 0x9C, 255}},
        {"A8L8",
         masked(kLumAlpha, 16, 0xFF, 0, 0, 0xFF00),
         {0x40, 0xC0, 0xFF, 0x00},
         28,
         {0x40, 0x40, 0x40, 0xC0, 255, 255, 255, 0}},
        {"A4L4", masked(kLumAlpha, 8, 0x0F, 0, 0, 0xF0), {0x3C, 0xF0}, 28, {204, 204, 204, 51, 0, 0, 0, 255}},
        {"A8", masked(kAlphaOnly, 8, 0, 0, 0, 0xFF), {0x7F, 0x00}, 28, {0, 0, 0, 0x7F, 0, 0, 0, 0}},
        {"L16",
         masked(kLum, 16, 0xFFFF, 0, 0, 0),
         {0x34, 0x12, 0xFF, 0xFF},
         11,
         {0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"G16R16",
         Rgb(32, 0xFFFF, 0xFFFF0000, 0, 0),
         {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0},
         11,
         {0x01, 0x02, 0x03, 0x04, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
        // The same 16-bit layouts named by DXGI formats in the DX10 header.
        {"DX10 B5G6R5", Dx10(85), {0x00, 0xF8, 0x10, 0x04}, 28, {255, 0, 0, 255, 0, 130, 132, 255}},
        {"DX10 B5G5R5A1", Dx10(86), {0x43, 0x84, 0xFF, 0x7F}, 28, {8, 16, 25, 255, 255, 255, 255, 0}},
        {"DX10 B4G4R4A4", Dx10(115), {0x34, 0x12, 0xA5, 0xF0}, 28, {34, 51, 68, 17, 0, 170, 85, 255}},
        {"A2B10G10R10",
         Rgb(32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000),
         {0xFF, 0x03, 0x00, 0x60, 0, 0, 0, 0},
         11,
         {0xFF, 0xFF, 0, 0, 0x20, 0x80, 0x55, 0x55, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Header header = c.header;
        header.width = 2;
        header.height = 1;
        std::vector<uint8_t> file = Make(header);
        // The stored texels follow the header directly, in place of the fixture's counting
        // payload.
        file.insert(file.end(), c.stored.begin(), c.stored.end());
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Parse(file.data(), file.size(), &error)) << error;
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.data, c.texels);
        const DdsImage::Surface s = image.GetSurface(0, 0);
        // The surface size is that of the expanded texels, not of the file: a 24-bit row stores 6
        // bytes and yields 8.
        EXPECT_EQ(s.size, c.texels.size());
        // The stored texels one byte short are a truncated file.
        EXPECT_FALSE(image.Parse(file.data(), file.size() - 1, &error));
    }

    // A mip chain and a cube map expand surface by surface: 24-bit 2x2 with two mips is
    // 12 + 3 stored bytes per face and 16 + 4 texel bytes after expansion.
    Header chain = Rgb(24, 0xFF0000, 0xFF00, 0xFF, 0);
    chain.width = 2;
    chain.height = 2;
    chain.mips = 2;
    // 0x200 marks a cube map and 0xFC00 holds the six face bits, 0x400 to 0x8000.
    chain.caps2 = 0x200 | 0xFC00;
    // Rows are packed without padding: a 2x2 level of 3-byte pixels is 12 bytes, although each row
    // is 6 bytes long and no multiple of 4.
    chain.payload = 6 * 15;
    const auto file = Make(chain);
    DdsImage image;
    ASSERT_TRUE(image.Parse(file.data(), file.size()));
    EXPECT_TRUE(image.IsCube());
    ASSERT_EQ(image.data.size(), 6u * 20u);
    // The two layouts need separate offsets. This surface starts at 5 * 15 + 12 = 87 in the stored
    // bytes, but at 5 * 20 + 16 = 116 in the expanded data.
    const DdsImage::Surface small = image.GetSurface(5, 1);
    ASSERT_EQ(small.size, 4u);
    // The last face's 1x1 mip holds stored bytes 87, 88, 89 (B, G, R) of the counting payload.
    EXPECT_EQ(small.data[0], 89);
    EXPECT_EQ(small.data[1], 88);
    EXPECT_EQ(small.data[2], 87);
    EXPECT_EQ(small.data[3], 255);
}

TEST(DdsImage, MipChainsWithOddSizesRoundDownToOne)
{
    // 5x3 RGBA8, full chain: 5x3 (60 bytes), 2x1 (8), 1x1 (4).
    Header header = Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    header.width = 5;
    header.height = 3;
    header.mips = 3;
    // Exactly the sum of the three levels, 60 + 8 + 4, so a level rounded up instead of down would
    // need more bytes than the file has.
    header.payload = 72;
    auto file = Make(header);
    DdsImage image;
    ASSERT_TRUE(image.Parse(file.data(), file.size()));
    EXPECT_EQ(image.mipLevels, 3);
    // An offset is the sum of the sizes of the larger levels before it: level 2 starts at 60 + 8 =
    // 68.
    const struct {
        int mip, w, h;
        size_t size, offset;
    } levels[] = {{0, 5, 3, 60, 0}, {1, 2, 1, 8, 60}, {2, 1, 1, 4, 68}};
    for (const auto& l : levels) {
        const auto s = image.GetSurface(0, l.mip);
        EXPECT_EQ(s.width, l.w);
        EXPECT_EQ(s.height, l.h);
        EXPECT_EQ(s.size, l.size);
        // This must stop the test on null, because the next line subtracts pointers into the
        // image's own buffer.
        ASSERT_NE(s.data, nullptr);
        EXPECT_EQ(s.data - image.data.data(), static_cast<ptrdiff_t>(l.offset));
    }
    // Just past the last level, just past the last layer and a negative layer: an index out of
    // range gives a surface with null data.
    EXPECT_EQ(image.GetSurface(0, 3).data, nullptr);
    EXPECT_EQ(image.GetSurface(1, 0).data, nullptr);
    EXPECT_EQ(image.GetSurface(-1, 0).data, nullptr);

    // Block formats keep whole blocks below 4x4: 8x4 BC1 is 16, then 8, 8, 8 bytes.
    Header bc = Legacy(FourCC("DXT1"));
    bc.mips = 4;
    // The levels are 8x4, 4x2, 2x1 and 1x1. The first has two 8-byte blocks and the others one
    // each, so 16 + 3 * 8 = 40.
    bc.payload = 40;
    file = Make(bc);
    // The same object is parsed again, so the sizes below also show that the second file replaced
    // the 5x3 image.
    ASSERT_TRUE(image.Parse(file.data(), file.size()));
    EXPECT_EQ(image.GetSurface(0, 3).size, 8u);
    EXPECT_EQ(image.GetSurface(0, 3).width, 1);
}

// The same cube is described once by the classic caps bits and once by the DX10 header, and both
// must give the same fields and offsets.
TEST(DdsImage, CubeMapsHaveSixFacesEachWithItsMips)
{
    // 4x4 RGBA8 with 3 mips: 64 + 16 + 4 = 84 bytes a face.
    Header legacy = Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    legacy.width = legacy.height = 4;
    legacy.mips = 3;
    // 0xFE00 is the cube bit 0x200 together with all six face bits.
    legacy.caps2 = 0xFE00;
    legacy.payload = 6 * 84;
    Header dx10 = Dx10(29);
    dx10.width = dx10.height = 4;
    dx10.mips = 3;
    // Bit 4 of the DX10 misc flags marks a cube. The array size then counts whole cubes, which is
    // why one cube has arraySize 1 but six layers.
    dx10.misc = 4;
    dx10.payload = 6 * 84;
    for (const Header& header : {legacy, dx10}) {
        const auto file = Make(header);
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Parse(file.data(), file.size(), &error)) << error;
        EXPECT_TRUE(image.IsCube());
        EXPECT_EQ(image.miscFlags, DdsImage::kMiscTextureCube);
        EXPECT_EQ(image.arraySize, 1);
        EXPECT_EQ(image.LayerCount(), 6);
        EXPECT_EQ(image.width, 4);  // the size of one face
        const auto s = image.GetSurface(2, 1);
        ASSERT_NE(s.data, nullptr);
        // A face's whole mip chain comes before the next face: face 2 starts at 168, and its
        // second level follows the 64 bytes of the first, at 232.
        EXPECT_EQ(s.data - image.data.data(), 2 * 84 + 64);
        EXPECT_EQ(s.size, 16u);
        // The last surface starts at 500 and takes 4 bytes, ending exactly at the payload's 504.
        EXPECT_EQ(image.GetSurface(5, 2).data - image.data.data(), 5 * 84 + 80);
        EXPECT_EQ(image.GetSurface(6, 0).data, nullptr);
        EXPECT_FALSE(image.Parse(file.data(), file.size() - 4));  // last face's last mip short
    }
}

TEST(DdsImage, TextureArraysThroughTheDx10Header)
{
    Header header = Dx10(41);
    header.arraySize = 3;
    // One 8x4 slice of 4-byte pixels is 128 bytes, so slice 2 starts at 256.
    header.payload = 3 * 128;
    const auto file = Make(header);
    DdsImage image;
    ASSERT_TRUE(image.Parse(file.data(), file.size()));
    EXPECT_EQ(image.arraySize, 3);
    EXPECT_EQ(image.LayerCount(), 3);
    EXPECT_EQ(image.GetSurface(2, 0).data - image.data.data(), 256);
}

TEST(DdsImage, TruncatedAndInconsistentHeadersFailCleanly)
{
    // A valid 8x4 file. Cases start from it and spoil a field or two, so that the failure comes
    // from the fault in the case's name.
    const auto good = [] {
        Header s = Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
        s.payload = 128;
        return s;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases;
    // The header is taken by value and turned into bytes at once, so the shared variable s can be
    // changed freely after each call.
    const auto add = [&](const char* name, Header s) { cases.push_back({name, Make(s)}); };
    cases.push_back({"empty", {}});
    cases.push_back({"magic only", {'D', 'D', 'S', ' '}});
    {
        auto f = Make(good());
        // Leaves the 4-byte magic and 100 of the header's 124 bytes.
        f.resize(4 + 100);
        cases.push_back({"header cut short", f});
        f = Make(good());
        f[0] = 'X';
        cases.push_back({"wrong magic", f});
    }
    Header s = good();
    // The format fixes this field at 124, and the pixel format's own size below at 32.
    s.headerSize = 100;
    add("header size field wrong", s);
    s = good();
    s.pfSize = 24;
    add("pixel format size wrong", s);
    s = good();
    s.width = 0;
    add("zero width", s);
    s = good();
    s.height = 0;
    add("zero height", s);
    s = good();
    // The value does not fit a signed 32-bit int, so a plain conversion would make the width
    // negative.
    s.width = 0x80000000u;
    add("absurd width", s);
    s = good();
    s.width = 20000;
    add("width beyond the largest texture", s);
    s = Legacy(FourCC("ABCD"));
    s.payload = 64;
    add("unknown four-character code", s);
    s = Rgb(24, 0xFF0000, 0xFF00, 0xFF, 0);
    // The full image takes 8 * 4 * 3 = 96 bytes.
    s.payload = 95;
    add("24-bit RGB one byte short", s);
    // Red and green both claim bit 11 (0x0800).
    s = Rgb(16, 0xF800, 0x0FE0, 0x001F, 0);
    s.payload = 64;
    add("16-bit masks that overlap", s);
    // Red is split into bits 12-15 and 0-3. Green lies inside the hole and overlaps nothing, so
    // the gap alone is the fault.
    s = Rgb(16, 0xF00F, 0x0FE0, 0, 0);
    s.payload = 64;
    add("mask with a gap", s);
    // The payload is larger than the 48 bytes that packed 12-bit pixels would take, so the pixel
    // size is the fault and not a short file.
    s = Rgb(12, 0xF00, 0xF0, 0xF, 0);
    s.payload = 64;
    add("12-bit pixels", s);
    // Red sits in bits 16-20, above the top of a 16-bit pixel.
    s = Rgb(16, 0x1F0000, 0x07E0, 0x001F, 0);
    s.payload = 64;
    add("mask wider than the pixel", s);
    s = Rgb(16, 0, 0, 0, 0xFFFF);
    s.payload = 64;
    add("RGB flag without colour masks", s);
    s = Header{.pfFlags = 0x20000, .fourCC = 0, .bits = 32, .r = 0xFFFFFFFF};
    s.payload = 128;
    add("32-bit luminance channel", s);
    s = Header{.pfFlags = 0x200, .fourCC = 0, .bits = 16, .r = 0xFF, .g = 0xFF00};
    s.payload = 64;
    add("YUV pixel format", s);
    s = Header{.pfFlags = 0x20, .fourCC = 0, .bits = 8};
    s.payload = 32;
    add("palettised pixel format", s);
    s = good();
    s.mips = 5;  // an 8x4 image has 4 levels
    // Far more than the chain could need, so missing data cannot be the reason for the failure.
    s.payload = 1000;
    add("more mips than the size allows", s);
    s = good();
    s.mips = 0xFFFFFFFFu;
    s.payload = 1000;
    add("huge mip count", s);
    s = good();
    // The cube bit with two of the six face bits. Width 4 makes the faces square and the payload
    // holds six of them, which leaves the missing face bits as the fault.
    s.caps2 = 0x200 | 0x400 | 0x800;
    s.width = 4;
    s.payload = 6 * 64;
    add("partial cube map", s);
    s = good();
    s.caps2 = 0xFE00;
    s.payload = 6 * 128;
    add("cube map with oblong faces", s);
    s = good();
    // 0x200000 is the volume bit; the payload holds both 128-byte depth slices.
    s.caps2 = 0x200000;
    s.depth = 2;
    s.payload = 256;
    add("volume texture", s);
    s = Dx10(28);
    s.payload = 128;
    {
        auto f = Make(s);
        // The classic header is whole, but only 10 of the 20 bytes of the DX10 extension follow
        // it.
        f.resize(4 + 124 + 10);
        cases.push_back({"DX10 header cut short", f});
    }
    s = Dx10(28);
    // In the DX10 header 2 stands for a 1D texture, 3 for 2D and 4 for 3D.
    s.dimension = 2;
    s.payload = 128;
    add("DX10 1D texture", s);
    s.dimension = 4;
    add("DX10 3D texture", s);
    s = Dx10(28);
    s.arraySize = 0;
    s.payload = 128;
    add("DX10 array size zero", s);
    // Multiplied by the slice size, this count overflows 32 bits; a wrapped product could look
    // small enough to fit the file.
    s.arraySize = 0xFFFFFFFFu;
    add("DX10 absurd array size", s);
    s = Dx10(2);  // R32G32B32A32_FLOAT: not a format the game's files use
    s.payload = 512;
    add("DX10 unsupported format", s);
    s = Dx10(0);
    s.payload = 128;
    add("DX10 unknown format", s);
    s = Dx10(28);
    s.misc = 4;
    s.payload = 6 * 128;
    add("DX10 cube with oblong faces", s);
    s = Dx10(71);
    s.arraySize = 2;
    // Two BC1 slices need 32 bytes, and the file has one slice of 16.
    s.payload = 16;
    add("DX10 array missing a slice", s);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DdsImage image;
        image.width = 99;  // a failed parse must not leave stale data behind
        image.data.assign(3, 1);
        std::string error;
        EXPECT_FALSE(image.Parse(c.file.data(), c.file.size(), &error));
        // A failure must also give a reason, whichever check refused the file.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.mipLevels, 0);
        EXPECT_TRUE(image.data.empty());
        EXPECT_EQ(image.GetSurface(0, 0).data, nullptr);
    }
    DdsImage image;
    // A null buffer with a size that is not zero is refused too, here without an error string to
    // write to.
    EXPECT_FALSE(image.Parse(nullptr, 200));
}

TEST(DdsImage, LoadsByGamePathAndFailsOnMissingFiles)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("dds_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Cube Maps");
    Header header = Dx10(29);
    header.payload = 128;
    const auto bytes = Make(header);
    {
        // The file gets an upper-case extension and a folder with a space, so the lower-case path
        // below finds it only through the case-insensitive lookup.
        FILE* f = std::fopen((dir / "Cube Maps" / "sky.DDS").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    DdsImage image;
    std::string error;
    // Backslashes and another case of the extension, as the game's data writes paths.
    EXPECT_TRUE(image.Load(dir.string() + "\\Cube Maps\\sky.dds", &error)) << error;
    EXPECT_EQ(image.format, 29u);
    EXPECT_FALSE(image.Load(dir.string() + "/Cube Maps/none.dds", &error));
    EXPECT_FALSE(error.empty());
    // The image still held the file loaded before, so this shows that a failed load clears it.
    EXPECT_TRUE(image.data.empty());
    EXPECT_FALSE(image.Load(dir.string(), &error));  // a folder is not a file
    std::filesystem::remove_all(dir);
}

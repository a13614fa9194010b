// Image decoding through SDL2_image: the kinds by file name, GIF and TIFF files read as
// RGBA8, and headers that announce more than the largest texture refused before decoding.
#include "platform/ImageFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes the low byte first, as TIFF files marked "II" and BMP files need; the high half of v is
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v);
    Put16(out, v >> 16);
}

// An uncompressed little-endian RGB TIFF of the given size and pixels.
std::vector<uint8_t> Tiff(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels)
{
    // One directory entry: type 3 is a 16-bit SHORT and type 4 a 32-bit LONG.
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    // The pixels follow the 8-byte header, the 2-byte entry count, nine 12-byte entries and the
    // 4-byte link to the next directory, so they start at 122. A new entry changes this sum and
    // the count written below.
    const uint32_t dataOffset = 8 + 2 + 9 * 12 + 4;
    // The format wants the entries in ascending tag order. The whole image is one strip, so the
    // rows per strip (278) equal the height and the strip's size (279) is that of all the pixels.
    const Entry entries[] = {
        {256, 4, width}, {257, 4, height}, {258, 3, 8},
        {259, 3, 1},     {262, 3, 2},      {273, 4, dataOffset},
        {277, 3, 3},     {278, 4, height}, {279, 4, static_cast<uint32_t>(pixels.size())}};
    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    Put32(out, 8);
    Put16(out, 9);
    for (const Entry& e : entries) {
        Put16(out, e.tag);
        Put16(out, e.type);
        Put32(out, 1);
        Put32(out, e.value);  // a SHORT sits in the low half, little-endian
    }
    // A zero link says that no further directory follows.
    Put32(out, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A 1x1 GIF whose one pixel is colour 1 (black) of a white-and-black table.
const std::vector<uint8_t> kDotGif = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                      0,   0xFF, 0xFF, 0xFF, 0,   0,   0, 0x2C, 0, 0, 0,    0,
                                      1,   0,    1,    0,    0,   2,   2, 0x4C, 1, 0, 0x3B};

}  // namespace

TEST(ImageFile, KindsByExtensionInAnyCase)
{
    // Only an extension on the last part of the path counts, so "dir.png\\file" is Unknown. DDS is
    // Unknown here as well.
    const struct {
        const char* name;
        ImageFile::Kind kind;
    } cases[] = {
        {"a.png", ImageFile::Kind::Png},
        {"Assets\\Hull.PNG", ImageFile::Kind::Png},
        {"b.jpg", ImageFile::Kind::Jpeg},
        {"b.JPEG", ImageFile::Kind::Jpeg},
        {"c.bmp", ImageFile::Kind::Bmp},
        {"d.tga", ImageFile::Kind::Tga},
        {"e.tif", ImageFile::Kind::Tiff},
        {"e.tiff", ImageFile::Kind::Tiff},
        {"f.gif", ImageFile::Kind::Gif},
        {"g.dds", ImageFile::Kind::Unknown},
        {"no_extension", ImageFile::Kind::Unknown},
        {"dir.png\\file", ImageFile::Kind::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(ImageFile::KindOfName(c.name), c.kind) << c.name;
}

TEST(ImageFile, GifAndTiffDecodeToRgba8)
{
    ImageFile image;
    std::string error;
    // With no hint from a name, the kind has to be found from the bytes themselves.
    ASSERT_TRUE(image.Decode(kDotGif.data(), kDotGif.size(), ImageFile::Kind::Unknown, &error)) << error;
    EXPECT_EQ(image.kind, ImageFile::Kind::Gif);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{0, 0, 0, 255}));

    const std::vector<uint8_t> tiff = Tiff(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    ASSERT_TRUE(image.Decode(tiff.data(), tiff.size(), ImageFile::Kind::Tiff, &error)) << error;
    EXPECT_EQ(image.kind, ImageFile::Kind::Tiff);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    // The TIFF stores three channels, so alpha is filled in as 255.
    EXPECT_EQ(image.rgba,
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
}

TEST(ImageFile, HeadersAnnouncingMoreThanTheLargestTextureAreRefused)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian: width 20000, then height 4.
    for (uint32_t v : {20000u, 4u}) {
        png.insert(png.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                               static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    }
    // Bit depth 8 and colour type 6 (RGBA), three zero bytes for the other settings, and four for
    // the checksum.
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    // An uncompressed 32-bit image of 65535x65535. TGA has no signature at its start, so the hint
    // passed below names the kind.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 0x28};
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    Put32(bmp, 8);
    Put32(bmp, static_cast<uint32_t>(-100000));  // top-down rows, far too many
    Put16(bmp, 1);
    Put16(bmp, 32);
    bmp.resize(60, 0);
    // The screen size stays 1x1 and only the frame grows, so a check of the screen size alone
    // would let this file through.
    std::vector<uint8_t> gif = kDotGif;
    gif[24] = 0xFF;  // the image descriptor's width: 65535
    gif[25] = 0xFF;
    // 70000 does not fit 16 bits; cut down to them it would be 4464 and seem acceptable.
    const std::vector<uint8_t> tiff = Tiff(70000, 1, {0, 0, 0});
    // A frame of 20480 rows, then the scan header the decoder looks for.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 17,   8,    0x50, 0x00, 0x00, 0x10, 3,   1,
                                       0x11, 0,    2,    0x11, 1, 3,    0x11, 1,    0xFF, 0xDA, 0,    12,  3,
                                       1,    0,    2,    0x11, 3, 0x11, 0,    63,   0,    0,    0xFF, 0xD9};

    const struct {
        const char* name;
        const std::vector<uint8_t>& bytes;
        ImageFile::Kind hint;
    } cases[] = {
        {"PNG", png, ImageFile::Kind::Png},    {"TGA", tga, ImageFile::Kind::Tga},
        {"BMP", bmp, ImageFile::Kind::Bmp},    {"GIF", gif, ImageFile::Kind::Gif},
        {"TIFF", tiff, ImageFile::Kind::Tiff}, {"JPEG", jpeg, ImageFile::Kind::Jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageFile image;
        std::string error;
        EXPECT_FALSE(image.Decode(c.bytes.data(), c.bytes.size(), c.hint, &error));
        // These files hold almost no pixel data, so getting this message, and not one about
        // missing data, shows that the size is checked first.
        EXPECT_EQ(error, "image width or height out of range");
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(image.width, 0);
    }
}

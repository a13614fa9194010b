// The generator's image files read back through the game's decoders: PNG and TGA exactly,
// BMP exactly but opaque, JPEG within its loss; the packed DDS layouts through the DDS reader.
#include "ImageWriters.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "DdsWriter.h"
#include "platform/DdsImage.h"
#include "platform/ImageFile.h"

using namespace assetgen;

namespace {

// A smooth picture with some detail, odd in both sizes so blocks and row padding show.
Image Picture()
{
    Image image(37, 21);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.Set(
                x, y,
                {static_cast<uint8_t>(x * 255 / 36), static_cast<uint8_t>(y * 255 / 20),
                 static_cast<uint8_t>(128 + ((x + y) % 5) * 8), static_cast<uint8_t>((x * 7 + y * 3) % 256)});
    return image;
}

}  // namespace

TEST(ImageWriters, FilesReadBackWithinTheirFormatsLoss)
{
    const Image picture = Picture();
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        ImageFile::Kind kind;
        bool keepsAlpha;
        int maxError;      // per channel
        double meanError;  // over every colour channel
    };
    const Case cases[] = {
        {"PNG", EncodePng(picture), ImageFile::Kind::Png, true, 0, 0.0},
        {"TGA", EncodeTga(picture), ImageFile::Kind::Tga, true, 0, 0.0},
        {"BMP", EncodeBmp(picture), ImageFile::Kind::Bmp, false, 0, 0.0},
        {"JPEG", EncodeJpeg(picture, 90), ImageFile::Kind::Jpeg, false, 24, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageFile decoded;
        std::string error;
        ASSERT_TRUE(decoded.Decode(c.file.data(), c.file.size(), c.kind, &error)) << error;
        EXPECT_EQ(decoded.kind, c.kind);
        ASSERT_EQ(decoded.width, picture.width);
        ASSERT_EQ(decoded.height, picture.height);
        ASSERT_EQ(decoded.rgba.size(), picture.pixels.size());
        int worst = 0;
        double total = 0.0;
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            if (i % 4 == 3) {
                EXPECT_EQ(decoded.rgba[i], c.keepsAlpha ? picture.pixels[i] : 255) << "texel " << i / 4;
                continue;
            }
            const int e = std::abs(decoded.rgba[i] - picture.pixels[i]);
            worst = std::max(worst, e);
            total += e;
        }
        EXPECT_LE(worst, c.maxError);
        EXPECT_LE(total / (picture.pixels.size() * 3 / 4), c.meanError);
    }
}

TEST(ImageWriters, PackedDdsLayoutsReadBackThroughTheDdsReader)
{
    const Image picture = Picture();
    struct Case {
        DdsEncoding encoding;
        int maxError;  // 565 rounds each channel to its bits and back
    };
    for (const Case c : {Case{DdsEncoding::Bgr24, 0}, Case{DdsEncoding::R5G6B5, 5}}) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        const std::vector<unsigned char> file = EncodeDds(picture, {.encoding = c.encoding, .mipmaps = true});
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Parse(file.data(), file.size(), &error)) << error;
        EXPECT_EQ(image.format, 28u);
        EXPECT_EQ(image.mipLevels, 6);  // 37x21 down to 1x1
        const DdsImage::Surface top = image.GetSurface(0, 0);
        ASSERT_EQ(top.size, picture.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < top.size; ++i) {
            if (i % 4 == 3) {
                ASSERT_EQ(top.data[i], 255);
                continue;
            }
            worst = std::max(worst, std::abs(top.data[i] - picture.pixels[i]));
        }
        EXPECT_LE(worst, c.maxError);
    }
}

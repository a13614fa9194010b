// The GIF reader on files ImageMagick wrote (plain, interlaced, with a transparent colour)
// against the pixels ImageMagick itself reads from them, and on damaged files.
#include "platform/GifImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A fixture that cannot be opened comes back as an empty vector and not as an error, so callers
// check the size before they use the bytes.
std::vector<uint8_t> ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(STARWAKE_TEST_DIR) + "/fixtures/gif/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(GifImage, FilesAnEditorWroteReadAsTheEditorReadsThem)
{
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"plain", 37, 21}, Case{"interlaced", 37, 21}, Case{"transparent", 19, 13}}) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = ReadFixture(std::string(c.name) + ".gif");
        const std::vector<uint8_t> expected = ReadFixture(std::string(c.name) + ".rgba");
        ASSERT_FALSE(file.empty());
        // The .rgba files are raw pixels without a header, so their size must match exactly: 37 *
        // 21 * 4 = 3108 bytes for the first.
        ASSERT_EQ(expected.size(), size_t(c.width) * c.height * 4);
        GifImage image;
        std::string error;
        // 16384 is the largest width or height the call accepts.
        ASSERT_TRUE(DecodeGif(file.data(), file.size(), 16384, image, &error)) << error;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        int transparent = 0;
        for (size_t p = 0; p < expected.size(); p += 4) {
            ASSERT_EQ(image.rgba[p + 3], expected[p + 3]) << "pixel " << p / 4;
            // The colour under a fully transparent pixel is not seen and may differ between
            // readers, so only its alpha is compared.
            if (expected[p + 3] == 0) {
                ++transparent;
                continue;
            }
            for (int k = 0; k < 3; ++k) ASSERT_EQ(image.rgba[p + k], expected[p + k]) << "pixel " << p / 4;
        }
        // Makes sure that the transparent fixture does exercise transparency, and that the other
        // two have no pixel with alpha 0.
        if (std::string(c.name) == "transparent")
            EXPECT_GT(transparent, 0);
        else
            EXPECT_EQ(transparent, 0);
    }
}

TEST(GifImage, DamagedFilesFailWithAReason)
{
    const std::vector<uint8_t> plain = ReadFixture("plain.gif");
    // The cases below cut at fixed places such as 13 and 20, which needs a fixture at least that
    // long.
    ASSERT_GT(plain.size(), 100u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // 13 bytes are the signature (6) and the screen descriptor (7); 20 bytes end inside the third
    // entry of the colour table. "GIF88a" has a version that does not exist.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a GIF", {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0}},
        {"screen only", std::vector<uint8_t>(plain.begin(), plain.begin() + 13)},
        {"colour table cut", std::vector<uint8_t>(plain.begin(), plain.begin() + 20)},
        {"image data cut in half", std::vector<uint8_t>(plain.begin(), plain.begin() + plain.size() / 2)},
        {"last data block cut", std::vector<uint8_t>(plain.begin(), plain.end() - 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifImage image;
        std::string error;
        EXPECT_FALSE(DecodeGif(c.bytes.data(), c.bytes.size(), 16384, image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.rgba.empty());
    }
    GifImage image;
    std::string error;
    // The whole, valid file is used here, so the size limit is the only reason to fail.
    EXPECT_FALSE(DecodeGif(plain.data(), plain.size(), 20, image, &error)) << "37 wide against a limit of 20";
    EXPECT_EQ(error, "image width or height out of range");
}

// The generated GUI art: every picture the splash, loading, menu, options, help and
// credit screens name, under the exact name and case, at the size drawn, as sRGB colour,
// and not a flat fill.
#include <gtest/gtest.h>

#include <set>

#include "platform/DdsImage.h"

// Loads each listed picture through DdsImage and compares size and format with the table, then
// samples the top surface for variety. A picture that fails to load ends the test there, while a
// wrong size, format or flat content is reported and the loop moves on. The second test looks at
// the loading images alone and compares their complete data.
TEST(GuiArt, EveryScreenPictureExistsAtItsSizeAsSrgb)
{
    struct Case {
        const char* path;
        int width, height;
    } cases[] = {
        {"Assets\\Graphics\\Sprites\\GUI\\splash_fmodUpright.DDS", 512, 512},
        {"Assets\\Graphics\\Sprites\\GUI\\ZEV_logo.DDS", 512, 80},
        {"Assets\\Graphics\\Sprites\\GUI\\splash_brackwyn.DDS", 512, 512},
        {"Assets\\Graphics\\Sprites\\GUI\\MirelockLogo.dds", 512, 512},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload1.dds", 428, 128},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload2.dds", 428, 128},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload3.dds", 428, 128},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload4.dds", 428, 128},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload5.dds", 428, 128},
        {"Assets\\Graphics\\Sprites\\GUI\\synthload6.dds", 428, 128},
        {"Assets//Graphics//Sprites//GUI//titleScreen.dds", 1920, 1080},
        {"Assets//Graphics//Sprites//GUI//pauseScreen.dds", 1920, 1080},
        {"Assets//Graphics//Sprites//GUI//optionScreen.dds", 1920, 1080},
        {"Assets//Graphics//Sprites//GUI//game_over_sprite.dds", 1024, 1024},
        {"Assets//Graphics//Sprites//GUI//Help.dds", 1024, 812},
        {"Assets//Graphics//Sprites//GUI//meny_pil.dds", 128, 128},
        {"Assets//Graphics//Sprites//GUI//option_pil.dds", 128, 128},
        {"Assets//Graphics//Sprites//GUI//cursor.dds", 32, 32},
        {"Assets//Graphics//Sprites//GUI//newGame.dds", 256, 256},
        {"Assets//Graphics//Sprites//GUI//continue.dds", 256, 256},
        {"Assets//Graphics//Sprites//GUI//options.dds", 256, 256},
        {"Assets//Graphics//Sprites//GUI//exit.dds", 256, 256},
        {"Assets//Graphics//Sprites//GUI//help_button.dds", 256, 256},
        {"Assets//Graphics//Sprites//GUI//try_again.dds", 256, 256},
        {"Assets//Graphics//Sprites//GUI//slider_arrow.dds", 128, 88},
        {"Assets//Graphics//Sprites//GUI//slider_arrow_right.dds", 128, 88},
    };
    const std::set<uint32_t> srgb = {29, 72, 78};  // R8G8B8A8, BC1 and BC3 sRGB
    for (const Case& c : cases) {
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Load(c.path, &error)) << c.path << ": " << error;
        EXPECT_EQ(image.width, c.width) << c.path;
        EXPECT_EQ(image.height, c.height) << c.path;
        EXPECT_TRUE(srgb.count(image.format)) << c.path << " format " << image.format;
        const DdsImage::Surface s = image.GetSurface(0, 0);
        std::set<uint32_t> blocks;
        // Takes three bytes at every 28th and stops once 8 different values are found. In an
        // uncompressed picture that is the colour of every seventh texel, without alpha. In
        // compressed ones the step shifts through the block, by 4 in an 8-byte block and 12 in a
        // 16-byte one, so endpoints and indices are both sampled. One block repeated all over
        // gives at most 2 or 4 values, well short of 8.
        for (size_t i = 0; i + 4 <= s.size && blocks.size() < 8; i += 4 * 7)
            blocks.insert(uint32_t(s.data[i]) | uint32_t(s.data[i + 1]) << 8 | uint32_t(s.data[i + 2]) << 16);
        EXPECT_GE(blocks.size(), 8u) << c.path << " looks like a flat fill";
    }
}

TEST(GuiArt, TheSixLoadingImagesDiffer)
{
    // A set keeps equal contents once, so two identical images would leave it with fewer than six
    // entries.
    std::set<std::vector<uint8_t>> seen;
    for (int i = 1; i <= 6; ++i) {
        DdsImage image;
        // Stops at the first image that does not load, since an empty one would distort the count.
        ASSERT_TRUE(image.Load("Assets\\Graphics\\Sprites\\GUI\\synthload" + std::to_string(i) + ".dds"));
        seen.insert(image.data);
    }
    EXPECT_EQ(seen.size(), 6u);
}

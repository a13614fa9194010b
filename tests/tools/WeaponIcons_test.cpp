// The generated weapon-panel symbols: one per player weapon icon the weapon files name,
// 64×64 sRGB, transparent in the corners, opaque in the middle, and no two alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/DdsImage.h"

// Loads six named icons through DdsImage and checks size, format, a few alpha samples and colour
// variety, then compares their pixels with one another. ASSERT failures end the test at once,
// because later reads rely on them, while EXPECT failures let it go on.
TEST(WeaponIcons, EveryIconIsA64PixelSrgbSymbolOnAPlate)
{
    const char* const names[] = {"prim_weapon_symbol_1", "prim_weapon_symbol_2", "prim_weapon_symbol_3",
                                 "prim_weapon_symbol_4", "sec_weapon_symbol_1",  "sec_weapon_symbol_2"};
    std::set<std::vector<uint8_t>> seen;
    for (const char* name : names) {
        const std::string path = std::string("Assets\\Graphics\\Sprites\\GUI\\") + name + ".dds";
        SCOPED_TRACE(path);
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Load(path, &error)) << error;
        EXPECT_EQ(image.width, 64);
        EXPECT_EQ(image.height, 64);
        ASSERT_EQ(image.format, 29u);  // R8G8B8A8 sRGB
        const DdsImage::Surface s = image.GetSurface(0, 0);
        // 16384 bytes must be present, as the sampling and the copy below index the raw data
        // without further checks.
        ASSERT_GE(s.size, 64u * 64u * 4u);
        // Alpha is the fourth byte of a texel, so (32, 40) reads byte (40 * 64 + 32) * 4 + 3 =
        // 10371.
        const auto alpha = [&](int x, int y) { return s.data[(y * 64 + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(63, 63), 0);
        EXPECT_GT(alpha(32, 40), 200);
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 4 <= 64 * 64 * 4; i += 4)
            colours.insert(uint32_t(s.data[i]) | uint32_t(s.data[i + 1]) << 8 |
                           uint32_t(s.data[i + 2]) << 16);
        EXPECT_GT(colours.size(), 8u) << "a flat fill";
        seen.insert(std::vector<uint8_t>(s.data, s.data + 64 * 64 * 4));
    }
    // The set drops duplicates, so two identical icons would leave five entries.
    EXPECT_EQ(seen.size(), 6u);
}

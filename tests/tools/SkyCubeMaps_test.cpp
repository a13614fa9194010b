// The generated sky cube maps: every file the levels name exists beside the game and reads
// as a full-chain cube map whose faces are not blank.
#include <gtest/gtest.h>

#include "platform/DdsImage.h"

TEST(SkyCubeMaps, EveryLevelsSkyIsACubeMapWithMips)
{
    for (const char* path : {"Assets\\Graphics\\Cube Maps\\level01_skybox_Ruv.dds",
                             "Assets\\Graphics\\Cube Maps\\level02_skybox_RuvTest.dds",
                             "Assets\\Graphics\\Cube Maps\\level03_skybox_Ruv.dds",
                             "Assets\\Graphics\\Cube Maps\\level04_skybox_Ruv.dds",
                             "Assets\\Graphics\\Cube Maps\\level05_skybox_Ruv.dds"}) {
        SCOPED_TRACE(path);
        DdsImage image;
        std::string error;
        ASSERT_TRUE(image.Load(path, &error)) << error;
        EXPECT_TRUE(image.IsCube());
        EXPECT_EQ(image.format, 71u);  // BC1, viewed as sRGB when the game asks
        EXPECT_EQ(image.width, image.height);
        EXPECT_EQ(1 << (image.mipLevels - 1), image.width);
        for (int face = 0; face < 6; ++face) {
            const auto s = image.GetSurface(face, 0);
            ASSERT_NE(s.data, nullptr);
            // Each face has stars: some block has two different endpoint colours.
            bool varied = false;
            for (size_t b = 0; b + 8 <= s.size && !varied; b += 8)
                varied = s.data[b] != s.data[b + 2] || s.data[b + 1] != s.data[b + 3];
            EXPECT_TRUE(varied) << "face " << face;
        }
    }
}

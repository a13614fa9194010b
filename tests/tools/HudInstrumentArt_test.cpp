// The generated HUD instrument and marker art: every file the HUD elements file and the
// instruments name exists at the size the HUD draws it, as sRGB, and has the shape its
// use needs (marks clear around them, overlays clear in the middle, bar frames open where
// the fill shows through).
#include <gtest/gtest.h>

#include <string>

#include "platform/DdsImage.h"
#include "shell/XMLReader.h"

namespace {

struct Art {
    DdsImage image;
    DdsImage::Surface surface;
    int Alpha(int x, int y) const { return surface.data[(static_cast<size_t>(y) * image.width + x) * 4 + 3]; }
};

bool Load(const std::string& name, Art& art)
{
    std::string error;
    if (!art.image.Load("Assets\\Graphics\\Sprites\\GUI\\" + name, &error)) {
        ADD_FAILURE() << name << ": " << error;
        return false;
    }
    art.surface = art.image.GetSurface(0, 0);
    return true;
}

}  // namespace

TEST(HudInstrumentArt, EveryFileHasItsSizeAndIsSrgb)
{
    struct File {
        const char* name;
        int width, height;
    };
    const File files[] = {
        {"mission_arrow.dds", 64, 64},
        {"mission_frame_corner.dds", 128, 128},
        {"enemy_arrow.dds", 64, 64},
        {"enemy_marker.dds", 32, 64},
        {"missile_lock_corner.dds", 32, 32},
        {"crosshair.dds", 256, 256},
        {"hit_marker.dds", 256, 256},
        {"missile_warning.dds", 160, 48},
        {"out_of_bounds.dds", 508, 108},
        {"resource_bar_frame.dds", 264, 36},
        {"resource_bar_fill.dds", 240, 20},
        {"health_bar_frame.dds", 264, 36},
        {"health_bar_fill.dds", 240, 20},
        {"shield_bar_frame.dds", 264, 36},
        {"shield_bar_fill.dds", 240, 20},
        {"over_shield_fill.dds", 240, 20},
        {"screen_hit.dds", 512, 288},
        {"damaged_overlay.dds", 512, 288},
        {"playerShieldsFailingSolar01.dds", 512, 288},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        Art art;
        if (!Load(f.name, art)) continue;
        EXPECT_EQ(art.image.width, f.width);
        EXPECT_EQ(art.image.height, f.height);
        EXPECT_EQ(art.image.format, 29u);  // R8G8B8A8 sRGB
        ASSERT_GE(art.surface.size, static_cast<size_t>(f.width) * f.height * 4);
    }
}

TEST(HudInstrumentArt, TheHudElementsFileNamesOnlyGeneratedArt)
{
    XMLReader reader;
    reader.Open("Assets\\GUI\\HudElements.xml");
    ASSERT_TRUE(reader.HasCurrentElement());
    ASSERT_TRUE(reader.GoToFirstChild());
    int textures = 0;
    do {
        for (const char* attribute :
             {"sprite", "frame_sprite", "resources_sprite", "health_sprite", "shield_sprite",
              "over_shield_sprite", "screen_hit_sprite", "primary_sprite", "secondary_sprite"}) {
            const std::string path = reader.GetString(attribute);
            if (path.empty()) continue;
            SCOPED_TRACE(reader.GetElementName() + " " + attribute);
            const std::string prefix = "Assets\\Graphics\\Sprites\\GUI\\";
            ASSERT_EQ(path.rfind(prefix, 0), 0u);
            Art art;
            EXPECT_TRUE(Load(path.substr(prefix.size()), art));
            ++textures;
        }
    } while (reader.GoToNextSibling());
    EXPECT_EQ(textures, 19);
}

TEST(HudInstrumentArt, MarksAreClearAroundThemAndOverlaysInTheMiddle)
{
    // Marks: transparent corners (markers sit over the scene).
    for (const char* name : {"mission_arrow.dds", "enemy_arrow.dds", "crosshair.dds", "hit_marker.dds",
                             "mission_frame_corner.dds", "missile_lock_corner.dds"}) {
        SCOPED_TRACE(name);
        Art art;
        if (!Load(name, art)) continue;
        const int w = art.image.width, h = art.image.height;
        EXPECT_EQ(art.Alpha(0, h - 1), 0);
        EXPECT_EQ(art.Alpha(w - 1, h - 1), 0);
    }
    // A frame corner is the lower left corner of a frame: its arms leave the centre to the
    // right and upwards, nothing goes left or down.
    Art corner;
    ASSERT_TRUE(Load("mission_frame_corner.dds", corner));
    EXPECT_GT(corner.Alpha(100, 64), 200);
    EXPECT_GT(corner.Alpha(64, 28), 200);
    EXPECT_LT(corner.Alpha(30, 64), 40);
    EXPECT_LT(corner.Alpha(64, 100), 40);
    // Arrows point right: the tip is lit, the space beyond the back is not.
    Art arrow;
    ASSERT_TRUE(Load("enemy_arrow.dds", arrow));
    EXPECT_GT(arrow.Alpha(50, 32), 200);
    EXPECT_LT(arrow.Alpha(3, 32), 40);

    for (const char* name : {"screen_hit.dds", "damaged_overlay.dds", "playerShieldsFailingSolar01.dds"}) {
        SCOPED_TRACE(name);
        Art art;
        if (!Load(name, art)) continue;
        EXPECT_LT(art.Alpha(256, 144), 10) << "the middle of the view stays clear";
        EXPECT_GT(art.Alpha(2, 2), 120) << "the edges carry the colour";
    }

    // Bar frames are open over the fill so it shows whether drawn under or over them.
    for (const char* name : {"resource_bar_frame.dds", "health_bar_frame.dds", "shield_bar_frame.dds"}) {
        SCOPED_TRACE(name);
        Art art;
        if (!Load(name, art)) continue;
        EXPECT_EQ(art.Alpha(132, 18), 0);
        EXPECT_GT(art.Alpha(132, 5), 150) << "the rim round the window";
    }
}

// The generated HUD panel art: every texture the panel files and the HUD name exists at
// the size the panels draw it, as sRGB, and portraits and frames leave clear what they
// must (a portrait covers only the box's left square, a frame only the screen's edge).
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

bool Load(const std::string& path, Art& art)
{
    std::string error;
    if (!art.image.Load(path, &error)) {
        ADD_FAILURE() << path << ": " << error;
        return false;
    }
    art.surface = art.image.GetSurface(0, 0);
    return true;
}

void ExpectSize(const std::string& path, const Vector2& size)
{
    SCOPED_TRACE(path);
    Art art;
    if (!Load(path, art)) return;
    EXPECT_EQ(art.image.width, static_cast<int>(size.x));
    EXPECT_EQ(art.image.height, static_cast<int>(size.y));
    EXPECT_EQ(art.image.format, 29u);  // R8G8B8A8 sRGB
}

}  // namespace

TEST(HudArt, EveryPanelTextureIsGeneratedAtThePanelsSize)
{
    int textures = 0;
    for (const char* file : {"Assets\\GUI\\MissionsPanel.xml", "Assets\\GUI\\UpgradesPanel.xml",
                             "Assets\\GUI\\DialogueBox.xml"}) {
        XMLReader reader;
        reader.Open(file);
        ASSERT_TRUE(reader.HasCurrentElement()) << file;
        const Vector2 size = reader.GetVector2("sprite_dimensions");
        ExpectSize(reader.GetString("sprite"), size);
        ++textures;
        // The portraits are sized like the box.
        if (reader.GoToNextSibling("DialogueImages") && reader.GoToChild("Image")) {
            do {
                ExpectSize(reader.GetString("sprite"), size);
                ++textures;
            } while (reader.GoToNextSameName());
        }
    }
    EXPECT_EQ(textures, 6);
    for (const char* frame : {"left_frame.dds", "right_frame.dds"})
        ExpectSize(std::string("Assets\\Graphics\\Sprites\\GUI\\") + frame, Vector2(548.0f, 288.0f));
    ExpectSize("Assets\\Graphics\\Sprites\\GUI\\checkpoint_sprite.dds", Vector2(108.0f, 108.0f));
}

TEST(HudArt, PortraitsFramesAndTheSignLeaveTheirSurroundingsClear)
{
    Art pilot;
    ASSERT_TRUE(Load("Assets\\Graphics\\Sprites\\GUI\\portrait_pilot.dds", pilot));
    EXPECT_GT(pilot.Alpha(94, 90), 200) << "the face";
    EXPECT_EQ(pilot.Alpha(400, 90), 0) << "the text side of the box";

    // The left frame hugs the lower left: its bottom left corner region is lit, its top
    // right (towards the screen centre) is clear; the right frame mirrors it.
    Art left, right;
    ASSERT_TRUE(Load("Assets\\Graphics\\Sprites\\GUI\\left_frame.dds", left));
    ASSERT_TRUE(Load("Assets\\Graphics\\Sprites\\GUI\\right_frame.dds", right));
    EXPECT_GT(left.Alpha(20, 150), 150);
    EXPECT_EQ(left.Alpha(400, 60), 0);
    EXPECT_GT(right.Alpha(547 - 20, 150), 150);
    EXPECT_EQ(right.Alpha(547 - 400, 60), 0);

    Art sign;
    ASSERT_TRUE(Load("Assets\\Graphics\\Sprites\\GUI\\checkpoint_sprite.dds", sign));
    EXPECT_EQ(sign.Alpha(0, 0), 0);
    EXPECT_GT(sign.Alpha(54, 14), 200) << "the ring";
}

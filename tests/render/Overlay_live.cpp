// The overlay on llvmpipe: a sprite and text lines drawn into the back buffer and read
// back where they belong (sprite centred on its pixel position at its pixel size, centred
// text centred on x, several lines stacked downwards from y).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/FontFactory.h"
#include "platform/text/TextFlags.h"
#include "render/EffectManager.h"
#include "render/FontManager.h"
#include "render/OverlayServices.h"
#include "render/Sprite.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "support/DdsFixture.h"
#include "support/GlTestContext.h"

namespace {

constexpr int kW = 320, kH = 180;

struct Box {
    int left = kW, top = kH, right = -1, bottom = -1;  // inclusive ink bounds
    long sumX = 0, count = 0;
    bool Empty() const { return count == 0; }
    float CentreX() const { return count ? float(sumX) / float(count) : -1.0f; }
};

}  // namespace

class OverlayLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = context.Device();
        ASSERT_NE(device, nullptr);
        gpu::SetDevice(device);
        clientSize.width = kW;
        clientSize.height = kH;
        effects = std::make_unique<EffectManager>();
        textures = std::make_unique<TextureManager>(device);
        Overlay() = {};
        Overlay().effects = effects.get();
        Overlay().textures = textures.get();
        Overlay().sprites = &batch;
        Overlay().texts = &texts;
        fonts = std::make_unique<FontManager>();
        dir = std::filesystem::temp_directory_path() / ("overlay_live_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        fonts.reset();
        Overlay() = {};
        textures.reset();
        effects.reset();
        gpu::SetDevice(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Clears to black, draws the queued overlay and reads the frame back.
    void Render()
    {
        const gpu::TargetView view{device->GetBackBuffer(), 0, 0};
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, float(kW), float(kH), 0, 1});
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(view, black);
        DrawOverlayLayers(&batch, &texts);
        ASSERT_TRUE(device->ReadTexture(device->GetBackBuffer(), 0, 0, pixels));
        batch.Clear();
        texts.Clear();
    }
    // Pixels whose channel c is above 128 within the rows [y0, y1).
    Box Ink(int channel, int y0 = 0, int y1 = kH) const
    {
        Box b;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kW; ++x)
                if (pixels[size_t(y * kW + x) * 4 + channel] > 128) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                    b.sumX += x;
                    ++b.count;
                }
        return b;
    }

    // A 16 x 16 texture, top row first, whose four 8 x 8 quadrants are red (top left),
    // green (top right), blue (bottom left) and white (bottom right).
    std::string WriteCornerTexture()
    {
        ddsfixture::Header header = ddsfixture::Dx10(28);
        header.width = header.height = 16;
        std::vector<uint8_t> file = ddsfixture::Make(header);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int q = (y < 8 ? 0 : 2) + (x < 8 ? 0 : 1);
                const uint8_t colours[4][4] = {
                    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
                file.insert(file.end(), colours[q], colours[q] + 4);
            }
        const std::string path = (dir / "corners.dds").string();
        EXPECT_TRUE(ddsfixture::WriteFile(path, file));
        return path;
    }
    // The colour at (x, y) as one of the quadrant names: 'R', 'G', 'B', 'W', or '?'.
    char ColourAt(int x, int y) const
    {
        const uint8_t* p = &pixels[size_t(y * kW + x) * 4];
        const bool r = p[0] > 200, g = p[1] > 200, b = p[2] > 200;
        if (r && g && b) return 'W';
        if (r && !g && !b) return 'R';
        if (!r && g && !b) return 'G';
        if (!r && !g && b) return 'B';
        return '?';
    }

    GlTestContext context{kW, kH};
    gpu::Device* device = nullptr;
    std::unique_ptr<EffectManager> effects;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<FontManager> fonts;
    SpriteBatch batch;
    TextList texts;
    std::filesystem::path dir;
    std::vector<uint8_t> pixels;
};

TEST_F(OverlayLive, ASpriteCoversItsPixelsAroundItsPosition)
{
    ddsfixture::Header header = ddsfixture::Dx10(28);
    header.width = header.height = 16;
    std::vector<uint8_t> file = ddsfixture::Make(header);
    for (int i = 0; i < 16 * 16; ++i) file.insert(file.end(), {255, 0, 0, 255});
    const std::string path = (dir / "red.dds").string();
    ASSERT_TRUE(ddsfixture::WriteFile(path, file));

    Sprite sprite;
    sprite.Initialize();
    ASSERT_NE(sprite.effect, nullptr);
    sprite.texture = textures->Get(path, true);
    ASSERT_NE(sprite.texture, nullptr);
    sprite.SetSize(Vector2(64, 32));
    sprite.SetPixelPosition(Vector2(100, 60));
    batch.Add(&sprite);
    Render();
    const Box red = Ink(0);
    ASSERT_FALSE(red.Empty());
    EXPECT_NEAR(red.left, 68, 1);
    EXPECT_NEAR(red.right, 131, 1);
    EXPECT_NEAR(red.top, 44, 1);
    EXPECT_NEAR(red.bottom, 75, 1);

    // Half transparent: the alpha of the moment it was added.
    sprite.alpha = 0.5f;
    batch.Add(&sprite);
    sprite.alpha = 1.0f;
    Render();
    const uint8_t r = pixels[size_t(60 * kW + 100) * 4];
    EXPECT_GT(r, 150);  // 0.5 in linear light is about 188 in sRGB
    EXPECT_LT(r, 220);
}

TEST_F(OverlayLive, ATexturedSpriteShowsItsImageUprightAndTurnsWithItsRotation)
{
    Sprite sprite;
    sprite.Initialize();
    sprite.texture = textures->Get(WriteCornerTexture(), true);
    ASSERT_NE(sprite.texture, nullptr);
    sprite.SetSize(Vector2(64, 64));
    sprite.SetPixelPosition(Vector2(160, 90));

    // Sampled a quarter of the sprite in from its centre, towards each screen corner:
    // top left, top right, bottom left, bottom right. A rotation is counter-clockwise.
    struct Case {
        float angle;
        const char* corners;
    } cases[] = {
        {0.0f, "RGBW"},
        {3.1415927f / 2.0f, "GWRB"},
        {3.1415927f, "WBGR"},
    };
    for (const Case& c : cases) {
        sprite.SetRotation(c.angle);
        batch.Add(&sprite);
        Render();
        const char seen[5] = {ColourAt(144, 74), ColourAt(176, 74), ColourAt(144, 106), ColourAt(176, 106),
                              0};
        EXPECT_STREQ(seen, c.corners) << "angle " << c.angle;
    }
}

TEST_F(OverlayLive, ABarIsFilledFromItsLeftEdgeToItsFraction)
{
    ddsfixture::Header header = ddsfixture::Dx10(28);
    header.width = header.height = 4;
    std::vector<uint8_t> file = ddsfixture::Make(header);
    for (int i = 0; i < 16; ++i) file.insert(file.end(), {0, 255, 0, 255});
    const std::string path = (dir / "green.dds").string();
    ASSERT_TRUE(ddsfixture::WriteFile(path, file));

    Sprite bar;
    bar.Initialize();
    bar.texture = textures->Get(path, true);
    ASSERT_NE(bar.texture, nullptr);
    bar.SetSize(Vector2(200, 20));  // x 60 to 259, y 80 to 99
    bar.SetPixelPosition(Vector2(160, 90));
    bar.isBar = true;
    bar.SetAlphaBoundaries(bar.alphaBoundariesInPixels);  // the default: no fading end

    struct Case {
        float filled;
        int right;  // last lit column; -1 when nothing is lit
    } cases[] = {{0.25f, 109}, {0.5f, 159}, {0.9f, 239}, {1.0f, 259}, {0.0f, -1}};
    for (const Case& c : cases) {
        bar.percentageFilled = c.filled;
        batch.Add(&bar);
        Render();
        const Box lit = Ink(1);
        if (c.right < 0) {
            EXPECT_TRUE(lit.Empty()) << c.filled;
            continue;
        }
        ASSERT_FALSE(lit.Empty()) << c.filled;
        EXPECT_NEAR(lit.left, 60, 1) << c.filled;
        EXPECT_NEAR(lit.right, c.right, 1) << c.filled;
        EXPECT_NEAR(lit.top, 80, 1) << c.filled;
        EXPECT_NEAR(lit.bottom, 99, 1) << c.filled;
    }

    // The same sprite, no longer a bar, is drawn whole with the plain technique.
    bar.isBar = false;
    bar.percentageFilled = 0.25f;
    batch.Add(&bar);
    Render();
    EXPECT_NEAR(Ink(1).right, 259, 1);
}

TEST_F(OverlayLive, TextSitsBelowItsAnchorCentredTextIsCentredAndLinesStack)
{
    TextItem item;
    item.font = fonts->GetFont("Arial");
    item.size = 24;
    item.SetColour(Vector4(0, 255, 0, 255));

    item.SetText("Loading");
    item.SetPosition(Vector2(40, 20));
    texts.Add(&item);
    Render();
    Box plain = Ink(1);
    ASSERT_FALSE(plain.Empty());
    EXPECT_GE(plain.left, 40);
    EXPECT_LE(plain.left, 44);
    EXPECT_GE(plain.top, 20);
    EXPECT_LE(plain.top, 30);

    // Centred on x = 160; the flags are those the item had when it was added.
    item.flags = text::kAlignCenter;
    item.SetPosition(Vector2(160, 60));
    texts.Add(&item);
    TextItem other = item;
    other.flags = 0;
    other.SetText("");
    texts.Add(&other);  // a later item with other flags does not change the first one
    Render();
    const Box centred = Ink(1);
    ASSERT_FALSE(centred.Empty());
    EXPECT_NEAR((centred.left + centred.right) / 2.0f, 160.0f, 3.0f);

    // Two lines: the second starts a line height below the first.
    item.flags = 0;
    item.SetText("H\nH");
    item.SetPosition(Vector2(20, 20));
    texts.Add(&item);
    Render();
    const Box both = Ink(1);
    ASSERT_FALSE(both.Empty());
    const Box first = Ink(1, 0, (both.top + both.bottom) / 2);
    const Box second = Ink(1, (both.top + both.bottom) / 2, kH);
    ASSERT_FALSE(first.Empty());
    ASSERT_FALSE(second.Empty());
    const text::TextLayoutResult layout = item.font->Measure("H", 24, 0, 0, 0);
    EXPECT_NEAR(second.top - first.top, layout.bottom - layout.top, 1.5f);
    EXPECT_NEAR(second.left, first.left, 1);

    // Centred lines of different widths: each line is centred on x on its own, and the
    // second still stands a line height below the first.
    item.flags = text::kAlignCenter;
    item.SetText("WWWWWW\nii");
    item.SetPosition(Vector2(160, 30));
    texts.Add(&item);
    Render();
    const Box block = Ink(1);
    ASSERT_FALSE(block.Empty());
    const int split = (block.top + block.bottom) / 2;
    const Box wide = Ink(1, 0, split);
    const Box narrow = Ink(1, split, kH);
    ASSERT_FALSE(wide.Empty());
    ASSERT_FALSE(narrow.Empty());
    EXPECT_GT(wide.right - wide.left, 3 * (narrow.right - narrow.left));
    EXPECT_NEAR((wide.left + wide.right) / 2.0f, 160.0f, 3.0f);
    EXPECT_NEAR((narrow.left + narrow.right) / 2.0f, 160.0f, 3.0f);
    EXPECT_GE(wide.top, 30);
    EXPECT_GT(narrow.top, wide.bottom);
    EXPECT_NEAR(narrow.bottom - wide.bottom, layout.bottom - layout.top, 2.0f);
}

TEST_F(OverlayLive, EveryEntryIsDrawnInItsOwnFontAndOnlyInTheFrameItWasAdded)
{
    TextItem item;
    item.size = 24;
    item.SetColour(Vector4(0, 255, 0, 255));
    item.SetText("iiii");

    // The same item added twice, moved in between, with another font the second time:
    // two texts, the monospaced one wider than the proportional one.
    item.font = fonts->GetFont("Arial");
    item.SetPosition(Vector2(20, 20));
    texts.Add(&item);
    item.font = fonts->GetFont("Consolas");
    item.SetPosition(Vector2(20, 100));
    texts.Add(&item);
    Render();
    const Box sans = Ink(1, 0, 90);
    const Box mono = Ink(1, 90, kH);
    ASSERT_FALSE(sans.Empty());
    ASSERT_FALSE(mono.Empty());
    EXPECT_GT(mono.right - mono.left, sans.right - sans.left + 4);

    // Nothing added in the next frame: nothing drawn.
    Render();
    EXPECT_TRUE(Ink(1).Empty());
}

TEST_F(OverlayLive, FontsByNameAreMadeOnceAndNeverNull)
{
    text::Font* a = fonts->GetFont("Consolas");
    EXPECT_EQ(fonts->GetFont("Consolas"), a);
    EXPECT_NE(fonts->GetFont("consolas"), a);
    text::Font* unknown = fonts->GetFont("No Such Face");
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(unknown->GetFace(), nullptr);
    EXPECT_EQ(fonts->GetFontCount(), 3);
}

// A screen drawn over another covers the lower screen's texts with its sprites; on one
// screen the texts stay on top of the sprites.
TEST_F(OverlayLive, TheUpperScreensSpritesCoverTheTextsOfTheScreenBelow)
{
    ddsfixture::Header header = ddsfixture::Dx10(28);
    header.width = header.height = 4;
    std::vector<uint8_t> file = ddsfixture::Make(header);
    for (int i = 0; i < 16; ++i) file.insert(file.end(), {255, 0, 0, 255});
    const std::string path = (dir / "red.dds").string();
    ASSERT_TRUE(ddsfixture::WriteFile(path, file));
    Sprite menu;
    menu.Initialize();
    menu.texture = textures->Get(path, true);
    ASSERT_NE(menu.texture, nullptr);
    menu.SetSize(Vector2(200, 100));  // x 60 to 259, y 40 to 139
    menu.SetPixelPosition(Vector2(160, 90));

    TextItem hud;
    hud.font = fonts->GetFont("Arial");
    hud.size = 24;
    hud.SetColour(Vector4(0, 255, 0, 255));
    hud.SetText("Distance");
    hud.SetPosition(Vector2(100, 70));

    struct Case {
        const char* name;
        bool menuOnTop;
        bool textSeen;
    } cases[] = {{"one screen", false, true}, {"a menu over the HUD", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts.Add(&hud);
        if (c.menuOnTop) {
            batch.StartUpperLayer();
            texts.StartUpperLayer();
        }
        batch.Add(&menu);
        Render();
        EXPECT_EQ(Ink(1).Empty(), !c.textSeen);
        EXPECT_FALSE(Ink(0).Empty()) << "the menu was not drawn";
        // The lists start the next frame as one layer again.
        EXPECT_EQ(batch.upperLayerStart, 0);
        EXPECT_EQ(texts.upperLayerStart, 0);
    }
}

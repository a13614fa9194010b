// HUD instruments on llvmpipe with the game's HUD elements file and art: a bar's fill ends
// where its fraction says, and a lock frame's four corners stand around their target with
// their arms turned towards it.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/EnemyMissileFrame.h"
#include "flow/HealthBar.h"
#include "flow/PlayerGauges.h"
#include "render/EffectManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"
#include "support/GlTestContext.h"

namespace {
constexpr int kW = 640, kH = 360;
}  // namespace

class HudInstrumentsLive : public ::testing::Test {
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
        reader.Open("Assets\\GUI\\HudElements.xml");
        ASSERT_TRUE(reader.HasCurrentElement());
    }
    void TearDown() override
    {
        Overlay() = {};
        textures.reset();
        effects.reset();
        gpu::SetDevice(nullptr);
    }

    void Render()
    {
        const gpu::TargetView view{device->GetBackBuffer(), 0, 0};
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, float(kW), float(kH), 0, 1});
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(view, black);
        batch.RenderAll();
        ASSERT_TRUE(device->ReadTexture(device->GetBackBuffer(), 0, 0, pixels));
        batch.Clear();
        texts.Clear();
    }
    const uint8_t* At(int x, int y) const { return &pixels[size_t(y * kW + x) * 4]; }
    bool Lit(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return std::max({p[0], p[1], p[2]}) > 60;
    }
    // The rightmost lit pixel of the row within [x0, x1], -1 for none.
    int RightmostLit(int y, int x0, int x1) const
    {
        int right = -1;
        for (int x = x0; x <= x1; ++x)
            if (Lit(x, y)) right = x;
        return right;
    }
    // Any lit pixel in the box with corners (x0, y0) and (x1, y1), in either order.
    bool AnyLit(int x0, int y0, int x1, int y1) const
    {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                if (Lit(x, y)) return true;
        return false;
    }

    GlTestContext context{kW, kH};
    gpu::Device* device = nullptr;
    std::unique_ptr<EffectManager> effects;
    std::unique_ptr<TextureManager> textures;
    SpriteBatch batch;
    TextList texts;
    XMLReader reader;
    std::vector<uint8_t> pixels;
};

TEST_F(HudInstrumentsLive, TheHealthFillEndsWhereItsFractionSays)
{
    PlayerGauges player;
    player.health = player.maxHealth = 100.0f;
    HealthBar bar;
    bar.Load(reader, player);
    ASSERT_TRUE(bar.IsLoaded());
    // The fill is 240 pixels wide around x = 170 on the row y = 360 - 70.
    const int y = 290, left = 50;
    struct Case {
        float health;
        int end;
    };
    for (const Case& c : {Case{100, left + 240}, Case{50, left + 120}, Case{25, left + 60}}) {
        SCOPED_TRACE(c.health);
        player.health = c.health;
        bar.Update(0.0f, player);
        bar.Render();
        Render();
        // Inside the frame's rim; the fill's last pixels fade out over 12 pixels.
        const int end = RightmostLit(y, left + 3, left + 236);
        EXPECT_LE(end, c.end);
        EXPECT_GE(end, std::min(c.end, left + 236) - 14);
        EXPECT_TRUE(Lit(left + 10, y));
    }
}

TEST_F(HudInstrumentsLive, LockFrameCornersPointTowardsTheirTarget)
{
    ASSERT_TRUE(reader.GoToChild("EnemyMissileFrame"));
    EnemyMissileFrame frame;
    frame.Load(reader);
    frame.AddTarget({0.0f, 0.0f, 2, 0.1f});
    frame.Render();
    Render();
    // The corners stand 0.12 screen units from the centre: 0.12 * 0.5625 * 320 = 21.6
    // pixels across, 0.12 * 180 = 21.6 pixels up and down.
    const int cx = kW / 2, cy = kH / 2, d = 22;
    EXPECT_FALSE(AnyLit(cx - 6, cy - 6, cx + 6, cy + 6)) << "the target itself stays clear";
    struct Corner {
        int x, y;    // the corner's point in pixels
        int ax, ay;  // the direction of its arms, towards the target
    };
    for (const Corner& c : {Corner{cx - d, cy + d, 1, -1}, Corner{cx + d, cy + d, -1, -1},
                            Corner{cx + d, cy - d, -1, 1}, Corner{cx - d, cy - d, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_TRUE(AnyLit(c.x + c.ax * 3, c.y - 1, c.x + c.ax * 5, c.y + 1))
            << "the level arm points inwards";
        EXPECT_TRUE(AnyLit(c.x - 1, c.y + c.ay * 3, c.x + 1, c.y + c.ay * 5))
            << "the upright arm points inwards";
        EXPECT_FALSE(AnyLit(c.x - c.ax * 5, c.y - c.ay * 5, c.x - c.ax * 4, c.y - c.ay * 4))
            << "nothing on the outer side";
    }
}

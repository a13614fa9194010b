// The HUD drawn over a frame on llvmpipe with the game's own HUD settings and art: a
// mission shown, a dialogue line, an upgrade text and a checkpoint, read back and written
// as a PNG into the build folder; the panels, frames and the checkpoint sign are where the
// settings put them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "flow/GUI.h"
#include "level/DialogueLine.h"
#include "level/Mission.h"
#include "objects/Player.h"
#include "objects/ShipStat.h"
#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "support/GlTestContext.h"
#include "support/PngFile.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour Mean(const std::vector<uint8_t>& p, int x0, int y0, int x1, int y1)
{
    Colour c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* q = &p[(static_cast<size_t>(y) * kW + x) * 4];
            c.r += q[0];
            c.g += q[1];
            c.b += q[2];
        }
    const double n = static_cast<double>((x1 - x0) * (y1 - y0));
    return {c.r / n, c.g / n, c.b / n};
}

}  // namespace

TEST(GuiLive, TheHudIsDrawnOverTheFrameWhereItsSettingsPlaceIt)
{
    GlTestContext context(kW, kH);
    gpu::GlDevice* device = context.Device();
    ASSERT_NE(device, nullptr);
    gpu::SetDevice(device);
    clientSize.width = kW;
    clientSize.height = kH;
    // The hub's fonts draw on the device current when it is made.
    MessageHub::Create();
    auto effects = std::make_unique<EffectManager>();
    auto textures = std::make_unique<TextureManager>(device);
    SpriteBatch batch;
    TextList texts;
    Overlay() = {};
    Overlay().effects = effects.get();
    Overlay().textures = textures.get();
    Overlay().sprites = &batch;
    Overlay().texts = &texts;

    std::vector<uint8_t> pixels;
    Vector2 box, upgrades, missions;
    {
        Model model;
        PlayerServices services;
        services.clientSize = &clientSize;
        Player player(&model, services);
        player.SetMaxHealth(100.0f);
        player.SetHealth(80.0f);
        auto* shield = new ShipStat();
        shield->max = 100.0f;
        shield->current = 60.0f;
        player.SetShield(shield);
        Camera camera;
        camera.SetPerspective(1.5f, kW, kH);

        GUI gui;
        gui.Init(&player, &camera);
        gui.Reset();
        Mission mission;
        mission.name = "Clear the relay";
        Objective fly, group;
        fly.name = "Fly to the relay";
        fly.done = true;
        group.name = "Raiders: ";
        group.type = OBJECTIVE_DESTROY_ALL;
        group.needed = 4;
        group.kills = 1;
        mission.objectives.Add(fly);
        mission.objectives.Add(group);
        gui.ShowMission(&mission);
        DialogueLine line;
        line.text = "Relay in sight. Watch your shields.";
        line.image = NameToId("Pilot");
        gui.SetDialogueLine(&line);
        gui.AddUpgradeText("Shield capacity +10");
        gui.Notify(Message(MSG_CHECKPOINT, 0));
        for (int i = 0; i < 90; ++i) gui.Update(1.0f / 60.0f);

        const gpu::TargetView view{device->GetBackBuffer(), 0, 0};
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, float(kW), float(kH), 0, 1});
        const float space[4] = {0.01f, 0.01f, 0.03f, 1};
        device->ClearColour(view, space);
        batch.Clear();
        texts.Clear();
        gui.Render();
        batch.RenderAll();
        texts.DrawAll();
        batch.Clear();
        texts.Clear();
        ASSERT_TRUE(device->ReadTexture(device->GetBackBuffer(), 0, 0, pixels));
        box = gui.GetDialogueBox().position;
        upgrades = gui.GetUpgradesPanel().position;
        missions = gui.GetMissionsPanel().position;
    }
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4));
    const std::filesystem::path dir = std::filesystem::path(STARWAKE_BIN_DIR) / "Screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "hud_frame.png").string();
    ASSERT_TRUE(pngfile::Write(path, kW, kH, pixels));
    std::printf("HUD frame: %s\n", path.c_str());

    // The panels rest shown: the dialogue box at the bottom centre, the upgrades panel
    // above the right frame, the missions panel in the top left.
    EXPECT_NEAR(box.y, kH - 130.0f, 1.0f);
    EXPECT_NEAR(upgrades.y, kH - 340.0f, 1.0f);
    EXPECT_NEAR(missions.x, 200.0f, 1.0f);
    const auto bluish = [](const Colour& c) { return c.b > 25.0 && c.b > c.r; };
    // Each panel's glass shows over the frame, brighter than the open space in the middle
    // (which the fading screen-hit overlay of the shield still tints).
    const Colour open = Mean(pixels, 500, 250, 600, 320);
    const Colour missionsGlass = Mean(pixels, 60, 110, 340, 170);
    const Colour boxGlass =
        Mean(pixels, 560, static_cast<int>(box.y) + 10, 800, static_cast<int>(box.y) + 40);
    EXPECT_TRUE(bluish(missionsGlass));
    EXPECT_TRUE(bluish(boxGlass));
    EXPECT_GT(missionsGlass.b, open.b + 10.0);
    EXPECT_GT(boxGlass.b, open.b + 10.0);
    // The checkpoint sign's bright ring in the top right.
    const Colour sign = Mean(pixels, kW - 110, 30, kW - 30, 110);
    EXPECT_GT(sign.r + sign.g + sign.b, 150.0);
    // The left frame's cyan bracket runs up the lower left edge.
    const Colour frame = Mean(pixels, 0, kH - 260, 30, kH - 60);
    EXPECT_GT(frame.b, frame.r);
    EXPECT_GT(frame.b, 30.0);

    Overlay() = {};
    textures.reset();
    effects.reset();
    gpu::SetDevice(nullptr);
}

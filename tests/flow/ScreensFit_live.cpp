// Every screen of the real game at the shipped 1280 x 720 and at 1920 x 1080, on llvmpipe:
// main menu, options, cutscene, the HUD in flight, pause, help and the death screen. Each
// frame's queued sprites must lie inside the client area, and each screen is written as a
// PNG (build/bin/Screenshots/<screen>_<width>x<height>.png) for people to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/Game.h"
#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "level/LevelFileIO.h"
#include "level/SaveHandler.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/SpriteInstance.h"
#include "render/Texture.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/Setup.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"
#include "support/LiveGame.h"
#include "support/PngFile.h"
#include "support/ScriptedHands.h"

namespace {

namespace fs = std::filesystem;

struct Rect {
    float left, top, right, bottom;
};

// A queued sprite's rectangle in client pixels: its quad (scaled about its centre) moved by
// its world translation, through the overlay's aspect (height / width) on x.
Rect PixelRect(const SpriteInstance& s, float w, float h)
{
    const float aspect = h / w;
    const float x0 = s.world(3, 0) + s.minimumCorner.x * s.scale;
    const float x1 = s.world(3, 0) + (s.minimumCorner.x + s.size.x) * s.scale;
    const float y0 = s.world(3, 1) + s.minimumCorner.y * s.scale;
    const float y1 = s.world(3, 1) + (s.minimumCorner.y + s.size.y) * s.scale;
    return Rect{w / 2 + x0 * aspect * w / 2, h / 2 - y1 * h / 2, w / 2 + x1 * aspect * w / 2,
                h / 2 - y0 * h / 2};
}

class ScreensFitLive : public ::testing::TestWithParam<std::pair<int, int>>, protected LiveGame {
protected:
    void SetUp() override
    {
        CreateTimers();
        std::string why;
        ASSERT_TRUE(Start(why, GetParam().first, GetParam().second)) << why;
        MakeScratchSaves("screens");
        script.cursor = Vector2(clientSize.width * 0.5f, clientSize.height * 0.5f);
    }
    void TearDown() override
    {
        Stop();
        DestroyTimers();
    }

    void Frame()
    {
        PrepareInput(keys, engine->GetInput(), script);
        ASSERT_TRUE(app->Update());
        queued.clear();
        if (Overlay().sprites)
            for (int i = 0; i < Overlay().sprites->instances.count; ++i)
                queued.push_back(Overlay().sprites->instances[i]);
        engine->RenderFrame();
        engine->GetDevice()->ReadTexture(engine->GetDevice()->GetBackBuffer(), 0, 0, pixels);
        engine->Present();
        script.released.clear();
        script.clicked = false;
    }
    void Send(int type) { MessageHub::Get()->Send(Message(type)); }
    void Press(int key)
    {
        keys.SetKey(key, true);
        Frame();
        keys.SetKey(key, false);
        Frame();
    }

    // The screen on top now: a few frames, then its sprites are checked and it is saved. A
    // cutscene draws its own layers (which may glide in from beyond the frame), not sprites.
    void Check(const char* screen, int frames = 3, bool drawsSprites = true)
    {
        for (int i = 0; i < frames; ++i) Frame();
        const float w = static_cast<float>(clientSize.width), h = static_cast<float>(clientSize.height);
        const std::string at = std::string(screen) + " at " + std::to_string(clientSize.width) + "x" +
                               std::to_string(clientSize.height);
        EXPECT_EQ(!queued.empty(), drawsSprites) << at;
        int lit = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            lit += pixels[i] > 24 || pixels[i + 1] > 24 || pixels[i + 2] > 24;
        EXPECT_GT(lit, clientSize.width * clientSize.height / 20) << at << ": the picture is nearly black";
        for (size_t i = 0; i < queued.size(); ++i) {
            const Rect r = PixelRect(queued[i], w, h);
            const std::string what = at + ", " + (queued[i].texture ? queued[i].texture->name : "?");
            // Half a pixel for rounding; the textures are the game's own.
            EXPECT_GE(r.left, -0.5f) << what;
            EXPECT_GE(r.top, -0.5f) << what;
            EXPECT_LE(r.right, w + 0.5f) << what;
            EXPECT_LE(r.bottom, h + 0.5f) << what;
        }
        const fs::path dir = fs::path(STARWAKE_BIN_DIR) / "Screenshots";
        fs::create_directories(dir);
        const std::string path = (dir / (std::string(screen) + "_" + std::to_string(clientSize.width) + "x" +
                                         std::to_string(clientSize.height) + ".png"))
                                     .string();
        ASSERT_TRUE(pngfile::Write(path, clientSize.width, clientSize.height, pixels)) << path;
        std::printf("%s: %s\n", at.c_str(), path.c_str());
    }
    State* Top() { return app->game.Top(); }
    State* StateAt(int index) { return app->game.states[index]; }

    std::vector<uint8_t> pixels;
    std::vector<SpriteInstance> queued;
};

}  // namespace

TEST_P(ScreensFitLive, EveryScreenLiesInsideTheWindow)
{
    ASSERT_TRUE(app->Init());
    UseScratchSaves();
    ASSERT_EQ(Top(), StateAt(Game::MAIN_MENU));
    Check("MainMenu");

    Send(MSG_PUSH_OPTIONS);
    ASSERT_EQ(Top(), StateAt(Game::OPTIONS_STATE));
    Check("Options");
    Send(MSG_POP_STATE);

    // A new game plays the opening cutscene.
    Send(MSG_NEW_GAME);
    ASSERT_EQ(Top(), StateAt(Game::CUTSCENE_STATE));
    Check("Cutscene", 20, false);
    Press(KEY_SPACE);
    Press(KEY_ENTER);
    for (int i = 0; i < 3 && Top() != app->game.gameState; ++i) Frame();
    ASSERT_EQ(Top(), app->game.gameState) << "the cutscene was not skipped";
    Check("Hud", 30);

    Send(MSG_PAUSE);
    ASSERT_EQ(Top(), StateAt(Game::PAUSE_MENU));
    Check("Pause");
    Send(MSG_PUSH_HELP);
    ASSERT_EQ(Top(), StateAt(Game::HELP_STATE));
    Check("Help");
    Send(MSG_POP_STATE);
    Send(MSG_POP_STATE);
    ASSERT_EQ(Top(), app->game.gameState);

    Send(MSG_PLAYER_DIED);
    ASSERT_EQ(Top(), StateAt(Game::DEATH_STATE));
    Check("Death");
    // Exit: the level is rebuilt, then left for the main menu (saving into the copy).
    Send(MSG_POP_STATE);
    Send(MSG_POP_STATE);
    Frame();
    EXPECT_EQ(Top(), StateAt(Game::MAIN_MENU));
}

INSTANTIATE_TEST_SUITE_P(ShippedAndFullHd, ScreensFitLive,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// The start-up and the menus in process over the real engine (SDL's offscreen driver on
// llvmpipe, OpenAL's null driver), the player's hands scripted on the engine's input:
// the main menu draws its title screen, buttons, arrow and cursor; Options raises the
// "Music" group's volume (read back from the sound layer); help and credits draw; Exit
// ends the game; a splash logo shows with its label. Every screen is written as a PNG into
// Screenshots/ beside the game. One test: the engine and the hub are made once a process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/MainMenu.h"
#include "flow/OptionsState.h"
#include "flow/ScreenServices.h"
#include "platform/sound/SoundDevice.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/Setup.h"
#include "shell/SoundEngine.h"
#include "shell/TimerManager.h"
#include "support/LiveGame.h"
#include "support/PngFile.h"
#include "support/ScriptedHands.h"

namespace {

using Pixels = std::vector<uint8_t>;

class AppLive : public ::testing::Test, protected LiveGame {
protected:
    void SetUp() override
    {
        CreateTimers();
        std::string why;
        ASSERT_TRUE(Start(why)) << why;
    }
    void TearDown() override
    {
        Stop();
        DestroyTimers();
    }

    // One frame of the game as the entry point runs it; the drawn frame is read back.
    bool Frame()
    {
        PrepareInput(keys, engine->GetInput(), script);
        const bool result = app->Update();
        engine->RenderFrame();
        engine->GetDevice()->ReadTexture(engine->GetDevice()->GetBackBuffer(), 0, 0, last);
        engine->Present();
        script.released.clear();
        script.clicked = false;
        return result;
    }
    bool Release(int key)
    {
        script.released = {key};
        return Frame();
    }
    void Save(const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(STARWAKE_BIN_DIR) / "Screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        ASSERT_TRUE(pngfile::Write(path, clientSize.width, clientSize.height, last)) << path;
        std::printf("%s: %s\n", name.c_str(), path.c_str());
    }
    // Mean of red, green and blue over the square of half-side r around (x, y).
    double Mean(const Pixels& p, int x, int y, int r) const
    {
        double sum = 0;
        int n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx) {
                if (xx < 0 || yy < 0 || xx >= clientSize.width || yy >= clientSize.height) continue;
                const size_t i = (static_cast<size_t>(yy) * clientSize.width + xx) * 4;
                sum += (p[i] + p[i + 1] + p[i + 2]) / 3.0;
                ++n;
            }
        return n ? sum / n : 0.0;
    }
    // How much the square around (x, y) differs between two frames.
    double Difference(const Pixels& a, const Pixels& b, int x, int y, int r) const
    {
        double sum = 0;
        int n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx) {
                const size_t i = (static_cast<size_t>(yy) * clientSize.width + xx) * 4;
                for (int c = 0; c < 3; ++c) sum += std::abs(int(a[i + c]) - int(b[i + c]));
                ++n;
            }
        return sum / n / 3.0;
    }
    State* Top() { return app->game.Top(); }

    Pixels last;
};

}  // namespace

TEST_F(AppLive, SplashMenusAndOptionsDrawAndTheMusicGroupsVolumeChanges)
{
    ASSERT_TRUE(app->Init());
    ASSERT_EQ(Top(), app->game.states[Game::MAIN_MENU]);
    SoundEngine& sound = engine->soundEngine;
    const int w = clientSize.width, h = clientSize.height;

    // The main menu: the title screen fills the window, the arrow over New game, the
    // cursor where the mouse is.
    script.cursor = Vector2(0.5f * w, 0.25f * h);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Frame());
    ASSERT_EQ(last.size(), static_cast<size_t>(w * h * 4));
    Save("MainMenu");
    const Pixels menu = last;
    EXPECT_GT(Mean(menu, w / 2, h / 2, w / 4), 5.0) << "the title screen is not drawn";
    const int arrowY = static_cast<int>(0.8f * h) - 116;

    // The cursor sprite follows the mouse.
    script.cursor = Vector2(0.5f * w, 0.45f * h);
    ASSERT_TRUE(Frame());
    EXPECT_GT(Difference(menu, last, w / 2, h / 4, 8), 10.0) << "no cursor sprite at the mouse";
    // Right moves the arrow from New game to Continue.
    ASSERT_TRUE(Release(KEY_RIGHT));
    const Pixels moved = last;
    EXPECT_GT(Difference(menu, moved, static_cast<int>(0.2f * w), arrowY, 24), 10.0)
        << "no arrow over New game";
    EXPECT_GT(Difference(menu, moved, static_cast<int>(0.4f * w), arrowY, 24), 10.0)
        << "no arrow over Continue";

    // Options: hold the mouse on the music increase arrow for a second of frames.
    ASSERT_TRUE(Release(KEY_RIGHT));
    ASSERT_TRUE(Release(KEY_ENTER));
    ASSERT_EQ(Top(), app->game.states[Game::OPTIONS_STATE]);
    const float before = sound.GetGroupVolume(sound.musicGroup);
    EXPECT_FLOAT_EQ(before, 0.8f);
    script.cursor = OptionsState::ButtonCentre(OptionsState::MUSIC_UP);
    ASSERT_TRUE(Frame());
    Save("Options");
    EXPECT_GT(Mean(last, w / 2, h / 2, w / 4), 5.0);
    script.held = {0};
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(Frame());
    script.held.clear();
    const float after = sound.GetGroupVolume(sound.musicGroup);
    EXPECT_GT(after, before + 0.01f);
    // The layer's group holds the volume the screen set: what the music is mixed with.
    EXPECT_FLOAT_EQ(sound.Device()->GetGroupVolume(sound.musicGroup), after);
    EXPECT_FLOAT_EQ(sound.GetGroupVolume(sound.effectsGroup), 0.8f);
    auto* options = static_cast<OptionsState*>(Top());
    EXPECT_EQ(options->texts[OptionsState::TEXT_MUSIC].text,
              std::to_string(static_cast<int>(after * 100.0f)));
    script.cursor = Vector2(5, 5);
    ASSERT_TRUE(Release(KEY_ESCAPE));
    ASSERT_EQ(Top(), app->game.states[Game::MAIN_MENU]);

    // Help and credits, pushed as the pause menu and the credits message would.
    MessageHub::Get()->Send(Message(MSG_PUSH_HELP));
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    Save("Help");
    EXPECT_GT(Mean(last, w / 2, h / 2, 300), 5.0);
    ASSERT_TRUE(Release(KEY_ESCAPE));
    ASSERT_EQ(Top(), app->game.states[Game::MAIN_MENU]);
    MessageHub::Get()->Send(Message(MSG_PUSH_CREDITS));
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    Save("Credits");
    EXPECT_GT(Mean(last, w / 2, h / 2, 300), 5.0);
    MessageHub::Get()->Send(Message(MSG_POP_STATE));

    // Exit: one to the right of Options, and the game ends.
    ASSERT_EQ(Top(), app->game.states[Game::MAIN_MENU]);
    ASSERT_TRUE(Release(KEY_RIGHT));
    EXPECT_FALSE(Release(KEY_ENTER));
    EXPECT_TRUE(app->game.quit);

    // A splash frame as the start-up draws it (the engine and the hub are made once per
    // process, so it is taken here, after the menus).
    app->CreateSplashScreens();
    app->splashIndex = 0;
    app->RenderLoadingScreen();
    engine->GetDevice()->ReadTexture(engine->GetDevice()->GetBackBuffer(), 0, 0, last);
    app->FreeSplashScreens();
    ASSERT_EQ(last.size(), static_cast<size_t>(clientSize.width * clientSize.height * 4));
    Save("Splash");
    // The 512 x 512 logo covers the centre; outside it the loading scene is black but for
    // the label at the bottom left.
    EXPECT_GT(Mean(last, w / 2, h / 2, 200), 5.0);
    EXPECT_LT(Mean(last, w - 40, 40, 20), 1.0);
    EXPECT_GT(Mean(last, 50 + 60, h - 100 + 18, 60), Mean(last, w - 40, h - 80, 20) + 2.0)
        << "no Loading label";
}

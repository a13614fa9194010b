// Building and leaving levels leaves nothing behind on the GPU: the real game over the real
// engine (SDL's offscreen driver on llvmpipe, OpenAL's null driver) goes from level to level
// as the end of a level's last mission does, through level 1's cutscene, rebuilds the last
// one as a retry does (keeping its models), and draws a few frames of each. Once a round
// has filled the texture and effect caches, every round leaves the GL objects of each kind
// the device holds as many as the round before, after each of its builds, and a retry as
// many as the level's first build. One test: the engine and the hub are made once a process.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "level/Level.h"
#include "level/SaveHandler.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/Setup.h"
#include "shell/TimerManager.h"
#include "support/LiveGame.h"
#include "support/ScriptedHands.h"

namespace {

constexpr int kRounds = 10;
// Two frames draw everything a level makes on the GPU (batches, trails, particles); a
// small window keeps llvmpipe's share of the test's time small.
constexpr int kFramesOfPlay = 2;
constexpr int kWidth = 320, kHeight = 180;

std::string Describe(const gpu::ObjectCounts& c)
{
    return "textures " + std::to_string(c.textures) + ", buffers " + std::to_string(c.buffers) +
           ", samplers " + std::to_string(c.samplers) + ", programs " + std::to_string(c.programs) +
           ", vertex arrays " + std::to_string(c.vertexArrays) + ", framebuffers " +
           std::to_string(c.framebuffers) + ", queries " + std::to_string(c.queries);
}

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

class LevelMemoryLive : public ::testing::Test, protected LiveGame {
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

    void Frame()
    {
        PrepareInput(keys, engine->GetInput(), script);
        ASSERT_TRUE(app->Update());
        engine->RenderFrame();
        engine->Present();
        script.released.clear();
    }
    void Press(int key)
    {
        keys.SetKey(key, true);
        Frame();
        keys.SetKey(key, false);
        Frame();
    }
    State* Top() { return app->game.Top(); }

    // The level as the end of the last mission of the one before reaches it; a cutscene
    // in front of it is skipped as a player skips it.
    void GoToLevel(int number)
    {
        GameState* play = app->game.gameState;
        MessageHub::Get()->Send(Message(MSG_GO_TO_LEVEL, number));
        for (int i = 0; i < 4 && Top() != play; ++i) {
            Press(KEY_SPACE);
            Press(KEY_ENTER);
        }
        ASSERT_EQ(Top(), play) << "level " << number << " was not reached";
        ASSERT_NE(play->level, nullptr);
        ASSERT_EQ(play->level->levelNumber, number);
        for (int i = 0; i < kFramesOfPlay; ++i) Frame();
    }
};

}  // namespace

TEST_F(LevelMemoryLive, EveryRoundOfTheShippedLevelsLeavesAsManyGlObjectsAsTheOneBefore)
{
    ASSERT_TRUE(app->Init());
    clientSize.width = kWidth;
    clientSize.height = kHeight;
    app->OnResize();
    const SaveHandler& saves = app->game.GetSaveHandler();
    std::vector<int> round;
    for (int number = 1; saves.HasLevel(number); ++number) round.push_back(number);
    ASSERT_GE(round.size(), 3u);
    round.push_back(round.back());  // a retry: the same level again, its models kept

    // What the device holds after each build of the second round (the first one fills the
    // texture cache level by level); every later round leaves the same after the same
    // build, and the first round ends with it too.
    std::vector<std::string> firstRound, secondRound;
    for (int n = 0; n < kRounds; ++n) {
        SCOPED_TRACE("round " + std::to_string(n + 1));
        std::vector<std::string> held;
        for (int number : round) {
            GoToLevel(number);
            if (HasFatalFailure()) return;
            held.push_back(Describe(engine->GetDevice()->CountObjects()));
        }
        // The retry leaves what the level's first build left.
        EXPECT_EQ(held.back(), held[held.size() - 2]);
        std::printf("round %d: %s; resident %ld kB\n", n + 1, held.back().c_str(), ResidentKilobytes());
        if (n == 0) firstRound = held;
        if (n == 1) {
            secondRound = held;
            EXPECT_EQ(firstRound.back(), held.back());
        }
        for (size_t i = 0; i < held.size() && n > 1; ++i)
            EXPECT_EQ(held[i], secondRound[i]) << "after building level " << round[i];
    }
}

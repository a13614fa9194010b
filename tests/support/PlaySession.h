// The game played in process on the real engine for the play-frame benchmark and the tests
// that hold its pictures and collisions fixed: SDL's offscreen driver on llvmpipe at 1280 x
// 720, OpenAL's null driver, the game's timers on a clock that moves 1/60 s a frame, the
// generator seeded, and a scripted pilot (full thrust, primary fire held, the mouse steering
// in a slow weave). Each scene is reached the same way every time, so frame n of a scene is
// the same picture in every run: level 1 right after New Game and the skipped cutscene; the
// level 2 fight, reached from there by the level change the missions send, the ship put at
// the convoy's wreck where the ambush springs, with the north spawn point and the leader
// called in at once.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "level/Level.h"
#include "level/SaveHandler.h"
#include "objects/Entity.h"
#include "objects/Player.h"
#include "objects/ProjectilePool.h"
#include "platform/ManualClock.h"
#include "platform/Random.h"
#include "platform/ScriptedInputDevice.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/Setup.h"
#include "shell/TimerManager.h"
#include "support/LiveGame.h"
#include "support/ScriptedHands.h"

class PlaySession : public LiveGame {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr uint32_t kSeed = 1717;
    enum SceneKind { kLevel1, kLevel2Fight };

    ~PlaySession()
    {
        Stop();
        DestroyTimers();
    }

    // The engine and the game up to its main menu, saves going to a folder of their own.
    // False (with the reason) when there is no engine.
    bool Start(std::string& why)
    {
        Random::Seed(kSeed);
        if (!LiveGame::Start(why, kWidth, kHeight)) return false;
        MakeScratchSaves("playframe");
        if (!app->Init()) {
            why = "the game did not start";
            return false;
        }
        UseScratchSaves();
        // From here on every frame lasts exactly 1/60 s of game time.
        CreateTimers(&clock);
        return true;
    }

    // Plays from the main menu into the scene; frame 0 of the scene comes next. False (with
    // the reason) when the game went elsewhere.
    bool Enter(SceneKind scene, std::string& why)
    {
        GameState* play = app->game.gameState;
        Frame();
        Release(KEY_ENTER);  // New Game: the opening cutscene
        for (int i = 0; i < 5; ++i) Frame();
        Press(KEY_SPACE);
        Press(KEY_ENTER);
        for (int i = 0; i < 3 && app->game.Top() != play; ++i) Frame();
        if (app->game.Top() != play || !play->level) {
            why = "the cutscene was not skipped into level 1";
            return false;
        }
        if (scene == kLevel2Fight) {
            MessageHub::Get()->Send(Message(MSG_GO_TO_LEVEL, 2));
            for (int i = 0;
                 i < 3 && (app->game.Top() != play || !play->level || play->level->levelNumber != 2); ++i)
                Frame();
            if (app->game.Top() != play || !play->level || play->level->levelNumber != 2) {
                why = "level 2 was not reached";
                return false;
            }
            // The pilot arrives at the wreck, where the mission springs the ambush.
            play->player->SetPosition(Vector4(0.0f, 0.0f, 900.0f, 1.0f));
            MessageHub* hub = MessageHub::Get();
            hub->Send(Message(MSG_ACTIVATE_SPAWN_POINT, NameToId("L2_North")));
            hub->Send(Message(MSG_ACTIVATE, NameToId("L2_Leader")));
        }
        Random::Seed(kSeed);
        pilotFrame = 0;
        return true;
    }

    // One frame of the scene with the pilot's hands on the controls, drawn and shown
    // unpaced, and waited for.
    bool PilotFrame()
    {
        keys.SetKey(kKeyW, true);
        script.held = {0};
        const double t = pilotFrame * kFrameTime;
        keys.Move(static_cast<int>(std::lround(5.0 * std::sin(t * 0.9))),
                  static_cast<int>(std::lround(2.0 * std::cos(t * 0.7))));
        ++pilotFrame;
        return Frame();
    }

    // The back buffer as RGBA rows from the top.
    std::vector<uint8_t> ReadFrame()
    {
        std::vector<uint8_t> pixels;
        engine->GetDevice()->ReadTexture(engine->GetDevice()->GetBackBuffer(), 0, 0, pixels);
        return pixels;
    }

    Level* CurrentLevel() { return app && app->game.gameState ? app->game.gameState->level : nullptr; }

private:
    static constexpr int kKeyW = 17;

    bool Frame()
    {
        PrepareInput(keys, engine->GetInput(), script);
        clock.AdvanceSeconds(kFrameTime);
        if (!app->Update()) return false;
        engine->RenderFrame();
        // The engine's present without its pacing: the lists emptied, the frame shown.
        engine->spriteBatch.Clear();
        engine->textList.Clear();
        engine->GetDevice()->Present();
        Finish();
        script.released.clear();
        script.clicked = false;
        return true;
    }
    // Waits for the GPU: a read-back of the one texel of the adapted luminance.
    void Finish()
    {
        std::vector<uint8_t> texel;
        if (FrameRenderer* renderer = engine->GetFrameRenderer())
            engine->GetDevice()->ReadTexture(
                renderer->GetLuminanceStage().CurrentAdapted()->shaderResourceView, 0, 0, texel);
    }
    void Release(int key)
    {
        script.released = {key};
        Frame();
    }
    void Press(int key)
    {
        keys.SetKey(key, true);
        Frame();
        keys.SetKey(key, false);
        Frame();
    }

    ManualClock clock;
    int pilotFrame = 0;
};

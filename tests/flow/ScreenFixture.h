// Shared by the screen tests: a scripted keyboard and mouse, a recording sound engine, a
// recorder of the messages the screens send, and frames of a set length.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/ScreenServices.h"
#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/MessageHub.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

// What the script says for the coming frame: keys released, a click, buttons held, cursor.
class ScriptedScreenInput : public ScreenInput {
public:
    bool IsKeyReleased(int key) override { return released.count(key) != 0; }
    bool IsLeftButtonClicked() override { return clicked; }
    bool IsMouseButtonDown(int button) override { return held.count(button) != 0; }
    Vector2 GetCursorPosition() override { return cursor; }

    // Clears the edges of the last frame (a held button stays held).
    void NextFrame()
    {
        released.clear();
        clicked = false;
    }

    std::set<int> released;
    bool clicked = false;
    std::set<int> held;
    Vector2 cursor{-100.0f, -100.0f};
};

class RecordingScreenSound : public ScreenSound {
public:
    void PlayMusic(int musicId) override
    {
        journal.push_back("music " + std::to_string(musicId));
        playing = musicId;
    }
    bool IsMusicPlaying(int musicId) override { return playing == musicId; }
    void StopAll() override { journal.push_back("stop all"); }
    void PauseAll() override { journal.push_back("pause all"); }
    void ResumeAll() override { journal.push_back("resume all"); }
    float GetGroupVolume(Group group) override { return volumes[group]; }
    void SetGroupVolume(Group group, float volume) override { volumes[group] = volume; }
    void PlayEffect(int effectId) override { effects.push_back(effectId); }

    std::vector<std::string> journal;
    std::vector<int> effects;
    int playing = -1;
    float volumes[2] = {0.8f, 0.8f};
};

class SentMessages : public Subscriber {
public:
    SentMessages()
    {
        for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type) Subscribe(type);
    }
    void Notify(Message message) override { sent.push_back(message); }
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const Message& m : sent) types.push_back(m.type);
        return types;
    }

    std::vector<Message> sent;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageHub::Create();
        CreateTimers(&clock);
        ScreenServices::input = &input;
        ScreenServices::sound = &sound;
        ScreenServices::width = 1000;
        ScreenServices::height = 800;
    }
    void TearDown() override
    {
        ScreenServices::input = nullptr;
        ScreenServices::sound = nullptr;
        DestroyTimers();
    }

    // Advances the game timer by dt, runs the state's update and clears the frame's edges.
    template <class S>
    bool Frame(S& state, float dt = 0.016f)
    {
        clock.AdvanceSeconds(dt);
        GetTimerManager()->master->Update();
        const bool result = state.Update();
        input.NextFrame();
        return result;
    }

    ManualClock clock;
    ScriptedScreenInput input;
    RecordingScreenSound sound;
};

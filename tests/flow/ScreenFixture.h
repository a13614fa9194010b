// Shared by the screen tests: the overlay over a recording GPU device, the real input over
// a scripted keyboard and mouse, the sound engine over a recording sound layer with the
// game's sound lists, a recorder of the messages the screens send, and frames of a set
// length on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/ScreenServices.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedInputDevice.h"
#include "platform/gpu/NullDevice.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/EffectManager.h"
#include "render/FrameRenderer.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/Input.h"
#include "shell/MasterTimer.h"
#include "shell/MessageHub.h"
#include "shell/SoundEngine.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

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

// The player's hands for the coming frame: keys released in it, a click, the mouse
// buttons held and where the cursor is. Applied to the real Input through a scripted
// device, so that the screens and their buttons read it as they read a player.
struct ScreenScript {
    std::set<int> released;
    bool clicked = false;
    std::set<int> held;
    Vector2 cursor{5.0f, 5.0f};
};

class OverlayServicesFixture {
public:
    OverlayServicesFixture(int width, int height)
    {
        gpu::SetDevice(&device);
        clientSize.width = width;
        clientSize.height = height;
        effects = std::make_unique<EffectManager>();
        textures = std::make_unique<TextureManager>(&device);
        Overlay() = {};
        Overlay().effects = effects.get();
        Overlay().textures = textures.get();
        Overlay().sprites = &batch;
        Overlay().texts = &texts;
        Overlay().input = &input;
        Overlay().sounds = &sound.library;
        input.Initialize(&keys, &clientSize.width, &clientSize.height);

        auto layer = std::make_unique<RecordingSoundDevice>(64);
        recorder = layer.get();
        sound.Initialize(std::move(layer));
        sound.CreateChannelGroups();
        sound.LoadSoundList("Assets\\Root.xml");
        ScreenServices::sound = &sound;
        ScreenServices::frameRenderer = &renderer;
    }
    ~OverlayServicesFixture()
    {
        ScreenServices::sound = nullptr;
        ScreenServices::frameRenderer = nullptr;
        Overlay() = {};
        textures.reset();
        effects.reset();
        gpu::SetDevice(nullptr);
    }

    // Polls the input as a frame of the game does (see PrepareInput).
    void PollInput(float dt)
    {
        PrepareInput();
        input.Update(dt);
    }
    // A hidden poll that holds the keys to be released (and lets go of the button to be
    // clicked), then the device set for the frame's own poll, so that the edges of the
    // script show in that frame.
    void PrepareInput()
    {
        for (int key : script.released) keys.SetKey(key, true);
        keys.SetButton(0, script.held.count(0) != 0 && !script.clicked);
        input.Update(0.0f);
        for (int key : script.released) input.IsKeyDown(key);
        input.IsButtonDown(0);
        for (int key : script.released) keys.SetKey(key, false);
        for (int button = 0; button < 4; ++button) keys.SetButton(button, script.held.count(button) != 0);
        if (script.clicked) keys.SetButton(0, true);
        const Vector2 at = input.GetCursorPosition();
        keys.Move(static_cast<int>(script.cursor.x - at.x), static_cast<int>(script.cursor.y - at.y));
    }
    // The frame's sound update, and the names of the sounds it started.
    std::vector<std::string> UpdateSound(float dt)
    {
        const size_t before = recorder->Calls().size();
        sound.Update(dt);
        std::vector<std::string> names;
        for (size_t i = before; i < recorder->Calls().size(); ++i) {
            const RecordingSoundDevice::Call& call = recorder->Calls()[i];
            if (call.op != "PlaySound") continue;
            const std::string& path = recorder->Sounds()[recorder->Voices()[call.voice].sound].path;
            const size_t slash = path.find_last_of("\\/");
            const size_t dot = path.find_last_of('.');
            names.push_back(path.substr(slash + 1, dot - slash - 1));
        }
        return names;
    }

    gpu::NullDevice device;
    std::unique_ptr<EffectManager> effects;
    std::unique_ptr<TextureManager> textures;
    SpriteBatch batch;
    TextList texts;
    ScriptedInputDevice keys;
    Input input;
    SoundEngine sound;
    RecordingSoundDevice* recorder = nullptr;
    // Holds the current scene; never drawn with.
    FrameRenderer renderer;
    ScreenScript script;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageHub::Create();
        CreateTimers(&clock);
        overlay = std::make_unique<OverlayServicesFixture>(1000, 800);
    }
    void TearDown() override
    {
        overlay.reset();
        DestroyTimers();
    }

    // Advances the game timer by dt, polls the scripted input, runs the state's update
    // and its render into an empty batch, plays the frame's sounds (their names are
    // collected in `played`) and clears the script's edges.
    template <class S>
    bool Frame(S& state, float dt = 0.016f)
    {
        clock.AdvanceSeconds(dt);
        GetTimerManager()->master->Update();
        overlay->PollInput(dt);
        overlay->batch.Clear();
        overlay->texts.Clear();
        const bool result = state.Update();
        state.Render();
        for (const std::string& name : overlay->UpdateSound(dt)) played.push_back(name);
        script().released.clear();
        script().clicked = false;
        return result;
    }
    ScreenScript& script() { return overlay->script; }
    SoundEngine& sound() { return overlay->sound; }
    // The textures of the sprites queued by the last frame's render, in order.
    std::vector<Texture*> Drawn() const
    {
        std::vector<Texture*> drawn;
        for (int i = 0; i < overlay->batch.instances.count; ++i) drawn.push_back(overlay->batch.instances[i].texture);
        return drawn;
    }
    Texture* TextureOf(const char* path) { return overlay->textures->Get(path, true); }

    ManualClock clock;
    std::unique_ptr<OverlayServicesFixture> overlay;
    std::vector<std::string> played;
};

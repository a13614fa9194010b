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
#include "support/ScriptedHands.h"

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

    // Polls the input as a frame of the game does, the script's edges showing in it.
    void PollInput(float dt)
    {
        PrepareInput();
        input.Update(dt);
    }
    void PrepareInput() { ::PrepareInput(keys, input, script); }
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
        for (int i = 0; i < overlay->batch.instances.count; ++i)
            drawn.push_back(overlay->batch.instances[i].texture);
        return drawn;
    }
    Texture* TextureOf(const char* path) { return overlay->textures->Get(path, true); }

    ManualClock clock;
    std::unique_ptr<OverlayServicesFixture> overlay;
    std::vector<std::string> played;
};

// Start-up, the frame update over the state stack, and resizing (see App.h).
#include "shell/App.h"

#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "platform/sound/SoundDevice.h"
#include "render/Camera.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/EngineScreenInput.h"
#include "shell/EngineScreenSound.h"
#include "shell/MasterTimer.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/TimerManager.h"

namespace {

App* gApp = nullptr;
constexpr float kFieldOfView = 1.5707964f;

void TickMasterTimer()
{
    if (TimerManager* timers = GetTimerManager()) timers->master->Update();
}

}  // namespace

App* GetApp() { return gApp; }

void App::ClearFrame(Engine& engine)
{
    gpu::Device* device = engine.GetDevice();
    if (!device) return;
    const gpu::TargetView colour{device->GetBackBuffer()};
    const gpu::TargetView depth{device->GetDepthBuffer()};
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device->SetRenderTargets(&colour, 1, depth);
    device->ClearColour(colour, black);
    device->ClearDepthStencil(depth, true, 1.0f, true, 0);
}

void SetApp(App* app) { gApp = app; }

App::App(Engine* engine_) : engine(engine_) {}

App::~App()
{
    UnsubscribeAll();
    // The screens stop using the adapters before these go.
    if (ScreenServices::input == screenInput.get()) ScreenServices::input = nullptr;
    if (ScreenServices::sound == screenSound.get()) ScreenServices::sound = nullptr;
}

bool App::Init(std::unique_ptr<SoundDevice> soundDevice)
{
    if (soundDevice) {
        sound.Initialize(std::move(soundDevice));
    } else {
        sound.Initialize();
    }
    sound.CreateChannelGroups();
    sound.LoadSoundList("Assets\\Root.xml");
    screenSound = std::make_unique<EngineScreenSound>(sound);
    ScreenServices::sound = screenSound.get();

    // A sound list without "Loading" leaves the start-up silent.
    loadingMusic = sound.library.CreateMusic(NameToId("Loading"));
    if (loadingMusic) sound.PlayMusic(loadingMusic);

    MessageHub::Create();
    CreateTimers();
    Subscribe(MSG_LOADING_PROGRESS);
    Subscribe(MSG_REDRAW_LOADING);
    Subscribe(MSG_LOADING_DONE);

    ScreenServices::width = clientSize.width;
    ScreenServices::height = clientSize.height;
    ShowSplashScreens();
    RenderLoadingScreen();
    BeginGame();
    return true;
}

void App::ShowSplashScreens()
{
    while (splashIndex < kSplashCount) {
        while (splashTimer < kSplashSeconds) {
            splashTimer += GetFrameTime();
            RenderLoadingScreen();
            TickMasterTimer();
        }
        ++splashIndex;
        splashTimer = 0.0f;
    }
}

void App::RenderLoadingScreen()
{
    ++loadingFrames;
    if (!engine) return;
    ClearFrame(*engine);
    engine->Present();
}

bool App::BeginGame()
{
    if (engine) {
        input = &engine->GetInput();
        screenInput = std::make_unique<EngineScreenInput>(*input);
        ScreenServices::input = screenInput.get();
    }
    game.Init();
    if (game.gameState && game.gameState->camera)
        game.gameState->camera->SetPerspective(kFieldOfView, clientSize.width, clientSize.height);
    Send(Message(MSG_LOADING_DONE));
    TickMasterTimer();
    if (input) input->Update(GetFrameTime());
    return true;
}

void App::Notify(Message message)
{
    switch (message.type) {
    case MSG_LOADING_PROGRESS:
        if (splashIndex < kImageCount - 1) {
            RenderLoadingScreen();
            ++splashIndex;
        }
        break;
    case MSG_REDRAW_LOADING: RenderLoadingScreen(); break;
    case MSG_LOADING_DONE:
        splashIndex = kImageCount - 1;
        RenderLoadingScreen();
        break;
    default: break;
    }
}

bool App::Update()
{
    TickMasterTimer();
    const float dt = GetFrameTime();
    if (input) input->Update(dt);

    // An empty stack has no screen to run; the frame still plays its sound.
    if (State* top = game.Top()) {
        game.currentState = top;
        const bool keepGoing = top->Update();
        if (!keepGoing && game.quit) return false;
        if (game.Top() == game.currentState) {
            if (top->renderBelow && game.stack.count > 1) game.stack[game.stack.count - 2]->Render();
            top->Render();
        }
    }
    sound.Update(dt);
    return true;
}

void App::OnResize()
{
    if (engine) engine->Resize(clientSize.width, clientSize.height);
    ScreenServices::width = clientSize.width;
    ScreenServices::height = clientSize.height;
    // Before the game is initialised there is no GameState and no camera yet.
    if (game.gameState && game.gameState->camera)
        game.gameState->camera->SetPerspective(kFieldOfView, clientSize.width, clientSize.height);
    game.ResizeStates();
    Send(Message(MSG_WINDOW_RESIZED, clientSize.width, clientSize.height));
}

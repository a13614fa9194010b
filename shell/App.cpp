// Start-up, the splash and loading screens, the frame update over the state stack, and
// resizing (see App.h).
#include "shell/App.h"

#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "platform/sound/SoundDevice.h"
#include "render/Camera.h"
#include "render/FontManager.h"
#include "render/OverlayServices.h"
#include "render/Sprite.h"
#include "render/SpriteBatch.h"
#include "render/TextItem.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MasterTimer.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "shell/TimerManager.h"

namespace {

// Runs the start-up and then single frames over the game's state stack. Init brings up sound, the
// message hub and the timers, plays the splash logos, and calls BeginGame to initialise the game,
// with Notify moving the loading screen on as loading messages arrive; the splash sprites are
// freed at the end. From then on Update is the frame step and OnResize passes on a new client
// size. The splash loop, Notify and RenderLoadingScreen share splashIndex.
App* gApp = nullptr;
// Ninety degrees in radians (pi / 2).
constexpr float kFieldOfView = 1.5707964f;

struct SplashImage {
    const char* file;
    float width;
    float height;
};

// In the order shown: three logos, then the loading images.
const SplashImage kImages[App::kImageCount] = {
    {"Assets\\Graphics\\Sprites\\GUI\\splash_fmodUpright.DDS", 512, 512},
    {"Assets\\Graphics\\Sprites\\GUI\\ZEV_logo.DDS", 512, 80},
    {"Assets\\Graphics\\Sprites\\GUI\\splash_brackwyn.DDS", 512, 512},
    {"Assets\\Graphics\\Sprites\\GUI\\MirelockLogo.dds", 512, 512},
    {"Assets\\Graphics\\Sprites\\GUI\\synthload1.dds", 428, 128},
    {"Assets\\Graphics\\Sprites\\GUI\\synthload2.dds", 428, 128},
    {"Assets\\Graphics\\Sprites\\GUI\\synthload3.dds", 428, 128},
    {"Assets\\Graphics\\Sprites\\GUI\\synthload4.dds", 428, 128},
    {"Assets\\Graphics\\Sprites\\GUI\\synthload5.dds", 428, 128},
    {"Assets\\Graphics\\Sprites\\GUI\\synthload6.dds", 428, 128},
};

void TickMasterTimer()
{
    if (TimerManager* timers = GetTimerManager()) timers->master->Update();
}

}  // namespace

App* GetApp()
{
    return gApp;
}

void SetApp(App* app)
{
    gApp = app;
}

App::App(Engine* engine_, SoundEngine* soundWithoutEngine)
    : engine(engine_), soundEngine(engine_ ? &engine_->soundEngine : soundWithoutEngine)
{
}

// The engine must still exist here, since its frame renderer is asked for. The shared sound and
// renderer pointers are cleared only while they still name this App's own, so values set for
// another App survive. The current scene is reset because loadingScene is a member and ends with
// this object.
App::~App()
{
    UnsubscribeAll();
    FreeSplashScreens();
    if (ScreenServices::sound == soundEngine) ScreenServices::sound = nullptr;
    if (engine && ScreenServices::frameRenderer == engine->GetFrameRenderer()) {
        ScreenServices::SetCurrentScene(nullptr);
        ScreenServices::frameRenderer = nullptr;
    }
}

bool App::Init(std::unique_ptr<SoundDevice> soundDevice)
{
    if (soundEngine) {
        if (soundDevice) {
            soundEngine->Initialize(std::move(soundDevice));
        } else {
            soundEngine->Initialize();
        }
        soundEngine->CreateChannelGroups();
        soundEngine->LoadSoundList("Assets\\Root.xml");
        // A sound list without "Loading" leaves the start-up silent.
        loadingMusic = soundEngine->library.CreateMusic(NameToId("Loading"));
        if (loadingMusic) soundEngine->PlayMusic(loadingMusic);
    }
    ScreenServices::sound = soundEngine;
    if (engine) ScreenServices::frameRenderer = engine->GetFrameRenderer();

    // The hub comes before the subscriptions and before CreateSplashScreens, which gets its font
    // manager from it. The timers come before the splash loop, which counts frame time to know
    // when to end.
    MessageHub::Create();
    CreateTimers(timerClock);
    Subscribe(MSG_LOADING_PROGRESS);
    Subscribe(MSG_REDRAW_LOADING);
    Subscribe(MSG_LOADING_DONE);

    CreateSplashScreens();
    ShowSplashScreens();
    RenderLoadingScreen();
    BeginGame();
    FreeSplashScreens();
    return true;
}

void App::CreateSplashScreens()
{
    sprites.Init(8);
    TextureManager* textures = Overlay().textures;
    const Vector2 centre(static_cast<float>(clientSize.width) / 2, static_cast<float>(clientSize.height) / 2);
    for (const SplashImage& image : kImages) {
        Sprite* sprite = new Sprite();
        sprite->Initialize();
        // A sprite is added even when its texture is null, so that positions in the array keep
        // matching kImages; RenderLoadingScreen skips a sprite without a texture.
        sprite->texture = textures ? textures->Get(image.file, true) : nullptr;
        sprite->SetSize(Vector2(image.width, image.height));
        sprite->SetPixelPosition(centre);
        sprites.Add(sprite);
    }
    loadingText = new TextItem();
    FontManager* fonts = MessageHub::Get() ? MessageHub::Get()->GetFontManager() : nullptr;
    loadingText->font = fonts ? fonts->GetFont("Consolas") : nullptr;
    loadingText->SetColour(Vector4(255.0f, 127.0f, 255.0f, 255.0f));
    loadingText->SetText("Loading");
    loadingText->SetSize(35.0f);
    loadingText->SetPosition(Vector2(50.0f, static_cast<float>(clientSize.height) - 100.0f));
}

void App::ShowSplashScreens()
{
    while (splashIndex < kSplashCount) {
        while (splashTimer < kSplashSeconds) {
            // A logo stays for whole frames until the sum reaches kSplashSeconds: with frames of
            // 0.2 s the sums are 0.2, 0.4 and 0.6, so it is drawn three times. The tick at the end
            // of the pass supplies the next frame time.
            splashTimer += GetFrameTime();
            RenderLoadingScreen();
            TickMasterTimer();
        }
        ++splashIndex;
        // The excess is dropped, not carried over to the next logo. After the third logo
        // splashIndex is 3, the first loading image.
        splashTimer = 0.0f;
    }
}

void App::Present()
{
    if (engine) {
        engine->Present();
        return;
    }
    if (Overlay().sprites) Overlay().sprites->Clear();
    if (Overlay().texts) Overlay().texts->Clear();
}

void App::RenderLoadingScreen()
{
    // Empties the lists of anything queued earlier, so that the frame holds only the loading image
    // and label. The second call, at the end, brings the new picture to the screen at once,
    // without waiting for a later frame.
    Present();
    ScreenServices::SetCurrentScene(&loadingScene);
    // Drawn only while the images exist: the loading messages may come after the start-up.
    if (splashIndex >= 0 && splashIndex < sprites.count && sprites[splashIndex]->texture && Overlay().sprites)
        Overlay().sprites->Add(sprites[splashIndex]);
    if (loadingText && Overlay().texts) {
        loadingText->SetText("Loading");
        Overlay().texts->Add(loadingText);
    }
    if (engine) {
        engine->RenderFrame();
    } else if (drawWithoutEngine) {
        drawWithoutEngine();
    }
    Present();
}

// Can run twice, as it does in Init and again in the destructor: the zero count and the null label
// leave the second call nothing to delete.
void App::FreeSplashScreens()
{
    for (int i = sprites.count - 1; i >= 0; --i) delete sprites[i];
    sprites.count = 0;
    delete loadingText;
    loadingText = nullptr;
}

bool App::BeginGame()
{
    input = engine ? &engine->GetInput() : Overlay().input;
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
            // Draws the current image first and then advances, so the first message after the
            // logos shows image 3 and leaves 4 for the next. With ten sprites the index stops at
            // 9, and further progress messages draw nothing. Once the sprites are freed the limit
            // is -1 and the message has no effect.
            if (splashIndex < sprites.count - 1) {
                RenderLoadingScreen();
                ++splashIndex;
            }
            break;
        case MSG_REDRAW_LOADING:
            RenderLoadingScreen();
            break;
        case MSG_LOADING_DONE:
            splashIndex = kImageCount - 1;
            RenderLoadingScreen();
            break;
        default:
            break;
    }
}

bool App::Update()
{
    // The tick comes before the frame time is read, so that input and sound both get this frame's
    // value.
    TickMasterTimer();
    const float dt = GetFrameTime();
    if (input) input->Update(dt);

    // An empty stack has no screen to run; the frame still plays its sound.
    if (State* top = game.Top()) {
        game.currentState = top;
        const bool keepGoing = top->Update();
        // A false result ends the program only together with game.quit; otherwise the frame
        // carries on.
        if (!keepGoing && game.quit) return false;
        // The state's Update may have changed the stack. If the top is no longer the current
        // state, nothing is rendered in this frame, and a new top gets its Update in the next
        // frame before it is rendered here.
        if (game.Top() == game.currentState) {
            // Only the state directly below is drawn, whatever its own renderBelow says: with
            // three states, index 1 and then index 2. Starting the upper layer between the two
            // separates the top state's sprites and texts from those beneath.
            if (top->renderBelow && game.stack.count > 1) {
                game.stack[game.stack.count - 2]->Render();
                if (Overlay().sprites) Overlay().sprites->StartUpperLayer();
                if (Overlay().texts) Overlay().texts->StartUpperLayer();
            }
            top->Render();
        }
    }
    if (soundEngine) soundEngine->Update(dt);
    return true;
}

void App::OnResize()
{
    // Reads clientSize, so the new size must be stored there before this call. The message goes
    // out last, when the engine, camera and states have already been given the new size.
    if (engine) engine->Resize(clientSize.width, clientSize.height);
    // Before the game is initialised there is no GameState and no camera yet.
    if (game.gameState && game.gameState->camera)
        game.gameState->camera->SetPerspective(kFieldOfView, clientSize.width, clientSize.height);
    game.ResizeStates();
    Send(Message(MSG_WINDOW_RESIZED, clientSize.width, clientSize.height));
}

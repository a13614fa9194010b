// The application object between the entry point and the game: the start-up after the
// engine exists (sound, the message hub, the timers, the splash logos and the loading
// screen, the game's states), the frame update that drives the state on top of Game's
// stack, and the reaction to a new client size. One global App.
//
// Until the engine holds the sound engine, App owns it; until the sprite layer and the
// frame renderer are in the build, the splash and loading frames are presented empty.
#pragma once

#include <memory>

#include "flow/Game.h"
#include "shell/SoundEngine.h"
#include "shell/Subscriber.h"

class EngineScreenInput;
class EngineScreenSound;
class Engine;
class Input;
class MusicInstance;
class SoundDevice;

class App : public Subscriber {
public:
    static constexpr float kSplashSeconds = 0.5f;
    // Three splash logos, the first loading image and six more loading images.
    static constexpr int kSplashCount = 3;
    static constexpr int kImageCount = 10;

    // Set while the window is minimised, inactive, or being moved or sized.
    bool paused = false;
    Engine* engine = nullptr;
    Input* input = nullptr;
    Game game;
    // The image the loading screen shows.
    int splashIndex = 0;
    float splashTimer = 0.0f;
    MusicInstance* loadingMusic = nullptr;
    SoundEngine sound;

    // Without an engine (tests) nothing is presented or resized.
    explicit App(Engine* engine);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The whole start-up; when it returns the main menu is on top. A sound layer given
    // here replaces the OpenAL output (tests).
    bool Init(std::unique_ptr<SoundDevice> soundDevice = nullptr);
    bool BeginGame();
    // One frame; false when the game quits.
    bool Update();
    void OnResize();
    // MSG_LOADING_PROGRESS, MSG_REDRAW_LOADING and MSG_LOADING_DONE advance or redraw the
    // loading screen.
    void Notify(Message message) override;

    // Clears the back buffer and its depth-stencil: the frame drawn until the frame
    // renderer draws the current scene.
    static void ClearFrame(Engine& engine);

    void ShowSplashScreens();
    void RenderLoadingScreen();

    // Loading-screen frames presented so far (the splash frames included).
    int loadingFrames = 0;

private:
    std::unique_ptr<EngineScreenInput> screenInput;
    std::unique_ptr<EngineScreenSound> screenSound;
};

App* GetApp();
void SetApp(App* app);

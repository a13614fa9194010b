// The application object between the entry point and the game: the start-up after the
// engine exists (sound, the message hub, the timers, the splash logos and the loading
// screen, the game's states), the frame update that drives the state on top of Game's
// stack, and the reaction to a new client size. One global App.
#pragma once

#include <functional>
#include <memory>

#include "flow/Game.h"
#include "render/Scene.h"
#include "shell/GrowingArray.h"
#include "shell/Subscriber.h"

class Clock;
class Engine;
class Input;
class MusicInstance;
class SoundDevice;
class SoundEngine;
class Sprite;
class TextItem;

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
    // The scene behind the splash and loading images: empty.
    Scene loadingScene;
    // The "Loading" label and the ten splash and loading images (owned); they exist only
    // during Init.
    TextItem* loadingText = nullptr;
    GrowingArray<Sprite*> sprites;
    MusicInstance* loadingMusic = nullptr;
    // The engine's sound engine, or the one a test gives without an engine (not owned).
    SoundEngine* soundEngine = nullptr;

    // Without an engine (tests) nothing is drawn, presented or resized; the overlay
    // record's lists are emptied in its place at every present.
    explicit App(Engine* engine, SoundEngine* soundWithoutEngine = nullptr);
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

    void CreateSplashScreens();
    void ShowSplashScreens();
    void RenderLoadingScreen();
    void FreeSplashScreens();

    // The counter the start-up's timers run on; null for the real one. Tests give a
    // manual clock.
    Clock* timerClock = nullptr;
    // Without an engine, called where the frame renderer would draw a loading-screen frame,
    // with the frame's sprite and text queued (tests watch the splash with it).
    std::function<void()> drawWithoutEngine;

private:
    // Shows the back buffer and empties the frame's lists.
    void Present();
};

App* GetApp();
void SetApp(App* app);

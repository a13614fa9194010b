// Entry point of the game: start-up in the game's order, the main loop, shutdown.
#include "level/SaveHandler.h"
#include "platform/LoopClock.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/DebugLog.h"
#include "shell/Engine.h"
#include "shell/ExitSave.h"
#include "shell/MainLoop.h"
#include "shell/MasterTimer.h"
#include "shell/Setup.h"
#include "shell/TimerManager.h"

namespace {

// Each frame runs the game through App, then draws the current scene with its overlay
// through the frame renderer and presents it.
class AppFrame : public MainLoop::Client {
public:
    AppFrame(Engine& engine, App& app) : engine(engine), app(app) {}

    bool RunFrame() override
    {
        if (!app.Update()) return false;
        engine.RenderFrame();
        engine.Present();
        return true;
    }

    void OnResize() override { app.OnResize(); }

private:
    Engine& engine;
    App& app;
};

}  // namespace

int main()
{
    // "Assets" is found beside the executable, wherever the game was started from.
    Process::ChangeToExecutableFolder();
    // The log file is created empty at every start; nothing needs the log if it fails.
    DebugLog::Create(DebugLog::DefaultPath, DebugLog::DefaultFilter);
    CreateTimers();

    Setup setup;
    setup.Load();
    clientSize.width = setup.width;
    clientSize.height = setup.height;

    Window* window = nullptr;
    if (!Engine::Create(window, setup)) return 1;

    App* app = new App(Engine::GetInstance());
    SetApp(app);
    app->Init();

    Random::SeedFromClock();

    AppFrame frame(*Engine::GetInstance(), *app);
    SystemLoopClock clock;
    MainLoop loop(*window, clock, frame, clientSize, app->paused);
    loop.Run();

    SaveLevelInProgress(app->game);
    SetApp(nullptr);
    delete app;

    Engine::Shutdown();
    DestroyTimers();
    DebugLog::Destroy();
    return 0;
}

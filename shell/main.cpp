// Entry point of the game: start-up in the game's order, the main loop, shutdown.
#include "platform/LoopClock.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "shell/ClientSize.h"
#include "shell/DebugLog.h"
#include "shell/Engine.h"
#include "shell/MainLoop.h"
#include "shell/MasterTimer.h"
#include "shell/Setup.h"
#include "shell/TimerManager.h"

namespace {

// Each frame ticks the timers, polls the input, draws the current scene (none yet: the
// frame renderer then clears the back buffer) and presents.
class ClearedFrame : public MainLoop::Client {
public:
    explicit ClearedFrame(Engine& engine) : engine(engine) {}

    bool RunFrame() override
    {
        if (TimerManager* timers = GetTimerManager()) timers->master->Update();
        engine.GetInput().Update(GetFrameTime());
        engine.RenderFrame();
        engine.Present();
        return true;
    }

    void OnResize() override { engine.Resize(clientSize.width, clientSize.height); }

private:
    Engine& engine;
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

    Random::SeedFromClock();

    bool paused = false;
    ClearedFrame frame(*Engine::GetInstance());
    SystemLoopClock clock;
    MainLoop loop(*window, clock, frame, clientSize, paused);
    loop.Run();

    Engine::Shutdown();
    DestroyTimers();
    DebugLog::Destroy();
    return 0;
}

// Entry point of the game: start-up in the game's order, the main loop, shutdown.
#include <string>

#include "level/SaveHandler.h"
#include "platform/LoopClock.h"
#include "platform/MessageBox.h"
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
#include "shell/XMLReader.h"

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

// The files every part of the game reads at start-up, by their element in "Root.xml".
// Without one of them the game would reach a menu that can start nothing, its readers
// each printing their own complaint; instead the player is told once, and it ends.
constexpr const char* kRootPath = "Assets\\Root.xml";
constexpr const char* kDataFiles[] = {"SoundsDirectory", "ParticleEmitters", "Player",         "Upgrades",
                                      "PropsDirectory",  "PickUpsDirectory", "EnemyDirectory", "GUI",
                                      "Cutscenes",       "LevelDirectory",   "LoadData"};

// Empty when the root file and every file it names read as XML; else what is wrong.
std::string CheckGameData()
{
    XMLReader root;
    root.Open(kRootPath);
    if (!root.HasCurrentElement()) return std::string("\"") + kRootPath + "\" is missing or broken.";
    for (const char* element : kDataFiles) {
        const std::string path = root.ReadChildText(element);
        if (path.empty()) return std::string("\"") + kRootPath + "\" names no \"" + element + "\" file.";
        XMLReader file;
        file.Open(path);
        if (!file.HasCurrentElement()) return "\"" + path + "\" (" + element + ") is missing or broken.";
    }
    return {};
}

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

    const std::string dataProblem = CheckGameData();
    if (!dataProblem.empty()) {
        MessageBox::Show(
            "The game's data cannot be read:\n" + dataProblem + "\nReinstall the game to restore it.",
            setup.sessionName);
        DestroyTimers();
        DebugLog::Destroy();
        return 1;
    }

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

// The real engine and game in one test process, as the live tests and the play benchmarks
// drive them: the engine on the offscreen driver at the set-up file's size or a given one,
// the game's App reading a scripted input device, and on request a saved game of its own in
// a scratch folder, so that nothing a test plays is written over the installed save.
// Timers stay with the caller: some run the game on the real clock, others on a manual one.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level/SaveHandler.h"
#include "platform/ScriptedInputDevice.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/Setup.h"
#include "support/ScriptedHands.h"

class LiveGame {
public:
    ~LiveGame() { Stop(); }

    // The engine and the (not yet started) game; a width of 0 keeps the set-up file's size.
    // False with the reason when no engine can be made.
    bool Start(std::string& why, int width = 0, int height = 0)
    {
        ::Setup setup;
        setup.Load();
        if (width > 0) {
            setup.width = width;
            setup.height = height;
            setup.windowed = true;
        }
        clientSize.width = setup.width;
        clientSize.height = setup.height;
        Window* window = nullptr;
        if (!Engine::Create(window, setup)) {
            why = "no engine on the offscreen driver";
            return false;
        }
        engine = Engine::GetInstance();
        engine->GetInput().Initialize(&keys, &clientSize.width, &clientSize.height);
        app = std::make_unique<App>(engine);
        return true;
    }

    // A copy of the installed load-data file and an empty saved-set folder, in a scratch
    // folder named after the caller and the process.
    void MakeScratchSaves(const std::string& tag)
    {
        namespace fs = std::filesystem;
        temp = fs::temp_directory_path() / ("starwake_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(temp);
        fs::create_directories(temp / "Saved Level");
        fs::copy_file("Assets/LevelData/LoadData.xml", temp / "LoadData.xml");
    }

    // Points the started game's save handler at the scratch copy.
    void UseScratchSaves()
    {
        SaveHandler& saves = app->game.GetSaveHandler();
        saves.fileReader = LevelFileIO((temp / "Saved Level").string() + "/");
        saves.fileReader.ReadLevelDirectory("Assets\\LevelData\\LevelDirectory.xml");
        saves.fileReader.SetLoadDataPath((temp / "LoadData.xml").string());
    }

    // The game, then the engine, then the scratch folder; safe to call more than once.
    void Stop()
    {
        app.reset();
        if (engine) Engine::Shutdown();
        engine = nullptr;
        std::error_code ignored;
        if (!temp.empty()) std::filesystem::remove_all(temp, ignored);
        temp.clear();
    }

    Engine* engine = nullptr;
    std::unique_ptr<App> app;
    ScriptedInputDevice keys;
    ScreenScript script;
    std::filesystem::path temp;
};

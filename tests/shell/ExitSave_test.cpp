// The save at exit over the real save handler, writing into a scratch copy of the level
// tests' small saved game: a run that never left the main menu writes nothing, a level in
// progress is written, and so is one the player had already left for the menu.
#include "shell/ExitSave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "flow/Game.h"
#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "level/CutsceneLibrary.h"
#include "level/EventEngine.h"
#include "level/SaveHandler.h"
#include "platform/ManualClock.h"
#include "render/FrameRenderer.h"
#include "shell/MessageHub.h"
#include "shell/MusicDesc.h"
#include "shell/NameId.h"
#include "shell/SoundLibrary.h"
#include "shell/TimerManager.h"

namespace {

namespace fs = std::filesystem;

// The saved-game fixture with "@DIR@" replaced by the scratch folder, so that its files name
// each other by full paths and every save stays in the scratch folder.
class ScratchSavedGame {
public:
    ScratchSavedGame()
    {
        dir = fs::temp_directory_path() / ("starwake_exit_save_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path source = fs::path(STARWAKE_SOURCE_DIR) / "tests" / "level" / "fixtures" / "savedgame";
        for (const auto& entry : fs::directory_iterator(source)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string content = text.str();
            for (size_t at = content.find("@DIR@"); at != std::string::npos; at = content.find("@DIR@", at))
                content.replace(at, 5, Prefix());
            std::ofstream(dir / entry.path().filename()) << content;
        }
    }
    ~ScratchSavedGame() { fs::remove_all(dir); }

    std::string Prefix() const { return dir.string() + "/"; }
    std::string SavedFolder() const { return Prefix() + "Saved Level/"; }
    std::string LoadData() const
    {
        std::ifstream in(dir / "LoadData.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

// The game's own save handler, started from the scratch root instead of the game's.
class ScratchSaveHandler : public SaveHandler {
public:
    ScratchSaveHandler(const ScratchSavedGame& files, EventEngine& events, SoundLibrary& music)
        : SaveHandler(files.SavedFolder()), root(files.Prefix() + "Root.xml")
    {
        fileReader.SetEventEngine(&events);
        fileReader.SetSoundLibrary(&music);
    }
    void Init() override { InitFrom(root); }

    std::string root;
};

// States that only stand on the stack: the game state builds no level (the record the save
// handler loaded is what a save writes), the other screens do nothing.
class StandingGameState : public GameState {
public:
    void Init() override {}
    void LoadPendingLevel() override {}
};

class StandingState : public State {
public:
    void Init() override {}
    void OnEnter() override { State::OnEnter(); }
    bool Update() override { return true; }
    void Render() override {}
};

// No level opens with a cutscene: a new game goes straight to the game state.
class NoCutscenes : public CutsceneLibrary {
public:
    void Load() override {}
    bool HasCutscene(int) const override { return false; }
};

class ScratchGame : public Game {
public:
    explicit ScratchGame(std::unique_ptr<SaveHandler> saves)
        : Game(std::move(saves), std::make_unique<NoCutscenes>())
    {
    }

protected:
    GameState* CreateGameState() override { return new StandingGameState(); }
    State* CreateState(int) override { return new StandingState(); }
};

class ExitSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageHub::Create();
        CreateTimers(&clock);
        ScreenServices::frameRenderer = &renderer;
        for (const char* name : {"Calm", "Fight"}) {
            MusicDesc desc;
            desc.id = NameToId(name);
            desc.path = std::string(name) + ".ogg";
            music.music[desc.id] = desc;
        }
        game = std::make_unique<ScratchGame>(std::make_unique<ScratchSaveHandler>(files, events, music));
        game->Init();
    }
    void TearDown() override
    {
        game->UnsubscribeAll();
        game.reset();
        ScreenServices::frameRenderer = nullptr;
        DestroyTimers();
    }
    static void Send(int type) { MessageHub::Get()->Send(Message(type)); }

    // The player file that the load-data file's Load element names, as the next run's Continue reads it.
    std::string SavedPlayerData()
    {
        ScratchSaveHandler next(files, events, music);
        next.Init();
        next.Load("Load");
        return next.record.playerDataPath;
    }

    ScratchSavedGame files;
    EventEngine events;
    SoundLibrary music;
    ManualClock clock;
    FrameRenderer renderer;
    std::unique_ptr<ScratchGame> game;
};

}  // namespace

TEST_F(ExitSaveTest, FromTheMainMenuBeforeAnyLevelNothingIsWritten)
{
    ASSERT_EQ(game->Top(), game->states[Game::MAIN_MENU]);
    const std::string before = files.LoadData();
    EXPECT_FALSE(SaveLevelInProgress(*game));
    EXPECT_EQ(files.LoadData(), before);
    EXPECT_FALSE(fs::exists(files.SavedFolder()));
    EXPECT_EQ(before.find("loadWholeLevel"), std::string::npos) << "the fixture holds no saved level";
}

TEST_F(ExitSaveTest, ALevelInProgressIsWrittenAndContinuesFromThere)
{
    Send(MSG_NEW_GAME);
    ASSERT_EQ(game->Top(), game->gameState);
    ASSERT_EQ(game->GetSaveHandler().record.level, 1);
    ASSERT_FALSE(fs::exists(files.SavedFolder()));

    EXPECT_TRUE(SaveLevelInProgress(*game));
    EXPECT_NE(files.LoadData().find("loadWholeLevel=\"false\""), std::string::npos) << files.LoadData();

    // The next run's Continue starts level 1 from the saved set.
    ScratchSaveHandler next(files, events, music);
    next.Init();
    next.Load("Load");
    EXPECT_EQ(next.record.level, 1);
    EXPECT_EQ(next.record.playerDataPath.rfind(files.SavedFolder(), 0), 0u) << next.record.playerDataPath;
    EXPECT_TRUE(fs::exists(next.record.playerDataPath)) << next.record.playerDataPath;
}

TEST_F(ExitSaveTest, ALevelLeftForTheMenuIsWrittenAgainAtExit)
{
    Send(MSG_NEW_GAME);
    ASSERT_EQ(game->Top(), game->gameState);
    Send(MSG_POP_STATE);  // back to the main menu: leaving the level saves it once
    ASSERT_EQ(game->Top(), game->states[Game::MAIN_MENU]);
    ASSERT_TRUE(fs::exists(SavedPlayerData())) << SavedPlayerData();

    // Gone since (as a player may clear it), the level is written again at exit.
    fs::remove_all(files.SavedFolder());
    ASSERT_FALSE(fs::exists(SavedPlayerData()));
    EXPECT_TRUE(SaveLevelInProgress(*game));
    EXPECT_TRUE(fs::exists(SavedPlayerData())) << SavedPlayerData();
}

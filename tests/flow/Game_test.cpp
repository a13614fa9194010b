// The screen flows of the state machine, over recording states, a save handler with a
// scripted level directory and a cutscene library with scripted cutscenes.
#include "flow/Game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/CutSceneState.h"
#include "flow/GameState.h"
#include "flow/ScreenServices.h"
#include "level/CutsceneLibrary.h"
#include "level/SaveHandler.h"
#include "objects/WeaponData.h"
#include "objects/WeaponsDirectory.h"
#include "platform/ManualClock.h"
#include "platform/MessageBox.h"
#include "platform/ScriptedInputDevice.h"
#include "render/FrameRenderer.h"
#include "render/OverlayServices.h"
#include "shell/Input.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/TimerManager.h"

namespace {

using Journal = std::vector<std::string>;

// Makes a distinct, non-null address for each number without building a scene: 1 gives 0x1010, 2
// gives 0x1020, 101 gives 0x1650. No Scene lives there, so the pointer may be compared but never
// dereferenced.
Scene* FakeScene(int n)
{
    return reinterpret_cast<Scene*>(static_cast<std::uintptr_t>(0x1000 + 16 * n));
}

// Stands in for the screens that have no class of their own here. It writes "name:event" to the
// journal shared by the whole test, so a test can check the order of calls across screens in one
// comparison. The journal is held by reference and must outlive the state.
class RecordingState : public State {
public:
    RecordingState(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void Init() override { journal.push_back(name + ":init"); }
    void OnEnter() override
    {
        // Written before the base call, so the entry precedes anything State::OnEnter might cause
        // to be recorded.
        journal.push_back(name + ":enter");
        State::OnEnter();
    }
    bool Update() override { return true; }
    void Render() override {}
    void OnResize() override { journal.push_back(name + ":resize"); }

    std::string name;
    Journal& journal;
};

// Keeps GameState's own OnEnter, so the real handling of pendingLevel is tested, but replaces Init
// and the building of the level. Because Init does not call the base, whatever the real one sets
// up is absent here.
class RecordingGameState : public GameState {
public:
    explicit RecordingGameState(Journal& journal) : journal(journal) {}
    void Init() override { journal.push_back("game:init"); }
    void OnEnter() override
    {
        journal.push_back("game:enter");
        GameState::OnEnter();
    }
    void OnResize() override { journal.push_back("game:resize"); }
    // Building a level gives the state that level's scene.
    void LoadPendingLevel() override
    {
        // Reads the record without a null check, so this may run only while a level is pending.
        journal.push_back("game:load " + std::to_string(pendingLevel->level));
        // The scene depends on the level number, so a test can tell from the current scene which
        // level was built last.
        scene = FakeScene(pendingLevel->level);
    }

    Journal& journal;
};

// Records the screen's entry and then runs the real one, which lets the tests check the scene
// shown during a cutscene.
class RecordingCutSceneState : public CutSceneState {
public:
    explicit RecordingCutSceneState(Journal& journal) : journal(journal) {}
    void Init() override { journal.push_back("cutscene:init"); }
    void OnEnter() override
    {
        journal.push_back("cutscene:enter");
        CutSceneState::OnEnter();
    }

    Journal& journal;
};

// Levels 1 and 2 are in the directory; "NewGame" starts level 1, "Load" level 2.
class ScriptedSaveHandler : public SaveHandler {
public:
    explicit ScriptedSaveHandler(Journal& journal) : journal(journal) {}
    // Resets the record first, so nothing of an earlier game survives a load. A name missing from
    // loads gives level -1 and false; "Load" gives level 2 and true.
    bool Load(const std::string& name) override
    {
        ResetLevelData();
        // The count check comes first because operator[] on a map would insert a missing name with
        // level 0, which would pass for a successful load.
        record.level = loads.count(name) ? loads[name] : -1;
        record.mission = 0;
        return record.level != -1;
    }
    // Looks only at levels and not at broken, so a level can be in the directory and still fail to
    // be read.
    bool HasLevel(int number) const override { return levels.count(number) != 0; }
    // Takes the number from record.level, which the caller sets beforehand. The attempt is
    // recorded even if it fails; a failure resets the record, while a success leaves it as the
    // caller filled it.
    bool LoadLevelByNumber() override
    {
        journal.push_back("saves:read " + std::to_string(record.level));
        if (broken.count(record.level) == 0) return true;
        ResetLevelData();
        return false;
    }
    // Writes no file. The line holds the level that was in the record at the moment of saving.
    void Save() override { journal.push_back("saves:save " + std::to_string(record.level)); }

    std::set<int> levels{1, 2};
    std::set<int> broken;  // levels whose files cannot be read
    std::map<std::string, int> loads{{"NewGame", 1}, {"Load", 2}};
    Journal& journal;
};

// With levels empty, as it starts out, no level has a cutscene, and a test opts in by filling the
// set. Cutscene scenes are numbered from 100 up, so level 1's cutscene (101) cannot be mistaken
// for level 1's own scene (1).
class ScriptedCutscenes : public CutsceneLibrary {
public:
    explicit ScriptedCutscenes(Journal& journal) : journal(journal) {}
    bool HasCutscene(int level) const override { return levels.count(level) != 0; }
    Scene* GetCutscene(int level) override { return levels.count(level) ? FakeScene(100 + level) : nullptr; }
    void ResetCutscene(int level) override { journal.push_back("cutscenes:reset " + std::to_string(level)); }

    std::set<int> levels;
    Journal& journal;
};

// Indexed by the state numbers of Game, so the order must follow them; a new state needs its name
// at the same position. CreateState, StackNames and the failure texts all rely on this.
const char* const kNames[] = {"game", "main", "options", "death", "pause", "cutscene", "credits", "help"};

// Replaces the factories through which Game makes its screens. The raw pointers given to the
// constructor become owned by Game's unique_ptrs, so the caller must not delete them. The journal
// reference is bound only after Game's constructor has run, so the factories can use it from Init
// on, not earlier.
class TestGame : public Game {
public:
    TestGame(Journal& journal, ScriptedSaveHandler* saves, ScriptedCutscenes* cutscenes)
        : Game(std::unique_ptr<SaveHandler>(saves), std::unique_ptr<CutsceneLibrary>(cutscenes)),
          journal(journal)
    {
    }

protected:
    GameState* CreateGameState() override { return new RecordingGameState(journal); }
    State* CreateState(int index) override
    {
        // This slot needs a real CutSceneState: a test casts the state to that type to read its
        // library.
        if (index == CUTSCENE_STATE) return new RecordingCutSceneState(journal);
        return new RecordingState(kNames[index], journal);
    }

    Journal& journal;
};

// Counts the messages it is subscribed to, whatever their type or value.
class Counter : public Subscriber {
public:
    void Notify(Message) override { ++count; }
    int count = 0;
};

// Builds a fresh hub, timers and game around one journal. The tests send messages and then compare
// the journal and the names on the stack.
class GameFlowTest : public ::testing::Test {
protected:
    // The hub comes first because its subscriber counts are noted before the game exists; taken
    // later, they would include the game's own subscriptions and TearDown's comparison would prove
    // nothing.
    void SetUp() override
    {
        MessageHub::Create();
        // The hub's own members stay in their lists.
        for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type)
            before[type] = MessageHub::Get()->GetSubscribers(type).count;
        CreateTimers(&clock);
        ScreenServices::frameRenderer = &renderer;
        // Owned by the game created below; the fixture keeps plain pointers to script them and
        // read their records.
        saves = new ScriptedSaveHandler(journal);
        cutscenes = new ScriptedCutscenes(journal);
        game = std::make_unique<TestGame>(journal, saves, cutscenes);
    }
    void TearDown() override
    {
        // The game goes first, while the timers and the hub still exist. This also frees the save
        // handler and cutscene library, so saves and cutscenes must not be used again until SetUp
        // has replaced them.
        game.reset();
        ScreenServices::frameRenderer = nullptr;
        DestroyTimers();
        // Only the hub's own engines stay subscribed, as they were right after Create.
        for (int type = 0; type < MESSAGE_TYPE_COUNT; ++type)
            EXPECT_EQ(MessageHub::Get()->GetSubscribers(type).count, before[type]) << type;
    }

    // Subscriber count for each message type, noted in SetUp and compared in TearDown to catch a
    // subscription left behind.
    int before[MESSAGE_TYPE_COUNT] = {};

    // Drops the lines of the start, eight inits and the main menu's entry, so that a test compares
    // only what its own messages cause.
    void InitAndClear()
    {
        game->Init();
        journal.clear();
    }
    // The tests look at the journal and the stack straight after this call, so they count on the
    // message being handled before it returns.
    static void Send(int type, int value = 0) { MessageHub::Get()->Send(Message(type, value)); }

    // Lists the stack from bottom to top, so back() is the screen on top. Each state is identified
    // by comparing its pointer with the table of states.
    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (State* state : game->stack) {
            for (int i = 0; i < Game::STATE_COUNT; ++i)
                if (game->states[i] == state) names.push_back(kNames[i]);
        }
        return names;
    }

    ManualClock clock;
    // Its scene is the current one; it never draws here.
    FrameRenderer renderer;
    Journal journal;
    ScriptedSaveHandler* saves = nullptr;
    ScriptedCutscenes* cutscenes = nullptr;
    std::unique_ptr<TestGame> game;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(GameFlowTest, InitBuildsTheStatesInOrderAndEntersTheMainMenuOnce)
{
    Counter progress;
    progress.Subscribe(MSG_LOADING_PROGRESS);
    game->Init();
    EXPECT_EQ(journal, (Journal{"death:init", "main:init", "cutscene:init", "game:init", "pause:init",
                                "credits:init", "options:init", "help:init", "main:enter"}));
    EXPECT_EQ(StackNames(), Names{"main"});
    EXPECT_EQ(progress.count, 1);
    // The pause menu is the one screen that leaves the screen under it visible.
    EXPECT_TRUE(game->states[Game::PAUSE_MENU]->renderBelow);
    for (int i = 0; i < Game::STATE_COUNT; ++i)
        if (i != Game::PAUSE_MENU) {
            EXPECT_FALSE(game->states[i]->renderBelow) << kNames[i];
        }
    EXPECT_EQ(game->gameState->saveHandler, saves);
    EXPECT_EQ(static_cast<CutSceneState*>(game->states[Game::CUTSCENE_STATE])->library, cutscenes);
    EXPECT_TRUE(saves->IsSubscribed(MSG_CHECKPOINT));
    // Walks the message numbers as one unbroken range, so a type inserted between these two must
    // be one the game subscribes to.
    for (int type = MSG_POP_STATE; type <= MSG_GO_TO_LEVEL; ++type)
        EXPECT_TRUE(game->IsSubscribed(type)) << type;
    EXPECT_FALSE(game->IsSubscribed(MSG_MISSION_STARTED));
}

// Neither the fixture nor the test loads weapon data, so finding these types shows that Init did.
TEST_F(GameFlowTest, InitLoadsTheGamesWeaponTypes)
{
    game->Init();
    const WeaponData* blaster = FindWeaponData(NameToId("PlayerBlaster"));
    ASSERT_NE(blaster, nullptr);
    EXPECT_EQ(blaster->projectileTypeId, NameToId("PlayerLaser"));
    EXPECT_NE(FindWeaponData(NameToId("EnemyGun")), nullptr);
}

TEST_F(GameFlowTest, NewGameWithoutCutsceneEntersGameStateTwiceAndBuildsOnce)
{
    InitAndClear();
    Send(MSG_NEW_GAME);
    // The first entry finds no pending level and builds nothing; the second, with the record
    // pending, builds level 1. With a cutscene, that cutscene is played between the two.
    EXPECT_EQ(journal, (Journal{"game:enter", "game:enter", "game:load 1"}));
    EXPECT_EQ(StackNames(), (Names{"main", "game"}));
    EXPECT_EQ(ScreenServices::GetCurrentScene(), FakeScene(1));
    EXPECT_EQ(game->gameState->pendingLevel, nullptr);
}

// A new game starts with the ship the run started with; a continue takes the saved one.
TEST_F(GameFlowTest, NewGameCarriesTheStartingShip)
{
    InitAndClear();
    // Set by hand because the recording Init fills in no starting ship.
    game->gameState->startingShip.maxHealth = 120.0f;
    game->gameState->startingShip.weaponIds.Add(7);
    game->gameState->startingUpgrade = 2;
    Send(MSG_NEW_GAME);
    EXPECT_EQ(saves->record.player.maxHealth, 120.0f);
    ASSERT_EQ(saves->record.player.weaponIds.count, 1);
    EXPECT_EQ(saves->record.currentUpgrade, 2);

    Send(MSG_CONTINUE_GAME);
    // The scripted Load sets only level and mission, so -1 is what the reset left. A starting ship
    // wrongly copied in would show as 120 and upgrade 2.
    EXPECT_EQ(saves->record.player.maxHealth, -1.0f);
    EXPECT_EQ(saves->record.currentUpgrade, -1);
}

TEST_F(GameFlowTest, NewGameWithCutscenePlaysItOverGameStateAndBuildsWhenItEnds)
{
    cutscenes->levels = {1};
    InitAndClear();
    Send(MSG_NEW_GAME);
    // No "game:load" yet: the level waits until the cutscene is popped and the play screen is
    // entered again.
    EXPECT_EQ(journal, (Journal{"game:enter", "cutscenes:reset 1", "cutscene:enter"}));
    EXPECT_EQ(StackNames(), (Names{"main", "game", "cutscene"}));
    EXPECT_EQ(cutscenes->current, 1);
    EXPECT_EQ(ScreenServices::GetCurrentScene(), FakeScene(101));

    journal.clear();
    Send(MSG_POP_STATE);
    EXPECT_EQ(journal, (Journal{"game:enter", "game:load 1"}));
    EXPECT_EQ(StackNames(), (Names{"main", "game"}));
    EXPECT_EQ(ScreenServices::GetCurrentScene(), FakeScene(1));
}

// The level steers from the mouse's motion; the screens over and around it point with it,
// so that an absolute pointer places their cursor.
TEST_F(GameFlowTest, MouseLookOnlyWhileTheLevelIsOnTop)
{
    ScriptedInputDevice device;
    Input input;
    int width = 1280, height = 720;
    input.Initialize(&device, &width, &height);
    // Set before Init so that the first screen's entry already reaches the device. It is cleared
    // at the end because device and input are locals, gone before TearDown destroys the game.
    Overlay().input = &input;
    cutscenes->levels = {1};
    InitAndClear();
    EXPECT_EQ(device.mouseLook, 0);
    struct Step {
        int message;
        const char* top;
        int mouseLook;
    };
    // Each step starts from the stack the previous one left, so the order matters. For example,
    // the pop after help uncovers the pause menu (0), and the next pop uncovers the level (1).
    const Step steps[] = {
        {MSG_NEW_GAME, "cutscene", 0}, {MSG_POP_STATE, "game", 1},  {MSG_PAUSE, "pause", 0},
        {MSG_PUSH_HELP, "help", 0},    {MSG_POP_STATE, "pause", 0}, {MSG_POP_STATE, "game", 1},
        {MSG_PLAYER_DIED, "death", 0}, {MSG_POP_STATE, "game", 1},  {MSG_POP_STATE, "main", 0},
    };
    for (const Step& s : steps) {
        Send(s.message);
        EXPECT_EQ(StackNames().back(), s.top) << s.message;
        EXPECT_EQ(device.mouseLook, s.mouseLook)
            << "after message " << s.message << ", " << s.top << " on top";
    }
    Overlay().input = nullptr;
}

TEST_F(GameFlowTest, ContinueStartsTheSavedLevel)
{
    InitAndClear();
    Send(MSG_CONTINUE_GAME);
    EXPECT_EQ(journal, (Journal{"game:enter", "game:enter", "game:load 2"}));
}

TEST_F(GameFlowTest, NewGameWithoutAnyLevelLeavesTheMainMenuAlone)
{
    // Load now answers false with level -1. The empty journal below also shows that the main menu
    // is not entered a second time.
    saves->loads.clear();
    InitAndClear();
    Send(MSG_NEW_GAME);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(StackNames(), Names{"main"});
}

TEST_F(GameFlowTest, DeathThenTwoPopsRebuildsOnceSavesOnceAndReturnsToTheMenu)
{
    InitAndClear();
    Send(MSG_NEW_GAME);
    journal.clear();
    Send(MSG_PLAYER_DIED);
    EXPECT_EQ(StackNames(), (Names{"main", "game", "death"}));
    // The record is pending from the moment of death, so whichever pop uncovers the play screen
    // rebuilds the level.
    EXPECT_EQ(game->gameState->pendingLevel, &saves->record);
    EXPECT_EQ(journal, (Journal{"death:enter"}));

    Send(MSG_POP_STATE);  // try again
    Send(MSG_POP_STATE);  // and leave
    // The first pop enters the play screen and rebuilds level 1; the second removes that screen,
    // saves once and uncovers the menu.
    EXPECT_EQ(journal, (Journal{"death:enter", "game:enter", "game:load 1", "saves:save 1", "main:enter"}));
    EXPECT_EQ(StackNames(), Names{"main"});
}

TEST_F(GameFlowTest, OnlyPoppingGameStateSaves)
{
    InitAndClear();
    Send(MSG_PUSH_OPTIONS);
    Send(MSG_POP_STATE);
    Send(MSG_PUSH_CREDITS);
    Send(MSG_POP_STATE);
    EXPECT_EQ(journal, (Journal{"options:enter", "main:enter", "credits:enter", "main:enter"}));

    Send(MSG_NEW_GAME);
    journal.clear();
    Send(MSG_POP_STATE);
    // The save comes before the menu is entered.
    EXPECT_EQ(journal, (Journal{"saves:save 1", "main:enter"}));
}

TEST_F(GameFlowTest, PauseThenPopTwiceSavesOnceAndEntersTheMenuOnce)
{
    InitAndClear();
    Send(MSG_NEW_GAME);
    Send(MSG_PAUSE);
    EXPECT_EQ(StackNames(), (Names{"main", "game", "pause"}));
    // The pause menu takes over the level's scene, so the current scene stays the same while
    // paused.
    EXPECT_EQ(game->states[Game::PAUSE_MENU]->scene, FakeScene(1));
    EXPECT_EQ(ScreenServices::GetCurrentScene(), FakeScene(1));

    journal.clear();
    Send(MSG_POP_TWICE);
    // The two pops run one after the other, so the play screen is briefly entered in between. It
    // builds nothing, since its record was used up when the level was built.
    EXPECT_EQ(journal, (Journal{"game:enter", "saves:save 1", "main:enter"}));
    EXPECT_EQ(StackNames(), Names{"main"});
}

TEST_F(GameFlowTest, PauseMenuOptionsAndHelpReturnToThePauseMenu)
{
    InitAndClear();
    Send(MSG_NEW_GAME);
    Send(MSG_PAUSE);
    for (int push : {MSG_PUSH_OPTIONS, MSG_PUSH_HELP}) {
        journal.clear();
        Send(push);
        Send(MSG_POP_STATE);
        EXPECT_EQ(journal.back(), "pause:enter");
        EXPECT_EQ(StackNames(), (Names{"main", "game", "pause"}));
    }
}

TEST_F(GameFlowTest, TheBottomStateIsNeverPopped)
{
    InitAndClear();
    Send(MSG_POP_STATE);
    Send(MSG_POP_TWICE);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(StackNames(), Names{"main"});

    Send(MSG_PUSH_OPTIONS);
    journal.clear();
    // Two screens are on the stack: the first pop removes the options, and the second meets the
    // bottom screen and does nothing, so the menu is entered just once.
    Send(MSG_POP_TWICE);
    EXPECT_EQ(journal, (Journal{"main:enter"}));
    EXPECT_EQ(StackNames(), Names{"main"});
}

TEST_F(GameFlowTest, GoToTheNextLevelRefillsTheRecordAndReplacesTheLevel)
{
    InitAndClear();
    Send(MSG_NEW_GAME);
    // A leftover mission that must not carry over. The scripted read does not touch mission when
    // it succeeds, so the 0 expected below has to come from the move to the level.
    saves->record.mission = 3;
    journal.clear();
    Send(MSG_GO_TO_LEVEL, 2);
    // One entry only: the play screen is already on the stack and stays there while its level is
    // replaced.
    EXPECT_EQ(journal, (Journal{"saves:read 2", "game:enter", "game:load 2"}));
    EXPECT_EQ(saves->record.level, 2);
    EXPECT_EQ(saves->record.mission, 0);
    EXPECT_EQ(StackNames(), (Names{"main", "game"}));
}

TEST_F(GameFlowTest, ALevelThatCannotBeReadStartsNothingAndSaysSo)
{
    std::vector<std::string> boxes;
    const MessageBox::Sink previous =
        MessageBox::SetSink([&boxes](const std::string& text, const std::string&) { boxes.push_back(text); });
    struct Case {
        const char* what;
        int type;
        int value;
        const char* box;
        Names stack;
    };
    const Case cases[] = {
        {"no usable save", MSG_CONTINUE_GAME, 0, "Saved game could not be loaded", {"main"}},
        {"a first level that cannot be read",
         MSG_NEW_GAME,
         0,
         "The first level could not be loaded",
         {"main"}},
        {"a next level that cannot be read", MSG_GO_TO_LEVEL, 2, "Level 2 could not be loaded", {"main"}},
    };
    for (const Case& c : cases) {
        // gtest has run SetUp once already, so each case ends that game and starts anew with its
        // own scripts.
        TearDown();
        SetUp();
        saves->loads.erase("Load");
        if (c.type == MSG_NEW_GAME) saves->loads.erase("NewGame");
        // Level 2 stays in the directory but fails when read, which is the third case. The
        // scripted Load ignores this set, so the first two cases fail through the erased names
        // instead.
        saves->broken = {2};
        InitAndClear();
        // Moving on needs a level being played. This runs before the journal is cleared, so its
        // own "game:load 1" does not count in the check below.
        if (c.type == MSG_GO_TO_LEVEL) Send(MSG_NEW_GAME);
        boxes.clear();
        journal.clear();
        Send(c.type, c.value);
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.what;
        EXPECT_EQ(StackNames(), c.stack) << c.what;
        // Nothing holds a level that leaving or quitting could save over the saved game.
        EXPECT_EQ(saves->record.level, -1) << c.what;
        for (const std::string& line : journal)
            EXPECT_EQ(line.find("game:load"), std::string::npos) << c.what;
    }
    // The sink refers to the local boxes, so it must be replaced before the test returns.
    MessageBox::SetSink(previous);
}

TEST_F(GameFlowTest, GoingPastTheLastLevelSavesAndReturnsToTheMenu)
{
    struct Case {
        bool endingCutscene;
        Journal expected;
        Names stack;
    };
    // The record keeps the last level's last checkpoint (level 1 here), so that the saved
    // game continues the end of the game; the ending cutscene is that of the number after.
    const Case cases[] = {
        {false, {"saves:save 1", "main:enter"}, {"main"}},
        {true, {"saves:save 1", "main:enter", "cutscenes:reset 3", "cutscene:enter"}, {"main", "cutscene"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.endingCutscene) cutscenes->levels = {3};
        InitAndClear();
        Send(MSG_NEW_GAME);
        journal.clear();
        // Level 3 is not in the directory {1, 2}, so no "saves:read 3" is expected and the record
        // still holds level 1 when it is saved.
        Send(MSG_GO_TO_LEVEL, 3);
        EXPECT_EQ(journal, c.expected) << c.endingCutscene;
        EXPECT_EQ(StackNames(), c.stack) << c.endingCutscene;
        EXPECT_EQ(saves->record.level, 1);
    }
}

TEST_F(GameFlowTest, ResizeGoesTopFirstThenReachesTheScreensOffTheStackAndLeavesTheStack)
{
    game->ResizeStates();  // before Init: no state, nothing happens
    EXPECT_TRUE(journal.empty());
    InitAndClear();
    Send(MSG_PUSH_OPTIONS);
    journal.clear();
    game->ResizeStates();
    // Each screen once; the level, the pause menu (it follows the resize message), the
    // cutscene and the credits are not laid out from here while off the stack.
    EXPECT_EQ(journal, (Journal{"options:resize", "main:resize", "death:resize", "help:resize"}));
    EXPECT_EQ(StackNames(), (Names{"main", "options"}));
}

TEST_F(GameFlowTest, QuitSetsTheFlagAndOtherTypesAreIgnored)
{
    InitAndClear();
    Send(MSG_MISSION_STARTED);
    Send(MSG_WINDOW_RESIZED, 800);
    EXPECT_FALSE(game->quit);
    EXPECT_TRUE(journal.empty());
    Send(MSG_QUIT);
    // Quitting only raises the flag; the stack is left as it was.
    EXPECT_TRUE(game->quit);
    EXPECT_EQ(StackNames(), Names{"main"});
}

// Uses the real save handler with a data file that does not exist. The record must stay at level
// -1 through a load and a checkpoint, so that no later step takes it for a playable level.
TEST_F(GameFlowTest, ASaveHandlerWithoutItsDataHoldsNoLevel)
{
    SaveHandler handler;
    handler.InitFrom("Assets\\NoSuchRoot.xml");
    EXPECT_EQ(handler.record.level, -1);
    handler.Load("NewGame");
    EXPECT_EQ(handler.record.level, -1);
    EXPECT_FALSE(handler.HasLevel(1));
    handler.Notify(Message(MSG_CHECKPOINT, 0));
    EXPECT_EQ(handler.record.level, -1);
}

// The frame of play: the clamped frame time, the order of missions, level, pause and death,
// and the frame skipped after the move to the next level.
#include "flow/GameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/ScreenFixture.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "level/LevelTestSupport.h"
#include "level/SaveHandler.h"
#include "objects/Player.h"
#include "objects/ProjectilePool.h"
#include "objects/ShipStat.h"
#include "render/Model.h"
#include "render/ModelManager.h"

namespace {

// The play screen with the level's frame scripted: it records the time step it is given and
// answers whether the player lives.
class ScriptedPlay : public GameState {
public:
    std::vector<float> levelFrames;
    bool alive = true;

protected:
    bool UpdateLevel(float dt) override
    {
        levelFrames.push_back(dt);
        return alive;
    }
};

// A real play screen over a save handler and an empty model cache (Game's save handler
// outlives its states), building one-mission levels whose record places only the ship.
class BuiltGame {
public:
    SaveHandler saves;
    ModelManager cache{nullptr, nullptr, nullptr};
    GameState game;
    LevelData& record = saves.record;

    explicit BuiltGame(std::string missionsFile) : missionsPath(std::move(missionsFile))
    {
        saves.Init();
        game.models = &cache;
        game.Init();
        game.saveHandler = &saves;
    }
    // Adds to the record a one-mission level of that number holding the ship.
    void Fill(int level)
    {
        record.level = level;
        record.size = 2000.0f;
        record.mission = 0;
        record.missionsPath = missionsPath;
        EntityData ship;
        ship.kind = ENTITY_KIND_PLAYER;
        record.entities.Add(ship);
    }
    // Fills the record and enters the screen with it pending, which builds the level.
    void Build(int level)
    {
        Fill(level);
        game.pendingLevel = &record;
        game.OnEnter();
    }

private:
    std::string missionsPath;
};

class GameStateTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        playPtr = std::make_unique<ScriptedPlay>();
        playPtr->Init();
        EXPECT_EQ(sound().listenerCamera, playPtr->camera);
        // The music countdown shows the time step it was given.
        playPtr->music.currentTrack = ScreenServices::Music("Patrol");
        playPtr->music.sound = nullptr;
        playPtr->music.lingerTimer = 5.0f;
    }
    // The play screen goes before the sound engine and textures its HUD holds.
    void TearDown() override
    {
        playPtr.reset();
        ScreenTest::TearDown();
    }
    void StartMissions(const std::string& text)
    {
        playPtr->missionHandler.Load(scratch.Write("Missions.xml", text), nullptr);
        playPtr->missionHandler.currentMission = 0;
        playPtr->missionHandler.SetMission(0);
    }

    ScratchFolder scratch{"gamestate_test"};
    std::unique_ptr<ScriptedPlay> playPtr;
};

TEST_F(GameStateTest, EveryStepOfTheFrameGetsTheClampedTime)
{
    StartMissions("<M><Mission name='a'/><Wait seconds='1'/><Mission name='b'/></M>");
    ASSERT_TRUE(Frame(*playPtr, 0.05f));  // mission a is done: its wait starts at 1.0
    EXPECT_FLOAT_EQ(playPtr->missionHandler.waitCountdown, 1.0f);
    EXPECT_FLOAT_EQ(playPtr->levelFrames.back(), 0.05f);
    EXPECT_FLOAT_EQ(playPtr->music.lingerTimer, 4.95f);

    ASSERT_TRUE(Frame(*playPtr, 0.25f));
    EXPECT_FLOAT_EQ(playPtr->missionHandler.waitCountdown, 0.9f);
    EXPECT_FLOAT_EQ(playPtr->levelFrames.back(), 0.1f);
    EXPECT_FLOAT_EQ(playPtr->music.lingerTimer, 4.85f);
}

TEST_F(GameStateTest, TheMoveToTheNextLevelEndsTheFrame)
{
    StartMissions("<M><Mission name='last'/></M>");
    SentMessages messages;
    script().released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(*playPtr, 0.05f));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_GO_TO_LEVEL});
    EXPECT_TRUE(playPtr->levelFrames.empty());
    EXPECT_FLOAT_EQ(playPtr->music.lingerTimer, 5.0f);
}

TEST_F(GameStateTest, EscapePausesOnlyWhileThePlayerLives)
{
    SentMessages messages;
    EXPECT_TRUE(Frame(*playPtr));
    EXPECT_TRUE(messages.sent.empty());
    script().released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(*playPtr));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_PAUSE});

    // The frame of the death: one death message, no pause, and the rest of the frame runs.
    messages.sent.clear();
    playPtr->alive = false;
    const float linger = playPtr->music.lingerTimer;
    script().released = {KEY_ESCAPE};
    EXPECT_TRUE(Frame(*playPtr, 0.05f));
    EXPECT_EQ(messages.Types(), std::vector<int>{MSG_PLAYER_DIED});
    EXPECT_FLOAT_EQ(playPtr->music.lingerTimer, linger - 0.05f);
}

// Entering with a pending record builds its level once; entering again without one keeps
// it; a retry replaces it. The save handler, the projectile pool, the HUD and the missions
// all follow the level in playPtr->
TEST_F(GameStateTest, EnteringWithAPendingRecordBuildsItsLevel)
{
    SaveHandler saves;  // Game's outlives its states
    saves.Init();       // listens for checkpoints
    ModelManager cache(nullptr, nullptr, nullptr);
    GameState game;
    game.models = &cache;
    game.Init();
    game.saveHandler = &saves;
    LevelData& record = saves.record;
    record.level = 1;
    record.size = 2000.0f;
    record.mission = 1;
    record.missionsPath =
        scratch.Write("Missions.xml",
                      "<M><Mission name='a'/><Checkpoint spawn='1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1'/>"
                      "<Mission name='b'/><Mission name='c'/></M>");
    record.normalMusic = ScreenServices::Music("Patrol");
    EntityData ship;
    ship.kind = ENTITY_KIND_PLAYER;
    record.entities.Add(ship);

    game.OnEnter();
    EXPECT_EQ(game.level, nullptr) << "no pending record: nothing is built";

    game.pendingLevel = &record;
    game.OnEnter();
    ASSERT_NE(game.level, nullptr);
    EXPECT_EQ(game.pendingLevel, nullptr);
    EXPECT_EQ(game.scene, &game.level->scene);
    EXPECT_EQ(ScreenServices::GetCurrentScene(), &game.level->scene);
    EXPECT_EQ(saves.level, game.level);
    EXPECT_EQ(MessageHub::Get()->GetProjectilePool()->GetCurrentLevel(), game.level);
    EXPECT_EQ(game.gui.GetLevel(), game.level);
    EXPECT_EQ(game.level->levelNumber, 1);
    EXPECT_FLOAT_EQ(game.level->size, 2000.0f);
    EXPECT_EQ(game.level->missionHandler, &game.missionHandler);
    EXPECT_EQ(game.missionHandler.currentMission, 1);
    EXPECT_EQ(game.gui.GetMission(), game.missionHandler.missions[1]);
    EXPECT_EQ(game.music.currentTrack, record.normalMusic);
    EXPECT_EQ(game.missionHandler.entityFactory, &game.levelBuilder.entityFactory);
    EXPECT_EQ(game.level->player, game.player);
    // Starting the checkpoint mission took a checkpoint of the level just built: the ship's
    // record stands at the checkpoint's spawn.
    EXPECT_EQ(record.mission, 1);
    ASSERT_EQ(record.entities.count, 1);
    EXPECT_EQ(record.entities[0].kind, ENTITY_KIND_PLAYER);
    EXPECT_FLOAT_EQ(record.entities[0].orientation(3, 1), 6.0f);

    Level* built = game.level;
    game.OnEnter();
    EXPECT_EQ(game.level, built) << "uncovered without a record: the same level";

    // A retry from the checkpoint mission keeps the level's models.
    ASSERT_TRUE(cache.Insert("Assets\\Graphics\\Models\\rock.dae", new Model()));
    const int cached = cache.GetCount();
    game.pendingLevel = &record;
    game.OnEnter();
    EXPECT_EQ(cache.GetCount(), cached);
    ASSERT_NE(game.level, nullptr);
    EXPECT_EQ(saves.level, game.level);
    EXPECT_EQ(game.gui.GetLevel(), game.level);
    EXPECT_EQ(game.missionHandler.missions.count, 3);
    EXPECT_EQ(game.missionHandler.currentMission, 1);
    EXPECT_EQ(game.scene, &game.level->scene);
    EXPECT_FLOAT_EQ(game.player->GetPosition().y, 6.0f) << "the ship starts at the checkpoint";

    // Another level drops the models of this one; only the player's ship fetches its own
    // model again, so it never points at a freed one.
    record.level = 2;
    game.pendingLevel = &record;
    game.OnEnter();
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_NE(cache.Find(GameState::kPlayerModelPath), nullptr);
    EXPECT_EQ(game.level->levelNumber, 2);
}

TEST_F(GameStateTest, ANewLevelShowsItsCheckpointSignAndTheDistanceFromItsStart)
{
    BuiltGame built(scratch.Write("Missions.xml", "<M><Mission name='a'/></M>"));
    GameState& game = built.game;
    built.Build(1);
    ASSERT_NE(game.level, nullptr);

    // Mission 0 took the level's first checkpoint: the sign shows for its three seconds.
    EXPECT_TRUE(game.gui.GetCheckpointSprite().IsShown());
    EXPECT_FLOAT_EQ(game.gui.GetCheckpointSprite().timer, 3.0f);

    // The readout shows the base distance first, then the base plus the distance from the
    // level's reference point, with the ship still where the level started it.
    const DistanceReadout& readout = game.gui.GetDistanceReadout();
    game.gui.Update(0.016f);
    EXPECT_EQ(readout.text.text, "Distance to earth: \n473026457341358051306");
    game.gui.Update(0.016f);
    EXPECT_EQ(readout.text.text, "Distance to earth: \n473026457341358060901");
}

// The ship keeps its state from level to level, but a new game starts with the ship and the
// upgrades the first game of the run started with, not with what the last game collected.
TEST_F(GameStateTest, ANewGameStartsWithTheShipOfTheFirstOne)
{
    BuiltGame built(scratch.Write("Missions.xml", "<M><Mission name='a'/></M>"));
    GameState& game = built.game;
    const float health = game.player->GetMaxHealth();
    const int weapons = game.player->GetSaveRecord().weaponIds.count;
    const int upgrade = game.upgrades.GetCurrentUpgrade();
    game.gui.FillSaveRecord();
    const int cost = game.gui.GetSaveRecord().resourceUpperThreshold;

    LevelData& record = built.record;
    auto build = [&] { built.Build(1); };
    record.Reset();
    game.StartNewGame(record);
    build();
    // A new game's resource bar counts the first upgrade's cost from 0.
    ASSERT_GT(cost, 0);
    EXPECT_EQ(game.gui.GetResourceBar().minimum, 0);
    EXPECT_EQ(game.gui.GetResourceBar().maximum, cost);

    // The first game goes well: an upgrade is earned, the next one costs more, a checkpoint
    // keeps it all; the player leaves the game for the menu.
    game.player->SetResources(120.0f);
    game.upgrades.Update();
    game.player->SetResources(480.0f);
    game.player->SetMaxHealth(health + 50.0f);
    game.upgrades.SetCurrentUpgrade(upgrade + 3);
    game.upgrades.SetCheckpointUpgrade(upgrade + 3);
    Subscriber::Send(Message(MSG_CHECKPOINT, 0));
    ASSERT_GT(record.gui.resourceUpperThreshold, cost);

    // The next level keeps all of it ...
    record.Reset();
    build();
    EXPECT_FLOAT_EQ(game.player->GetResources(), 480.0f);
    EXPECT_EQ(game.upgrades.GetCurrentUpgrade(), upgrade + 3);

    // ... a new game none of it.
    record.Reset();
    game.StartNewGame(record);
    build();
    EXPECT_FLOAT_EQ(game.player->GetResources(), 0.0f);
    EXPECT_FLOAT_EQ(game.player->GetMaxHealth(), health);
    EXPECT_EQ(game.player->GetSaveRecord().weaponIds.count, weapons);
    EXPECT_EQ(game.upgrades.GetCurrentUpgrade(), upgrade);
    EXPECT_EQ(game.upgrades.GetCheckpointUpgrade(), upgrade);
    game.gui.FillSaveRecord();
    EXPECT_EQ(game.gui.GetSaveRecord().resourceUpperThreshold, cost) << "the first upgrade's cost again";
    EXPECT_EQ(game.gui.GetSaveRecord().resourceLowerThreshold, 0);
    EXPECT_EQ(game.gui.GetResourceBar().minimum, 0);
}

// An upgrade earned after the last checkpoint of a level stays earned in the next one: the
// next level's record names no upgrade, and the upgrades keep the index they have reached
// (going back to the checkpoint's index would hand out the same perk a second time).
TEST_F(GameStateTest, AnUpgradeEarnedAfterTheLastCheckpointIsNotGivenAgainInTheNextLevel)
{
    BuiltGame built(scratch.Write("Missions.xml", "<M><Mission name='a'/></M>"));
    GameState& game = built.game;
    LevelData& record = built.record;
    auto build = [&](int level) {
        record.Reset();
        built.Build(level);
    };
    build(1);  // mission 0 takes the checkpoint
    const int start = game.upgrades.GetCurrentUpgrade();
    const float shield = game.player->GetMaxShieldValue();

    // The first upgrade is a shield bonus; it is earned after the checkpoint.
    game.player->SetResources(120.0f);
    game.upgrades.Update();
    ASSERT_EQ(game.upgrades.GetCurrentUpgrade(), start + 1);
    const float upgraded = game.player->GetMaxShieldValue();
    ASSERT_GT(upgraded, shield);
    const int nextCost = game.gui.GetResourceBar().maximum;

    build(2);
    game.upgrades.Update();
    EXPECT_EQ(game.upgrades.GetCurrentUpgrade(), start + 1);
    EXPECT_FLOAT_EQ(game.player->GetMaxShieldValue(), upgraded) << "the bonus counts once";
    EXPECT_EQ(game.gui.GetResourceBar().maximum, nextCost) << "the bar shows the next upgrade's cost";
}

// A retry gives back the ship of the checkpoint: a shield bonus earned after it is gone, and
// earning it again gives it once.
TEST_F(GameStateTest, AShieldBonusEarnedAfterTheCheckpointCountsOnceAfterARetry)
{
    BuiltGame built(scratch.Write("Missions.xml", "<M><Mission name='a'/></M>"));
    GameState& game = built.game;
    LevelData& record = built.record;
    built.Build(1);  // mission 0 takes the checkpoint
    const float shield = game.player->GetShield()->max;

    game.player->SetResources(120.0f);
    game.upgrades.Update();
    const float upgraded = game.player->GetShield()->max;
    ASSERT_GT(upgraded, shield);

    game.pendingLevel = &record;  // the retry after a death
    game.OnEnter();
    EXPECT_FLOAT_EQ(game.player->GetShield()->max, shield);
    game.player->SetResources(120.0f);
    game.upgrades.Update();
    EXPECT_FLOAT_EQ(game.player->GetShield()->max, upgraded);
}

// The speed bonuses have no place in the ship's save record; they follow the upgrade index the
// level is built with: a retry takes back those earned after the checkpoint, and earning them
// again gives them once.
TEST_F(GameStateTest, ASpeedBonusEarnedAfterTheCheckpointCountsOnceAfterARetry)
{
    BuiltGame built(scratch.Write("Missions.xml", "<M><Mission name='a'/></M>"));
    GameState& game = built.game;
    LevelData& record = built.record;
    built.Build(1);  // mission 0 takes the checkpoint
    const float base = game.player->currentAcceleration;

    // The second upgrade carries a speed bonus.
    auto earn = [&] {
        game.player->SetResources(300.0f);
        game.upgrades.Update();
        game.upgrades.Update();
    };
    earn();
    const float faster = game.player->currentAcceleration;
    ASSERT_GT(faster, base);

    game.pendingLevel = &record;  // the retry after a death
    game.OnEnter();
    EXPECT_FLOAT_EQ(game.player->currentAcceleration, base);
    EXPECT_FLOAT_EQ(game.player->currentSideAcceleration, game.player->GetMovement().sideAcceleration);
    earn();
    EXPECT_FLOAT_EQ(game.player->currentAcceleration, faster);
}

// The next level's record carries the ship as the level left it, so that a game saved before
// the next level's first checkpoint (quit during its cutscene) does not lose it; building
// from that record changes nothing of the ship but refills its shield.
TEST_F(GameStateTest, TheNextLevelsRecordCarriesTheShip)
{
    BuiltGame built(scratch.Write("Missions.xml", "<M><Mission name='a'/></M>"));
    GameState& game = built.game;
    LevelData& record = built.record;
    auto start = [&](int level) {
        record.Reset();
        built.Fill(level);
    };
    start(1);
    game.pendingLevel = &record;
    game.OnEnter();
    game.player->SetResources(300.0f);
    game.upgrades.Update();
    game.upgrades.Update();
    const int upgrade = game.upgrades.GetCurrentUpgrade();
    const float maxShield = game.player->GetShield()->max;
    const float speed = game.player->currentAcceleration;
    game.player->GetShield()->current = 5.0f;

    start(2);  // as the move to the next level reads it
    game.CarryShipInto(record);
    EXPECT_FLOAT_EQ(record.player.resources, 300.0f);
    EXPECT_FLOAT_EQ(record.player.maxShield, maxShield);
    EXPECT_FLOAT_EQ(record.player.currentShield, maxShield);
    EXPECT_EQ(record.player.weaponIds.count, game.player->GetSaveRecord().weaponIds.count);
    EXPECT_EQ(record.currentUpgrade, upgrade);

    game.pendingLevel = &record;
    game.OnEnter();
    EXPECT_FLOAT_EQ(game.player->GetResources(), 300.0f);
    EXPECT_FLOAT_EQ(game.player->GetShield()->max, maxShield);
    EXPECT_FLOAT_EQ(game.player->GetShield()->current, maxShield);
    EXPECT_FLOAT_EQ(game.player->currentAcceleration, speed);
    EXPECT_EQ(game.upgrades.GetCurrentUpgrade(), upgrade);
}

}  // namespace

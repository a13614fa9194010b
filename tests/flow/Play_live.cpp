// The game played in process over the real engine (SDL's offscreen driver on llvmpipe,
// OpenAL's null driver), the player's hands scripted on the engine's input: New Game from
// the main menu, the opening cutscene skipped, level 1 built with every prop and pick-up its
// files place, a second of flight with thrust, steering and fire that draws the level and
// queues the HUD's sprites, then the pause menu and the way back to the main menu, which
// writes the saved game; Continue builds the level again from that saved set (and the ship
// is in its collision tree: an enemy bolt hits it); death and retry; levels 2 and 3, and the
// ship held at level 2's edge with no glow of its own filling the view. The saved-set folder and the
// load-data file are temporary copies. Frames of play are written as PNGs into Screenshots/ beside the game.
// One test: the engine and the hub are made once a process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/CutSceneState.h"
#include "flow/GameState.h"
#include "flow/ResourceBar.h"
#include "flow/ScreenServices.h"
#include "level/Level.h"
#include "level/SaveHandler.h"
#include "objects/CollisionObject.h"
#include "objects/Entity.h"
#include "objects/EntityData.h"
#include "objects/Player.h"
#include "objects/ProjectilePool.h"
#include "objects/ShipStat.h"
#include "objects/UpgradesManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "shell/App.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/Setup.h"
#include "shell/TimerManager.h"
#include "shell/XMLReader.h"
#include "support/LiveGame.h"
#include "support/PngFile.h"
#include "support/ScriptedHands.h"

namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<uint8_t>;

constexpr int kKeyW = 17;

// The elements of that name under the root of a level part file.
int CountElements(const std::string& path, const char* name)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement() || !reader.GoToChild(name)) return 0;
    int n = 1;
    while (reader.GoToNextSibling(name)) ++n;
    return n;
}

class PlayLive : public ::testing::Test, protected LiveGame {
protected:
    void SetUp() override
    {
        CreateTimers();
        std::string why;
        ASSERT_TRUE(Start(why)) << why;
        MakeScratchSaves("play");
    }
    void TearDown() override
    {
        Stop();
        DestroyTimers();
    }

    // One frame of the game as the entry point runs it; the drawn frame is read back and
    // the number of sprites queued for it kept.
    void Frame()
    {
        PrepareInput(keys, engine->GetInput(), script);
        ASSERT_TRUE(app->Update());
        queuedSprites = Overlay().sprites ? Overlay().sprites->instances.count : 0;
        engine->RenderFrame();
        engine->GetDevice()->ReadTexture(engine->GetDevice()->GetBackBuffer(), 0, 0, last);
        engine->Present();
        script.released.clear();
        script.clicked = false;
    }
    void Release(int key)
    {
        script.released = {key};
        Frame();
    }
    // A key that goes down in one frame and up in the next (what the cutscene asks for).
    void Press(int key)
    {
        keys.SetKey(key, true);
        Frame();
        keys.SetKey(key, false);
        Frame();
    }
    // Pixels whose red, green or blue is above the threshold.
    int Lit(const Pixels& p, int threshold) const
    {
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            if (p[i] > threshold || p[i + 1] > threshold || p[i + 2] > threshold) ++n;
        return n;
    }
    void Save(const std::string& name)
    {
        const fs::path dir = fs::path(STARWAKE_BIN_DIR) / "Screenshots";
        fs::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        ASSERT_TRUE(pngfile::Write(path, clientSize.width, clientSize.height, last)) << path;
        std::printf("%s: %s\n", name.c_str(), path.c_str());
    }
    State* Top() { return app->game.Top(); }
    State* StateAt(int index) { return app->game.states[index]; }
    // The HUD's resource bar as drawn this frame: it counts the player's resources from the
    // threshold of the last upgrade earned towards the next one's.
    void ExpectResourceBar(GameState& play, const char* when)
    {
        SCOPED_TRACE(when);
        const GrowingArray<UpgradesManager::Threshold>& thresholds = play.upgrades.GetThresholds();
        ASSERT_GT(thresholds.count, 1);
        const int i = play.upgrades.GetCurrentUpgrade();
        ASSERT_LT(i, thresholds.count);
        const int lower = i > 0 ? thresholds[i - 1].resourceValue : 0;
        const int upper = thresholds[i].resourceValue;
        const ResourceBar& bar = play.gui.GetResourceBar();
        EXPECT_EQ(bar.minimum, lower);
        EXPECT_EQ(bar.maximum, upper);
        const int resources = static_cast<int>(play.player->GetResources());
        EXPECT_EQ(bar.GetNumber().text, std::to_string(resources - lower));
        EXPECT_FLOAT_EQ(bar.GetFill().percentageFilled,
                        static_cast<float>(resources - lower) / static_cast<float>(upper - lower));
    }
    // Props and pick-ups of the level, active or waiting to be woken.
    int Placed(Level& level, int kind)
    {
        int n = 0;
        for (int i = 0; i < level.activeEntities.count; ++i)
            if (level.activeEntities[i]->GetSpawnRecord().kind == kind) ++n;
        for (const auto& [id, entity] : level.inactiveEntities)
            if (entity->GetSpawnRecord().kind == kind) ++n;
        return n;
    }

    Pixels last;
    int queuedSprites = 0;
};

}  // namespace

TEST_F(PlayLive, NewGameCutsceneLevelOnePlayPauseQuitSavesAndContinueLoads)
{
    ASSERT_TRUE(app->Init());
    UseScratchSaves();
    ASSERT_EQ(Top(), StateAt(Game::MAIN_MENU));
    GameState* play = app->game.gameState;
    ASSERT_NE(play, nullptr);
    const int w = clientSize.width, h = clientSize.height;
    Frame();
    const int menuSprites = queuedSprites;

    // New game: the opening cutscene; Space shows the prompt and Enter then skips it.
    Release(KEY_ENTER);
    ASSERT_EQ(Top(), StateAt(Game::CUTSCENE_STATE));
    for (int i = 0; i < 5; ++i) Frame();
    Press(KEY_SPACE);
    Press(KEY_ENTER);
    for (int i = 0; i < 3 && Top() != play; ++i) Frame();
    ASSERT_EQ(Top(), play) << "the cutscene was not skipped";

    // Level 1 is built with everything its files place.
    ASSERT_NE(play->level, nullptr);
    Level& level = *play->level;
    EXPECT_EQ(level.levelNumber, 1);
    EXPECT_EQ(Placed(level, ENTITY_KIND_PROP), CountElements("Assets/LevelData/Level1/Props.xml", "Prop"));
    // The target crate holds one more crystal, waiting for the crate to break.
    EXPECT_EQ(Placed(level, ENTITY_KIND_PICK_UP),
              CountElements("Assets/LevelData/Level1/PickUps.xml", "PickUp") + 1);
    EXPECT_EQ(Placed(level, ENTITY_KIND_PROP), 11);
    EXPECT_EQ(level.player, play->player);
    // A new game's resource bar starts at nothing collected, towards the first upgrade.
    Frame();
    EXPECT_EQ(play->upgrades.GetCurrentUpgrade(), 0);
    EXPECT_EQ(play->gui.GetResourceBar().GetNumber().text, "0");
    ExpectResourceBar(*play, "new game");

    // A second of play: full thrust, the mouse steering right and down, the primary
    // weapon held.
    const Vector4 start4 = play->player->GetPosition();
    const Vector3 start(start4.x, start4.y, start4.z);
    keys.SetKey(kKeyW, true);
    script.held = {0};
    int fewestSprites = 1 << 30;
    for (int i = 0; i < 60; ++i) {
        keys.Move(6, 2);
        Frame();
        fewestSprites = std::min(fewestSprites, queuedSprites);
        ASSERT_EQ(Top(), play) << "play left at frame " << i;
    }
    keys.SetKey(kKeyW, false);
    script.held.clear();
    Save("Play");
    const Vector4 end4 = play->player->GetPosition();
    EXPECT_GT((Vector3(end4.x, end4.y, end4.z) - start).Length(), 5.0f) << "the ship did not fly";
    // The HUD (frames, bars, cross-hair) queues its sprites every frame of play, far more
    // than the menu's.
    EXPECT_GT(fewestSprites, menuSprites + 5);
    EXPECT_GT(Lit(last, 20), w * h / 100) << "the frame of play is black";

    // Resources past the first threshold earn its upgrade; the bar then counts from it.
    {
        const int earned = play->upgrades.GetCurrentUpgrade();
        const int first = play->upgrades.GetThresholds()[earned].resourceValue;
        play->player->SetResources(static_cast<float>(first + 20));
        Frame();
        Frame();
        ASSERT_EQ(play->upgrades.GetCurrentUpgrade(), earned + 1);
        EXPECT_EQ(play->gui.GetResourceBar().GetNumber().text, "20");
        ExpectResourceBar(*play, "after an upgrade");
    }

    // Escape: the pause menu over the level; Escape again goes back to play.
    Release(KEY_ESCAPE);
    Frame();
    ASSERT_EQ(Top(), StateAt(Game::PAUSE_MENU));
    Release(KEY_ESCAPE);
    ASSERT_EQ(Top(), play);
    Frame();

    // Pause, then Enter: back to the main menu, which saves.
    Release(KEY_ESCAPE);
    Frame();
    ASSERT_EQ(Top(), StateAt(Game::PAUSE_MENU));
    Release(KEY_ENTER);
    ASSERT_EQ(Top(), StateAt(Game::MAIN_MENU));
    for (const char* part : {"Props.xml", "PickUps.xml", "PlayerData.xml", "EngineSaves.xml", "GUIData.xml",
                             "Music.xml", "SpawnPointData.xml"})
        EXPECT_TRUE(fs::exists(temp / "Saved Level" / "A" / part)) << part << " was not written";
    EXPECT_EQ(CountElements((temp / "Saved Level" / "A" / "Props.xml").string(), "Prop"), 11);
    {
        XMLReader loadData;
        loadData.Open((temp / "LoadData.xml").string());
        ASSERT_TRUE(loadData.GoToChild("Load"));
        EXPECT_EQ(loadData.GetString("loadWholeLevel"), "false");
    }
    // The committed and the installed load-data files are untouched by the test's save.
    EXPECT_EQ(app->game.GetSaveHandler().GetLoadDataPath(), (temp / "LoadData.xml").string());

    // Continue: level 1 again after its cutscene, built from the saved set, and it plays.
    Release(KEY_RIGHT);
    Release(KEY_ENTER);
    ASSERT_EQ(Top(), StateAt(Game::CUTSCENE_STATE));
    Press(KEY_SPACE);
    Press(KEY_ENTER);
    for (int i = 0; i < 3 && Top() != play; ++i) Frame();
    ASSERT_EQ(Top(), play);
    ASSERT_NE(play->level, nullptr);
    EXPECT_EQ(play->level->levelNumber, 1);
    EXPECT_EQ(Placed(*play->level, ENTITY_KIND_PROP), 11);
    EXPECT_EQ(Placed(*play->level, ENTITY_KIND_PICK_UP), 4);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(Lit(last, 20), w * h / 100);
    ExpectResourceBar(*play, "continued");

    // The ship is in the rebuilt level's collision tree: an enemy bolt fired at it from
    // ahead hits its shield.
    {
        const Vector4 at = play->player->GetPosition();
        Matrix44 bolt;  // facing back along -z, 60 ahead on +z
        bolt.m[0] = -1.0f;
        bolt.m[10] = -1.0f;
        bolt.m[12] = at.x;
        bolt.m[13] = at.y;
        bolt.m[14] = at.z + 60.0f;
        const float shield = play->player->GetShield()->current;
        MessageHub::Get()->GetProjectilePool()->Spawn(NameToId("EnemyLaser"), COLLISION_TYPE_ENEMY_SHOT,
                                                      bolt);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_LT(play->player->GetShield()->current, shield) << "the ship no longer collides";
    }

    // Death: the death screen over the level; Retry builds the level again from the
    // record, with a ship at full health.
    play->player->ApplyDamage(100000.0f);
    Frame();
    ASSERT_EQ(Top(), StateAt(Game::DEATH_STATE));
    Frame();
    Save("Death");
    EXPECT_GT(Lit(last, 20), w * h / 100) << "the death screen is black";
    Release(KEY_ENTER);
    ASSERT_EQ(Top(), play);
    ASSERT_NE(play->level, nullptr);
    EXPECT_EQ(play->level->levelNumber, 1);
    EXPECT_FALSE(play->player->IsDead());
    for (int i = 0; i < 10; ++i) {
        Frame();
        ASSERT_EQ(Top(), play);
    }
    ExpectResourceBar(*play, "retried");

    // The other two levels, as the end of a level's last mission reaches them: built with
    // their enemies, and played for a second with the ship flying and firing.
    for (int number : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(number));
        MessageHub::Get()->Send(Message(MSG_GO_TO_LEVEL, number));
        for (int i = 0; i < 3 && Top() != play; ++i) Frame();
        ASSERT_EQ(Top(), play);
        ASSERT_NE(play->level, nullptr);
        EXPECT_EQ(play->level->levelNumber, number);
        const std::string folder = "Assets/LevelData/Level" + std::to_string(number) + "/";
        EXPECT_EQ(Placed(*play->level, ENTITY_KIND_ENEMY) > 0,
                  CountElements(folder + "Enemies.xml", "Enemy") > 0);
        Frame();
        ExpectResourceBar(*play, "level start");
        keys.SetKey(kKeyW, true);
        script.held = {0};
        for (int i = 0; i < 60; ++i) {
            keys.Move(-4, 1);
            Frame();
            ASSERT_EQ(Top(), play) << "play left at frame " << i;
        }
        keys.SetKey(kKeyW, false);
        script.held.clear();
        Save("Play" + std::to_string(number));
        EXPECT_GT(Lit(last, 20), w * h / 100);
        if (number != 2) continue;
        // Held at the -z edge with the nose out and thrust on: the ship's own engine glow
        // does not fill the view (it used to, white-blue over the middle of the screen).
        Matrix33 facingBack;
        facingBack.m[0] = -1.0f;
        facingBack.m[8] = -1.0f;
        play->player->SetRotation(facingBack);
        play->player->SetVelocity(Vector3());
        play->player->SetPosition(Vector4(0.0f, 0.0f, -0.5f * play->level->size + 20.0f, 1.0f));
        keys.SetKey(kKeyW, true);
        for (int i = 0; i < 45; ++i) Frame();
        keys.SetKey(kKeyW, false);
        Save("HeldAtTheEdge");
        EXPECT_FLOAT_EQ(play->player->GetPosition().z, -0.5f * play->level->size);
        int bright = 0, all = 0;
        for (int y = h / 2 - h / 12; y < h / 2 + h / 6; ++y)
            for (int x = w / 3; x < 2 * w / 3; ++x, ++all) {
                const uint8_t* p = &last[size_t(y * w + x) * 4];
                if (std::max({p[0], p[1], p[2]}) > 200) ++bright;
            }
        EXPECT_LT(bright, all * 2 / 5) << "a glow covers the middle of the view at the edge";
    }
    Release(KEY_ESCAPE);
    Frame();
    Release(KEY_ENTER);
    ASSERT_EQ(Top(), StateAt(Game::MAIN_MENU));
    XMLReader loadData;
    loadData.Open((temp / "LoadData.xml").string());
    ASSERT_TRUE(loadData.GoToChild("Load"));
    EXPECT_EQ(loadData.GetString("level"), "3");
}

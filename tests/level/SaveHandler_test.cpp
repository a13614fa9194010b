// The level record through a whole game's files: a new game read from the level directory,
// a save into the saved level set and the load-data file, and a continue that reads the
// saved set back into an equal record.
#include "level/SaveHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/EngineSavesFile.h"
#include "level/Level.h"
#include "level/SavedGameFixture.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"
#include "support/CommaLocale.h"

namespace {

// Fixture for the tests below. gtest builds a new one for each test, so `files` and `events` start
// afresh, and two handlers inside one test share both. A handler goes through Start, then Load or
// LoadLevelByNumber, and then Save, which writes nothing while the record has no level.
class SaveHandlerTest : public ::testing::Test {
protected:
    // Runs once, before the first test's fixture is built, so the hub exists before any handler is
    // made. The checkpoint test relies on it to get its messages to the handler.
    static void SetUpTestSuite() { MessageHub::Create(); }

    // Wires the handler to the fixture's objects and reads the root file. The level number is
    // still -1 afterwards; a level comes in only through a later load.
    void Start(SaveHandler& handler)
    {
        // The engine is the fixture's own, so a test can ask it directly for events that a load
        // put there.
        handler.fileReader.SetEventEngine(&events);
        // Sharing one music library lets tests compare music by pointer: asking it again for the
        // same name gives the same object.
        handler.fileReader.SetSoundLibrary(&files.music);
        handler.InitFrom(files.Dir() + "Root.xml");
    }

    // Every kind of state a checkpoint leaves in the record, set to values that show
    // a lost field, a changed order or a rounded number.
    void FillLikeACheckpoint(LevelData& record)
    {
        // Eight significant digits, of which the file keeps six: 12345.678 comes back as 12345.7.
        record.size = 12345.678f;
        record.mission = 2;
        // The indices rely on the order a new game loads: 0 player, 1-2 props, 3-4 enemies, 5
        // pick-up, 6-7 trigger spots, 8-10 wave enemies. A change to the fixture's level files
        // that shifts them means changing the indices here too.
        record.entities[1].health = 12.5f;
        record.entities[3].active = false;
        // Element 12 is the x position. Matrices are written with four decimals, so 1.23456 goes
        // into the file as 1.2346.
        record.entities[4].orientation.m[12] = 1.23456f;
        record.entities[5].saved = false;  // the pick-up: never written
        // A projectile is not among the kinds a save writes. Added at index 11, it must be missing
        // from the record that is read back.
        EntityData projectile;
        projectile.kind = ENTITY_KIND_PROJECTILE;
        record.entities.Add(projectile);

        EventEngineSnapshot& e = record.eventState;
        e.current_event = NameToId("openDoors");
        e.current_id = 41;
        // Setting the count to zero drops what the load left, so the queue holds exactly 5, 7, 9
        // and the order can be checked.
        e.EventQueue.count = 0;
        for (int id : {5, 7, 9}) e.EventQueue.Add(id);
        e.ActiveTimerEvents.Add(NameToId("openDoors"));
        // The load has already put gateState here with value 0. Without the reset there would be
        // two records for the same name instead of one at 2.
        e.StateEvents.count = 0;
        e.StateEvents.Add({NameToId("gateState"), 2.0f});
        LerpingEntity move;
        // Vectors keep four decimals, so x is rounded to 1.2346, while the other components here
        // fit and come back exactly.
        move.target_position = Vector3(1.23456f, -2.0f, 3.0f);
        move.start_position = Vector3(0.5f, 0.25f, -100.125f);
        // Plain floats keep six significant digits: this one is written as 3.33333, while 1.25
        // below survives unchanged.
        move.total_time = 3.3333333f;
        move.current_time = 1.25f;
        move.entity_id = NameToId("crateA");
        e.LerpingEntities.Add(move);
        RotatingEntity turn;
        turn.total_time = 10.0f;
        turn.current_time = 0.1f;
        turn.rotation_values = Vector3(0.0f, 1.5f, -0.75f);
        turn.entity_id = NameToId("guard");
        e.RotatingEntities.Add(turn);
        e.Sounds = {{NameToId("hum"), true}, {NameToId("buzz"), false}};

        DialogueSnapshot& d = record.dialogueState;
        d.current_dialogue = NameToId("intro");
        d.DialogueQueue.Add(NameToId("second"));
        d.DialogueQueue.Add(NameToId("third"));
        // The pair is the current line and the time since the last line. "third" is queued but has
        // no entry here, so the queue and the progress table have different contents.
        d.Dialogues[NameToId("intro")] = {2, 1.75f};
        d.Dialogues[NameToId("second")] = {0, 0.0f};
        record.currentUpgrade = 3;

        PlayerSaveData& p = record.player;
        p.maxHealth = 150.0f;
        p.resources = 33.3333f;
        p.maxShield = 80.0f;
        p.currentShield = 12.5f;
        p.primaryIndex = 2;
        p.secondaryIndex = 3;
        // Four weapons, so that the indices 2 and 3 set above both fall inside the list.
        p.weaponIds.Add(NameToId("Laser"));
        p.weaponIds.Add(NameToId("Rockets"));
        p.weaponIds.Add(NameToId("Mines"));
        p.weaponIds.Add(NameToId("Flak"));

        GUISaveData& g = record.gui;
        g.dialogueBoxPosition = {12.5f, -100.0f};
        g.dialogueBoxSlideTimer = 0.25f;
        // Neighbouring flags get opposite values here and below, so two that were swapped on the
        // way through the file would fail the comparison.
        g.dialogueBoxSliding = true;
        g.dialogueBoxOpening = false;
        g.portraitId = NameToId("captain");
        // Quotes, `<` and `&` must be escaped in XML; the text comes back equal only if writer and
        // reader agree on that.
        g.boxText = "Hold on, pilot! <5 & \"6\">";
        g.upgradesPanelPosition = {640.0f, 12.0625f};
        g.upgradesPanelSlideTimer = 0.5f;
        g.upgradesPanelOpening = true;
        g.upgradesPanelSliding = false;
        g.upgradesLineCount = 3;
        g.upgradesDisplayTimer = 4.125f;
        g.flareWarningRunning = true;
        g.flareStriking = false;
        g.flareCountdown = 7.0f;
        g.countdownPulseTimer = 0.3f;
        g.resourceUpperThreshold = 250;
        g.resourceLowerThreshold = 100;

        // Needs a loaded level with a spawn point of at least two waves. Only wave 0 is marked as
        // spawned; wave 1 stays unspawned, so a flag applied to both would show.
        SpawnPointData& s = record.spawnPoints[0];
        s.current_wave = 1;
        s.elapsed_time_this_wave = 4.5f;
        s.nr_of_dead_enemies_this_wave = 1;
        s.active = false;
        s.waves[0].has_spawned = true;
    }

    // Compares a snapshot that was read back with the one that was saved. Each list's count is
    // asserted before its elements are indexed. A failed ASSERT leaves only this function, and the
    // caller carries on with its own checks.
    void ExpectSameSnapshot(const EventEngineSnapshot& a, const EventEngineSnapshot& b)
    {
        EXPECT_EQ(a.current_event, b.current_event);
        EXPECT_EQ(a.current_id, b.current_id);
        ASSERT_EQ(a.EventQueue.count, b.EventQueue.count);
        for (int i = 0; i < a.EventQueue.count; ++i) EXPECT_EQ(a.EventQueue[i], b.EventQueue[i]);
        ASSERT_EQ(a.ActiveTimerEvents.count, b.ActiveTimerEvents.count);
        for (int i = 0; i < a.ActiveTimerEvents.count; ++i)
            EXPECT_EQ(a.ActiveTimerEvents[i], b.ActiveTimerEvents[i]);
        ASSERT_EQ(a.StateEvents.count, b.StateEvents.count);
        for (int i = 0; i < a.StateEvents.count; ++i) {
            EXPECT_EQ(a.StateEvents[i].id, b.StateEvents[i].id);
            EXPECT_EQ(a.StateEvents[i].states, b.StateEvents[i].states);
        }
        ASSERT_EQ(a.LerpingEntities.count, b.LerpingEntities.count);
        for (int i = 0; i < a.LerpingEntities.count; ++i) {
            const LerpingEntity &x = a.LerpingEntities[i], &y = b.LerpingEntities[i];
            EXPECT_EQ(x.entity_id, y.entity_id);
            // Four decimals can be off by up to 0.00005; here 1.23456 against 1.2346 differs by
            // 0.00004.
            EXPECT_NEAR(x.target_position.x, y.target_position.x, 0.00005f);
            // Compared exactly, because -100.125 needs just three decimals.
            EXPECT_EQ(x.start_position.z, y.start_position.z);
            // 3.3333333 against 3.33333 differs by about 0.0000033, which is inside the tolerance.
            EXPECT_NEAR(x.total_time, y.total_time, 0.00001f);
            EXPECT_EQ(x.current_time, y.current_time);
        }
        ASSERT_EQ(a.RotatingEntities.count, b.RotatingEntities.count);
        for (int i = 0; i < a.RotatingEntities.count; ++i) {
            EXPECT_EQ(a.RotatingEntities[i].entity_id, b.RotatingEntities[i].entity_id);
            EXPECT_EQ(a.RotatingEntities[i].rotation_values.z, b.RotatingEntities[i].rotation_values.z);
        }
        EXPECT_EQ(a.Sounds, b.Sounds);
    }

    // Shared by the plain and the decimal-comma test. The second handler starts with an empty
    // record, so whatever matches the first one came through the files. It returns void because
    // the ASSERT macros need that.
    void SaveAndContinue()
    {
        SaveHandler first(files.SavedFolder());
        Start(first);
        first.Load("NewGame");
        // Without a level number the save would write nothing, and the later failures would hide
        // the real cause.
        ASSERT_EQ(first.record.level, 1);
        FillLikeACheckpoint(first.record);
        first.Save();

        // The save points the record at the part files it wrote, and changes nothing else.
        // The first save goes into the first set folder.
        const std::string set = files.SavedFolder() + "A/";
        EXPECT_EQ(first.record.playerDataPath, set + "PlayerData.xml");
        EXPECT_EQ(first.record.guiDataPath, set + "GUIData.xml");
        EXPECT_EQ(first.record.spawnPointDataPath, set + "SpawnPointData.xml");
        // Unlike the three paths above, this one is not filled in by a save. The second handler
        // gets it from the load-data file, as checked further down.
        EXPECT_TRUE(first.record.engineSavesPath.empty());
        // The player entity has no part file of its own: it is stored as a Player element in the
        // load-data file.
        for (const char* name :
             {"EngineSaves.xml", "Props.xml", "Enemies.xml", "PickUps.xml", "TriggerSpots.xml", "Music.xml",
              "SpawnPointData.xml", "PlayerData.xml", "GUIData.xml"})
            EXPECT_TRUE(std::filesystem::exists(set + name)) << name;

        SaveHandler second(files.SavedFolder());
        Start(second);
        second.Load("Load");
        const LevelData& a = first.record;
        const LevelData& b = second.record;
        EXPECT_EQ(b.level, 1);
        EXPECT_EQ(b.mission, 2);
        EXPECT_EQ(b.size, 12345.7f) << "six significant digits";
        EXPECT_EQ(b.eventsPath, a.eventsPath);
        EXPECT_EQ(b.lightsPath, a.lightsPath);
        EXPECT_EQ(b.dialoguesPath, a.dialoguesPath);
        EXPECT_EQ(b.spawnPointsPath, a.spawnPointsPath);
        EXPECT_EQ(b.skyboxPath, a.skyboxPath);
        EXPECT_EQ(b.missionsPath, a.missionsPath);
        EXPECT_EQ(b.levelFilePath, files.Dir() + "Level1.xml")
            << "the solar flares still come from the level file";
        EXPECT_EQ(b.engineSavesPath, files.SavedFolder() + "A/EngineSaves.xml");
        EXPECT_EQ(b.playerDataPath, a.playerDataPath);
        EXPECT_EQ(b.guiDataPath, a.guiDataPath);
        EXPECT_EQ(b.spawnPointDataPath, a.spawnPointDataPath);

        // Saved records by kind, in record order; the unsaved pick-up and the projectile
        // are gone, and the wave enemies are not made a second time.
        std::vector<const EntityData*> expected;
        // The outer loop runs over the kinds in the order they are read back, the inner one over
        // record order. With the pick-up and projectile left out, the expected indices are 0, 1,
        // 2, 3, 4, 8, 9, 10, 6, 7: the wave enemies move ahead of the trigger spots. The inactive
        // enemy at 3 stays in, since `active` plays no part in the choice. The pointers stay valid
        // because the first record is not changed again.
        for (int kind : {ENTITY_KIND_PLAYER, ENTITY_KIND_PROP, ENTITY_KIND_ENEMY, ENTITY_KIND_PICK_UP,
                         ENTITY_KIND_TRIGGER_SPOT})
            for (const EntityData& e : a.entities)
                if (e.kind == kind && e.saved) expected.push_back(&e);
        ASSERT_EQ(b.entities.count, static_cast<int>(expected.size()));
        for (int i = 0; i < b.entities.count; ++i) {
            // Adds the index to any failure reported from inside ExpectSameRecord.
            SCOPED_TRACE("record " + std::to_string(i));
            ExpectSameRecord(b.entities[i], *expected[i], events);
        }

        ASSERT_EQ(b.spawnPoints.count, 1);
        EXPECT_EQ(b.spawnPoints[0].current_wave, 1);
        EXPECT_EQ(b.spawnPoints[0].elapsed_time_this_wave, 4.5f);
        EXPECT_EQ(b.spawnPoints[0].nr_of_dead_enemies_this_wave, 1);
        EXPECT_FALSE(b.spawnPoints[0].active);
        EXPECT_TRUE(b.spawnPoints[0].waves[0].has_spawned);
        EXPECT_FALSE(b.spawnPoints[0].waves[1].has_spawned);

        ExpectSameSnapshot(b.eventState, a.eventState);
        EXPECT_EQ(b.eventState.LerpingEntities[0].total_time, 3.33333f) << "six significant digits";
        EXPECT_EQ(b.eventState.LerpingEntities[0].target_position.x, 1.2346f) << "four decimals";
        // The builder reads the dialogue and upgrade parts itself.
        DialogueSnapshot dialogue;
        // Read straight from the file, so these checks say nothing about the dialogue part of the
        // second record.
        ASSERT_TRUE(EngineSavesFile::ReadDialogueState(b.engineSavesPath, dialogue));
        EXPECT_EQ(dialogue.current_dialogue, a.dialogueState.current_dialogue);
        ASSERT_EQ(dialogue.DialogueQueue.count, 2);
        EXPECT_EQ(dialogue.DialogueQueue[0], NameToId("second"));
        EXPECT_EQ(dialogue.DialogueQueue[1], NameToId("third"));
        ASSERT_EQ(dialogue.Dialogues.size(), 2u);
        EXPECT_EQ(dialogue.Dialogues[NameToId("intro")].current_line, 2);
        EXPECT_EQ(dialogue.Dialogues[NameToId("intro")].time_since_last_line, 1.75f);
        // Neither the saved 3 nor the unset -1, so a reader that returns true without storing a
        // value is noticed.
        int upgrade = -7;
        ASSERT_TRUE(EngineSavesFile::ReadUpgradeState(b.engineSavesPath, upgrade));
        EXPECT_EQ(upgrade, 3);

        EXPECT_EQ(b.player.maxHealth, 150.0f);
        // 33.3333 has exactly six significant digits, so it survives the text form and can be
        // compared exactly.
        EXPECT_EQ(b.player.resources, 33.3333f);
        EXPECT_EQ(b.player.maxShield, 80.0f);
        EXPECT_EQ(b.player.currentShield, 12.5f);
        EXPECT_EQ(b.player.primaryIndex, 2);
        EXPECT_EQ(b.player.secondaryIndex, 3);
        ASSERT_EQ(b.player.weaponIds.count, 4);
        EXPECT_EQ(b.player.weaponIds[0], NameToId("Laser"));
        EXPECT_EQ(b.player.weaponIds[1], NameToId("Rockets"));
        EXPECT_EQ(b.player.weaponIds[3], NameToId("Flak"));

        const GUISaveData& g = b.gui;
        EXPECT_EQ(g.dialogueBoxPosition.x, 12.5f);
        EXPECT_EQ(g.dialogueBoxPosition.y, -100.0f);
        EXPECT_EQ(g.dialogueBoxSlideTimer, 0.25f);
        EXPECT_TRUE(g.dialogueBoxSliding);
        EXPECT_FALSE(g.dialogueBoxOpening);
        EXPECT_EQ(g.portraitId, NameToId("captain"));
        EXPECT_EQ(g.boxText, a.gui.boxText);
        EXPECT_EQ(g.upgradesPanelPosition.y, 12.0625f);
        EXPECT_EQ(g.upgradesPanelSlideTimer, 0.5f);
        EXPECT_TRUE(g.upgradesPanelOpening);
        EXPECT_FALSE(g.upgradesPanelSliding);
        EXPECT_EQ(g.upgradesLineCount, 3);
        EXPECT_EQ(g.upgradesDisplayTimer, 4.125f);
        EXPECT_TRUE(g.flareWarningRunning);
        EXPECT_FALSE(g.flareStriking);
        EXPECT_EQ(g.flareCountdown, 7.0f);
        EXPECT_EQ(g.countdownPulseTimer, 0.3f);
        EXPECT_EQ(g.resourceUpperThreshold, 250);
        EXPECT_EQ(g.resourceLowerThreshold, 100);

        EXPECT_EQ(b.normalMusic, a.normalMusic);
        EXPECT_EQ(b.battleMusic, a.battleMusic);
        // Rules out that the two comparisons above passed merely because both pointers were null.
        EXPECT_NE(b.normalMusic, nullptr);
    }

    // Handlers are locals of the test bodies, so they are destroyed before these members, whose
    // addresses Start handed to them.
    SavedGameFiles files{"save_handler_test"};
    EventEngine events;
};

TEST_F(SaveHandlerTest, NewGameReadsTheWholeLevelFromTheDirectory)
{
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    // Start has read the level directory but loaded no level, which is why HasLevel already
    // answers.
    EXPECT_EQ(handler.record.level, -1);
    EXPECT_TRUE(handler.HasLevel(1));
    EXPECT_TRUE(handler.HasLevel(2));
    EXPECT_FALSE(handler.HasLevel(3));

    handler.Load("NewGame");
    const LevelData& r = handler.record;
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.mission, 0);
    EXPECT_EQ(r.size, 30000.5f);
    EXPECT_EQ(r.eventsPath, files.Dir() + "Events.xml");
    EXPECT_EQ(r.lightsPath, files.Dir() + "Lights.xml");
    EXPECT_EQ(r.dialoguesPath, files.Dir() + "Dialogues.xml");
    EXPECT_EQ(r.spawnPointsPath, files.Dir() + "SpawnPoints.xml");
    EXPECT_EQ(r.skyboxPath, files.Dir() + "Sky.dds");
    EXPECT_EQ(r.missionsPath, files.Dir() + "Missions.xml");
    EXPECT_EQ(r.levelFilePath, files.Dir() + "Level1.xml");
    EXPECT_TRUE(r.engineSavesPath.empty());
    EXPECT_TRUE(r.spawnPointDataPath.empty());
    EXPECT_TRUE(r.playerDataPath.empty());
    EXPECT_TRUE(r.guiDataPath.empty());

    // Player, props, enemies, pick-ups, trigger spots, then the wave enemies.
    const std::vector<int> kinds = {0, 3, 3, 1, 1, 5, 4, 4, 1, 1, 1};
    ASSERT_EQ(r.entities.count, static_cast<int>(kinds.size()));
    for (int i = 0; i < r.entities.count; ++i) EXPECT_EQ(r.entities[i].kind, kinds[i]) << i;
    EXPECT_EQ(r.entities[0].orientation.m[12], 100.5f);
    EXPECT_EQ(r.entities[0].orientation.m[14], 3000.25f);
    // Index 8 is the first wave enemy, right after the two trigger spots; its id is built from the
    // spawn point's name and a number.
    EXPECT_EQ(r.entities[8].id, NameToId("nestwave0"));
    EXPECT_EQ(r.entities[10].nameId, NameToId("Bomber"));
    ASSERT_EQ(r.spawnPoints.count, 1);
    EXPECT_TRUE(r.spawnPoints[0].active);

    // A fresh snapshot of the events file: its STATE record at 0, nothing waiting.
    ASSERT_EQ(r.eventState.StateEvents.count, 1);
    EXPECT_EQ(r.eventState.StateEvents[0].id, NameToId("gateState"));
    EXPECT_EQ(r.eventState.StateEvents[0].states, 0.0f);
    EXPECT_NE(r.eventState.current_id, -1);
    EXPECT_NE(events.FindEvent(NameToId("openDoors")), nullptr);

    EXPECT_EQ(r.normalMusic, files.music.CreateMusic(NameToId("Calm")));
    EXPECT_EQ(r.battleMusic, files.music.CreateMusic(NameToId("Fight")));
    // Nothing saved: the player, the HUD and the upgrades keep their own.
    EXPECT_EQ(r.player.maxHealth, -1.0f);
    EXPECT_TRUE(r.gui.IsUnset());
    EXPECT_EQ(r.currentUpgrade, -1);
    EXPECT_EQ(r.dialogueState.current_dialogue, -1);
}

TEST_F(SaveHandlerTest, NextLevelByNumberAndTheDirectory)
{
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    handler.ResetLevelData();
    handler.record.level = 1;
    handler.record.mission = 0;
    handler.LoadLevelByNumber();
    EXPECT_EQ(handler.record.entities.count, 11);
    EXPECT_EQ(handler.record.levelFilePath, files.Dir() + "Level1.xml");

    // A number given twice keeps its last path; a Level without number is left out; a
    // lookup of a missing number leaves the directory as it was.
    EXPECT_EQ(handler.fileReader.GetLevelPath(2), files.Dir() + "Level2.xml");
    EXPECT_EQ(handler.fileReader.GetLevelDirectory().size(), 2u);
    // Clears the 11 entities of level 1. Number 3 has no path, so the load adds nothing and the
    // count must still be 0.
    handler.ResetLevelData();
    handler.record.level = 3;
    handler.LoadLevelByNumber();
    EXPECT_EQ(handler.record.entities.count, 0);
    EXPECT_FALSE(handler.HasLevel(3));
}

TEST_F(SaveHandlerTest, ContinueAfterASaveGivesTheCheckpointBack)
{
    SaveAndContinue();
}

TEST_F(SaveHandlerTest, ContinueAfterASaveUnderADecimalCommaLocale)
{
    // Stays in force until the test ends, so both the save and the continue run under it.
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale on this machine";
    SaveAndContinue();
    // The box position 12.5 would appear as "12,5" if numbers were formatted by the locale.
    EXPECT_EQ(files.Read("Saved Level/A/GUIData.xml").find("12,5"), std::string::npos);
}

TEST_F(SaveHandlerTest, TheLoadElementIsReusedAndTheRestOfTheFileKept)
{
    const std::string before = files.Read("LoadData.xml");
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    handler.Load("NewGame");
    handler.Save();
    const std::string once = files.Read("LoadData.xml");
    handler.Save();
    // The second save goes into the other set folder and names it; nothing else changes.
    std::string twice = files.Read("LoadData.xml");
    // Both folder names are 14 characters long. Once replaced, a spot no longer matches, so
    // searching again from the same position finds the next one and the loop ends.
    for (size_t at = twice.find("Saved Level/B/"); at != std::string::npos;
         at = twice.find("Saved Level/B/", at))
        twice.replace(at, 14, "Saved Level/A/");
    EXPECT_EQ(twice, once) << "a second save writes the same state again";
    EXPECT_NE(once.find(R"(<NewGame level="1" mission="0"/>)"), std::string::npos) << once;
    // The space after the name keeps the root element LoadData from matching. First and last hit
    // being the same means there are no duplicates.
    EXPECT_EQ(once.find("<Load "), once.rfind("<Load ")) << "one Load element";
    EXPECT_NE(once.find(R"(<Load extra="kept" level="1" mission="0" loadWholeLevel="false">)"),
              std::string::npos)
        << once;

    XMLReader reader;
    reader.Open(files.Dir() + "LoadData.xml");
    ASSERT_TRUE(reader.GoToChild("Load"));
    ASSERT_TRUE(reader.GoToFirstChild());
    std::vector<std::string> children{reader.GetElementName()};
    while (reader.GoToNextSibling()) children.push_back(reader.GetElementName());
    const std::vector<std::string> order = {
        "Events",         "Lights",  "Dialogues",  "SpawnPoints",  "Skybox", "Missions",
        "Props",          "Enemies", "PickUps",    "TriggerSpots", "Music",  "EngineSaves",
        "SpawnPointData", "GUIData", "PlayerData", "LevelSize",    "Player"};
    EXPECT_EQ(children, order);
    // ReadChildAttribute looks among the children of the current element, so the reader has to
    // step back up from the last child to Load.
    reader.GoToParent();
    EXPECT_EQ(reader.ReadChildAttribute("Props", "path"), files.SavedFolder() + "B/Props.xml");
    EXPECT_FALSE(std::filesystem::exists(files.SavedFolder() + "A/Props.xml"))
        << "the previous set is removed";
    EXPECT_EQ(
        reader.ReadChildAttribute("Player", "orientation"),
        "1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 1.0000, 0.0000, "
        "100.5000, -20.0000, 3000.2500, 1.0000");
    EXPECT_EQ(reader.ReadChildAttribute("LevelSize", "size"), "30000.5");
    EXPECT_NE(before, once);
}

TEST_F(SaveHandlerTest, NothingIsWrittenWithoutALevel)
{
    const std::string before = files.Read("LoadData.xml");
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    handler.Save();
    EXPECT_EQ(files.Read("LoadData.xml"), before);
    EXPECT_FALSE(std::filesystem::exists(files.SavedFolder()));
}

TEST_F(SaveHandlerTest, ContinueWithoutASavedGameStartsNoLevel)
{
    // Replaced before Start, so the handler sees a file with no Load element from the beginning.
    files.Write("LoadData.xml", R"(<LoadData><NewGame level="1" mission="0"/></LoadData>)");
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    handler.Load("Load");
    EXPECT_EQ(handler.record.level, -1);
    EXPECT_EQ(handler.record.entities.count, 0);
    EXPECT_FALSE(handler.HasLevel(handler.record.level));
}

TEST_F(SaveHandlerTest, ASetThatCannotBeWrittenKeepsThePreviousLoadElement)
{
    // The saved-set folder's place is taken by a file: no part file can be made.
    files.Write("blocker", "not a folder");
    const std::string before = files.Read("LoadData.xml");
    // The level files still come from the fixture's directory, so the new game loads normally and
    // the save alone fails.
    SaveHandler handler(files.Dir() + "blocker/");
    Start(handler);
    handler.Load("NewGame");
    handler.Save();
    EXPECT_EQ(files.Read("LoadData.xml"), before);
}

TEST_F(SaveHandlerTest, AMissingLoadDataFileIsRebuiltOnlyFromTheShippedCopy)
{
    // Without the shipped copy there is nothing to rebuild it from: no file is made up.
    std::filesystem::remove(files.Dir() + "LoadData.xml");
    std::filesystem::remove(files.Dir() + "LoadData.shipped.xml");
    {
        SaveHandler handler(files.SavedFolder());
        Start(handler);
        // Load cannot be used here because it needs the missing file. Setting the number by hand
        // gives the save a level, so a missing level is not the reason no file appears.
        handler.ResetLevelData();
        handler.record.level = 1;
        handler.record.mission = 0;
        handler.LoadLevelByNumber();
        handler.Save();
        EXPECT_FALSE(std::filesystem::exists(files.Dir() + "LoadData.xml"));
        EXPECT_FALSE(handler.Load("NewGame"));
    }
    // With it the file comes back at start with the shipped NewGame and no saved game.
    files.Write("LoadData.shipped.xml",
                R"(<LoadData><NewGame level="1" mission="0"/><Load level="1" mission="0"/></LoadData>)");
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    const std::string rebuilt = files.Read("LoadData.xml");
    EXPECT_NE(rebuilt.find(R"(<NewGame level="1" mission="0"/>)"), std::string::npos) << rebuilt;
    EXPECT_EQ(rebuilt.find("<Load "), std::string::npos) << "the shipped Load is no save of the player's";
    EXPECT_TRUE(handler.Load("NewGame"));
    EXPECT_FALSE(handler.Load("Load"));
}

TEST_F(SaveHandlerTest, ACheckpointRefreshesTheRecordFromTheLevelBuiltLast)
{
    SaveHandler handler(files.SavedFolder());
    Start(handler);
    handler.Load("NewGame");
    // Makes the later count of 0 meaningful: there must be records for the checkpoint to replace.
    ASSERT_GT(handler.record.entities.count, 0);

    // Before any level exists a checkpoint changes nothing.
    Subscriber::Send(Message(MSG_CHECKPOINT, 0));
    EXPECT_EQ(handler.record.entities.count, 11);

    Level level{Level::Engines{}};
    level.size = 777.0f;
    handler.level = &level;
    Subscriber::Send(Message(MSG_CHECKPOINT, 3));
    // The level holds no entities: the records are replaced, the paths stay as loaded.
    EXPECT_EQ(handler.record.size, 777.0f);
    EXPECT_EQ(handler.record.entities.count, 0);
    EXPECT_EQ(handler.record.spawnPoints.count, 0);
    EXPECT_EQ(handler.record.level, 1);
    EXPECT_EQ(handler.record.eventsPath, files.Dir() + "Events.xml");
    EXPECT_NE(handler.record.normalMusic, nullptr);
    // The level is declared after the handler and so is destroyed first; clearing the pointer
    // keeps the handler from holding a dead level during its own destruction.
    handler.level = nullptr;
}

}  // namespace

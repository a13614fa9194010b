// A save interrupted at every step of its file writing (a failing write, sync or rename, or
// the process dying there), a save killed at random moments in a child process, and tables
// of broken saved games and broken level files: the next start always continues exactly
// the previous save or exactly the new one, and New Game always works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "level/EventEngine.h"
#include "level/SaveHandler.h"
#include "level/SavedGameFixture.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"

namespace {

// Stands for the process dying at a step of a file write.
struct Killed {};

// Everything of a record that a save keeps, as text (numbers as the files round them).
std::string Describe(const LevelData& r)
{
    // Saves are compared as one text, so a single comparison covers the whole record and a failure
    // prints something readable. A field that is not written here is not compared, so a newly
    // saved one has to be added.
    std::ostringstream out;
    out << "level " << r.level << " mission " << r.mission << " size " << r.size << "\n";
    // Two fields go in only in part: one element of the orientation, and whether there is an event
    // id rather than which one.
    for (const EntityData& e : r.entities)
        out << "entity " << e.kind << " " << e.nameId << " " << e.id << " " << e.active << " " << e.health
            << " " << e.orientation.m[12] << " " << (e.eventId != -1) << "\n";
    for (const SpawnPointData& s : r.spawnPoints)
        out << "spawn " << s.id << " " << s.current_wave << " " << s.elapsed_time_this_wave << " " << s.active
            << "\n";
    const EventEngineSnapshot& v = r.eventState;
    out << "events " << v.current_event << " " << v.current_id << " q";
    for (int id : v.EventQueue) out << " " << id;
    out << " t";
    for (int id : v.ActiveTimerEvents) out << " " << id;
    // Checkpoint() sets dialogueState, while this reads continuedDialogueState, because the
    // records described here are ones that Continue has loaded.
    out << "\ndialogue " << r.continuedDialogueState.current_dialogue << " upgrade " << r.currentUpgrade
        << "\n";
    const PlayerSaveData& p = r.player;
    out << "player " << p.maxHealth << " " << p.resources << " " << p.maxShield << " " << p.currentShield
        << " " << p.primaryIndex << " " << p.secondaryIndex << " w";
    for (int id : p.weaponIds) out << " " << id;
    out << "\nhud " << r.gui.boxText << " " << r.gui.dialogueBoxSlideTimer << " "
        << r.gui.resourceUpperThreshold << "\n";
    return out.str();
}

// Two different checkpoints of the fixture's level.
void Checkpoint(LevelData& r, int which)
{
    // The values that differ between the two checkpoints are spread over the several files of a
    // save, so a mixture of both saves matches neither expected text. For which = 1 the size is
    // 1001, the health 20 and the resources 5. The record must already hold three entities and a
    // spawn point, as they are changed by index.
    r.mission = which;
    r.size = 1000.0f + which;
    r.entities[1].health = 10.0f * (which + 1);
    r.entities[2].active = which == 1;
    r.eventState.current_id = 40 + which;
    // Emptied first, since the record may hold a queue already. Checkpoint 0 then has the id 100,
    // checkpoint 1 has 100 and 101.
    r.eventState.EventQueue.count = 0;
    for (int i = 0; i <= which; ++i) r.eventState.EventQueue.Add(100 + i);
    r.dialogueState.current_dialogue = 7 + which;
    r.currentUpgrade = which;
    r.player.maxHealth = 100.0f + which;
    r.player.resources = 5.0f * which;
    r.player.maxShield = 50.0f;
    r.player.currentShield = 25.0f + which;
    r.player.primaryIndex = 0;
    r.player.secondaryIndex = 1;
    // Two weapons are put in after the reset, so that the secondary index of 1 lies within the
    // list.
    r.player.weaponIds.count = 0;
    r.player.weaponIds.Add(NameToId("Laser"));
    r.player.weaponIds.Add(NameToId(which == 0 ? "Rockets" : "Mines"));
    r.gui.dialogueBoxSlideTimer = 0.5f * which;
    r.gui.boxText = which == 0 ? "first" : "second";
    r.gui.resourceUpperThreshold = 100 * (which + 1);
    r.spawnPoints[0].current_wave = which;
}

// A folder of game files stands for the disk and a Process for one run of the game. Making another
// Process is a restart: what it knows about the save comes from the files.
class SaveCrashTest : public ::testing::Test {
protected:
    // The hub is made once for the suite, before any Process makes its event engine.
    static void SetUpTestSuite() { MessageHub::Create(); }
    // The hook is static and the one set below refers to local variables of its test. Clearing it
    // here covers a test that ends early, so that no later write calls into variables that are
    // gone.
    void TearDown() override { FileSystem::SetWriteStepHook({}); }

    // A game process: its own event engine, as a fresh start has.
    struct Process {
        explicit Process(SaveCrashTest& test) : handler(test.files->SavedFolder())
        {
            // The reader gets its event engine and music before InitFrom, so both are in place
            // when the first level is loaded.
            handler.fileReader.SetEventEngine(&events);
            handler.fileReader.SetSoundLibrary(&test.files->music);
            handler.InitFrom(test.files->Dir() + "Root.xml");
        }
        // Declared before the handler, whose reader is given its address, so that it is destroyed
        // after the handler.
        EventEngine events;
        SaveHandler handler;
    };

    // Plays the level to a checkpoint and saves it. The wave enemies stand where the same
    // draws put them, so that two runs save equal records.
    void SaveCheckpoint(Process& process, int which)
    {
        Random::Seed(77);
        // Loading a new game fills the record with the entities and spawn points that Checkpoint
        // then changes. A failed assertion leaves only this helper, not the calling test, which
        // goes on to its own checks.
        ASSERT_TRUE(process.handler.Load("NewGame"));
        Checkpoint(process.handler.record, which);
        process.handler.Save();
    }

    // What a fresh start continues, or "" when Continue refuses.
    std::string Continued()
    {
        // A new Process, so that nothing the saving one still has in memory can hide a gap in the
        // files.
        Process next(*this);
        // The empty text cannot be mistaken for a record, because Describe starts with the word
        // "level".
        if (!next.handler.Load("Load")) return std::string();
        return Describe(next.handler.record);
    }

    bool NewGameWorks()
    {
        // Whatever state the saved game is in, a new game has to begin at level 1, mission 0.
        Process next(*this);
        return next.handler.Load("NewGame") && next.handler.record.level == 1 &&
               next.handler.record.mission == 0;
    }

    // The files of the saved game that a start must find well formed.
    void ExpectNoStrayFiles()
    {
        // Files being written carry this ending until they are renamed. A start clears away what a
        // crash left, so this check belongs after a start such as Continued() or NewGameWorks().
        for (const auto& entry : std::filesystem::recursive_directory_iterator(files->Dir()))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }

    // The folder is the same for each: the old one goes first.
    void Fresh()
    {
        // With an assignment alone, the new object would be made first and the old one's
        // destructor would run afterwards, on the same folder.
        files.reset();
        files = std::make_unique<SavedGameFiles>("save_crash_test");
    }

    std::unique_ptr<SavedGameFiles> files;
};

TEST_F(SaveCrashTest, ASaveInterruptedAtAnyStepLeavesThePreviousOrTheNewSave)
{
    // The two states as a clean save and continue give them.
    Fresh();
    // Taken by way of the files and not from the record in memory, so the numbers are rounded just
    // as in the saves they are compared with.
    std::string expected[2];
    for (int which = 0; which < 2; ++which) {
        Process saving(*this);
        SaveCheckpoint(saving, which);
        expected[which] = Continued();
        ASSERT_FALSE(expected[which].empty());
    }
    // If the two were equal, the checks below could not tell the previous save from the new one.
    ASSERT_NE(expected[0], expected[1]);

    // The files after the first save, put back before each interrupted second one.
    Fresh();
    {
        Process saving(*this);
        SaveCheckpoint(saving, 0);
    }
    // A copy in memory of each file under the scratch folder. Folders are not kept; they are made
    // again from the paths of their files.
    std::vector<std::pair<std::filesystem::path, std::string>> afterFirst;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(files->scratch.path))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path());
            afterFirst.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(in), {}));
        }

    // Every step of the second save, interrupted by a failure or by the process dying.
    for (const bool dies : {true, false}) {
        // The number of steps let through before the interruption. There is no end condition: the
        // loop breaks at the first stop that the save finishes without reaching, so it adapts to
        // however many steps a save has.
        for (int stop = 0;; ++stop) {
            // Everything goes before the copy is put back, since files an interrupted save added
            // are not in the copy and would otherwise remain.
            for (const auto& entry : std::filesystem::directory_iterator(files->scratch.path))
                std::filesystem::remove_all(entry.path());
            for (const auto& [path, text] : afterFirst) {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path) << text;
            }
            Process saving(*this);
            Random::Seed(77);
            ASSERT_TRUE(saving.handler.Load("NewGame"));
            Checkpoint(saving.handler.record, 1);
            int steps = 0;
            // Just a starting value; it is used only after the hook has stored the step it
            // refused.
            FileSystem::WriteStep failed = FileSystem::WriteStep::Open;
            // Set after loading, so that the count begins with the first step of Save.
            FileSystem::SetWriteStepHook(
                [&steps, &failed, stop, dies](FileSystem::WriteStep step, const std::string&) {
                    // With stop at 2, the first two calls see 0 and 1 and pass, and the third is
                    // interrupted, leaving steps at 3. When steps fail instead of throwing, every
                    // later call is refused too, and failed keeps the last one.
                    if (steps++ < stop) return true;
                    failed = step;
                    // The exception leaves Save at this very step, so the statements after it do
                    // not run, much as if the process had ended there.
                    if (dies) throw Killed{};
                    return false;
                });
            bool interrupted = false;
            try {
                saving.handler.Save();
            } catch (const Killed&) {
                interrupted = true;
            }
            // Removed before the next start, whose own file writes must go through.
            FileSystem::SetWriteStepHook({});
            // A failed step may let Save return normally, so the count has to tell: steps goes
            // past stop only when the hook refused a call. For a save of 30 steps, stop 29 ends
            // with steps above 29, while stop 30 ends with exactly 30 and counts as finished.
            interrupted = interrupted || steps > stop;
            const std::string continued = Continued();
            SCOPED_TRACE(std::string(dies ? "killed" : "failed") + " at step " + std::to_string(stop));
            // Either save is accepted here because the interruption may fall before or after the
            // point where the new one takes over; a mixture or a refusal is not.
            EXPECT_TRUE(continued == expected[0] || continued == expected[1]) << continued;
            // A folder that cannot be synced after a rename does not undo the rename.
            if (!dies && interrupted && failed != FileSystem::WriteStep::SyncFolder) {
                EXPECT_EQ(continued, expected[0]) << "a failed save keeps the previous one";
            }
            EXPECT_TRUE(NewGameWorks());
            ExpectNoStrayFiles();
            if (!interrupted) {
                EXPECT_EQ(continued, expected[1]) << "the save that ran to its end";
                // Without this, a hook that is never called would end the loop at stop 0 and the
                // test would pass without having interrupted anything.
                EXPECT_GT(stop, 20) << "a save has many steps";
                break;
            }
        }
    }
}

// A child process saves two checkpoints in turn, again and again, until it is killed at a
// random moment; each next start must continue one of the two, whole.
TEST_F(SaveCrashTest, ASaveKilledAtRandomMomentsLeavesACompleteSave)
{
    Fresh();
    std::string expected[2];
    for (int which = 0; which < 2; ++which) {
        Process saving(*this);
        SaveCheckpoint(saving, which);
        expected[which] = Continued();
    }
    // The fixed seed gives the same delays in each run, though where in a save the kill lands
    // still depends on the machine.
    std::mt19937 random(12345);
    // The files are not put back between rounds, so each child starts from what the last killed
    // one left behind.
    for (int kill = 0; kill < 50; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Process saving(*this);
            // Alternates 0, 1, 0, 1 without end. The last complete save is thus one of the two
            // expected ones at whatever moment the signal comes.
            for (int which = 0;; which = 1 - which) {
                Random::Seed(77);
                // _exit ends the child without running the parent's destructors or the rest of the
                // test in the copied process.
                if (!saving.handler.Load("NewGame")) ::_exit(3);
                Checkpoint(saving.handler.record, which);
                saving.handler.Save();
            }
        }
        // Between 2000 and 21999 microseconds, so that kills fall into loading as well as into
        // different parts of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it has stopped writing before the files are looked
        // at.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
        const std::string continued = Continued();
        EXPECT_TRUE(continued == expected[0] || continued == expected[1]) << "kill " << kill << ":\n"
                                                                          << continued;
        XMLReader loadData;
        loadData.Open(files->Dir() + "LoadData.xml");
        EXPECT_TRUE(loadData.HasCurrentElement()) << "kill " << kill;
        ExpectNoStrayFiles();
    }
    EXPECT_TRUE(NewGameWorks());
}

TEST_F(SaveCrashTest, BrokenSavesAreRefusedAndKeepNewGameWorking)
{
    struct Case {
        const char* what;
        const char* file;         // relative to the scratch folder; "" = the load-data file itself
        const char* replacement;  // the file's new text; nullptr removes it
    };
    // Each row damages one file of an otherwise complete save, and Continue has to refuse the
    // whole of it instead of loading the parts that remain. The ranges are tested at their edges:
    // with two weapons, index 2 is the first one past the list, and a hull of 0 is refused just
    // like -5.
    const Case cases[] = {
        {"an empty part file", "Saved Level/A/PickUps.xml", ""},
        {"a cut part file", "Saved Level/A/Enemies.xml", "<Enemies><Enemy name=\"Drone\""},
        {"a missing part file", "Saved Level/A/Props.xml", nullptr},
        {"an empty engine saves file", "Saved Level/A/EngineSaves.xml", ""},
        {"engine saves without the upgrades", "Saved Level/A/EngineSaves.xml",
         "<EngineSaves><EventEngine><Data current_event=\"-1\" "
         "current_id=\"1\"/><EventQueue/><ActiveTimerEvents/>"
         "<StateEvents/><LerpingEntities/><RotatingEntities/><Sounds/></EventEngine><DialogueEngine><Data "
         "current_dialogue=\"-1\"/><DialogueQueue/><Dialogues/></DialogueEngine></EngineSaves>"},
        {"a timer that is no number", "Saved Level/A/EngineSaves.xml",
         "<EngineSaves><EventEngine><Data current_event=\"-1\" "
         "current_id=\"1\"/><EventQueue/><ActiveTimerEvents/>"
         "<StateEvents/><LerpingEntities><LerpingEntity target_position=\"0, 0, 0\" start_position=\"0, 0, "
         "0\" "
         "total_time=\"nan\" current_time=\"0\" "
         "entity_id=\"1\"/></LerpingEntities><RotatingEntities/><Sounds/>"
         "</EventEngine><DialogueEngine><Data "
         "current_dialogue=\"-1\"/><DialogueQueue/><Dialogues/></DialogueEngine>"
         "<UpgradesManager><Data current_upgrade=\"0\"/></UpgradesManager></EngineSaves>"},
        {"a hull of 0", "Saved Level/A/PlayerData.xml",
         "<PlayerData><Data max_health=\"0\" resources=\"0\" max_shield=\"1\" current_shield=\"1\" "
         "primary_weapon=\"0\" "
         "secondary_weapon=\"1\"/><Weapons/></PlayerData>"},
        {"a negative hull", "Saved Level/A/PlayerData.xml",
         "<PlayerData><Data max_health=\"-5\" resources=\"0\" max_shield=\"1\" current_shield=\"1\" "
         "primary_weapon=\"0\" "
         "secondary_weapon=\"1\"/><Weapons/></PlayerData>"},
        {"an infinite shield", "Saved Level/A/PlayerData.xml",
         "<PlayerData><Data max_health=\"10\" resources=\"0\" max_shield=\"inf\" current_shield=\"1\" "
         "primary_weapon=\"0\" "
         "secondary_weapon=\"1\"/><Weapons/></PlayerData>"},
        {"negative resources", "Saved Level/A/PlayerData.xml",
         "<PlayerData><Data max_health=\"10\" resources=\"-1\" max_shield=\"1\" current_shield=\"1\" "
         "primary_weapon=\"0\" "
         "secondary_weapon=\"1\"/><Weapons/></PlayerData>"},
        {"a weapon index past the weapons", "Saved Level/A/PlayerData.xml",
         "<PlayerData><Data max_health=\"10\" resources=\"0\" max_shield=\"1\" current_shield=\"1\" "
         "primary_weapon=\"0\" "
         "secondary_weapon=\"2\"/><Weapons><Weapon id=\"1\"/><Weapon id=\"2\"/></Weapons></PlayerData>"},
        {"a negative weapon index", "Saved Level/A/PlayerData.xml",
         "<PlayerData><Data max_health=\"10\" resources=\"0\" max_shield=\"1\" current_shield=\"1\" "
         "primary_weapon=\"-1\" "
         "secondary_weapon=\"1\"/><Weapons/></PlayerData>"},
        {"a HUD without its resources", "Saved Level/A/GUIData.xml",
         "<GUIData><Dialogue current_position=\"0, 0\" current_time=\"-1\" is_scrolling=\"0\" "
         "is_going_up=\"0\" "
         "current_image_sprite=\"0\" current_dialogue_text=\"\"/></GUIData>"},
        {"a HUD countdown that is no number", "Saved Level/A/GUIData.xml",
         "<GUIData><Dialogue current_position=\"0, 0\" current_time=\"-1\" is_scrolling=\"0\" "
         "is_going_up=\"0\" "
         "current_image_sprite=\"0\" current_dialogue_text=\"\"/><Upgrades current_position=\"0, 0\" "
         "current_time=\"0\" "
         "is_going_up=\"0\" is_scrolling=\"0\" number_of_active_fonts=\"0\" "
         "current_display_time=\"0\"/><SolarFlares "
         "start_up=\"1\" is_active=\"0\" current_count_down=\"-nan\" current_pulse_time=\"0\"/><Resources "
         "current_max_value=\"100\" last_max_value=\"0\"/></GUIData>"},
        {"an empty spawn point state", "Saved Level/A/SpawnPointData.xml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        {
            Process saving(*this);
            // One save into a fresh folder puts its parts into "Saved Level/A", which is where the
            // paths of the cases point.
            SaveCheckpoint(saving, 1);
        }
        const std::string path = files->Dir() + c.file;
        if (c.replacement)
            files->Write(c.file, c.replacement);
        else
            std::filesystem::remove(path);
        // Read after the damage and before any start, so the comparison at the end shows that
        // neither the refused Continue nor the new game rewrote it.
        const std::string loadData = files->Read("LoadData.xml");
        EXPECT_TRUE(Continued().empty());
        EXPECT_TRUE(NewGameWorks());
        EXPECT_EQ(files->Read("LoadData.xml"), loadData) << "the saved game is left for the player to mend";
    }

    // A load-data file whose Load names a mission or a level that do not exist.
    const struct {
        const char* what;
        const char* from;
        const char* to;
    } elements[] = {
        {"a mission past the missions", "mission=\"1\"", "mission=\"3\""},
        {"a negative mission", "mission=\"1\"", "mission=\"-1\""},
        {"a level the directory lacks", "level=\"1\" mission=\"1\"", "level=\"4\" mission=\"1\""},
        {"no level number", "level=\"1\" mission=\"1\"", "mission=\"1\""},
    };
    // Here the part files stay whole and just the entry that leads to them is wrong, so the
    // refusal has to come from checking its numbers.
    for (const auto& e : elements) {
        SCOPED_TRACE(e.what);
        Fresh();
        {
            Process saving(*this);
            SaveCheckpoint(saving, 1);
        }
        std::string text = files->Read("LoadData.xml");
        // The search starts at "<Load " with the space, which skips both the LoadData root and the
        // NewGame element. NewGame has a level of 1 too, and changing that one would test
        // something else.
        const size_t at = text.find(e.from, text.find("<Load "));
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string(e.from).size(), e.to);
        files->Write("LoadData.xml", text);
        EXPECT_TRUE(Continued().empty());
        EXPECT_TRUE(NewGameWorks());
    }
}

TEST_F(SaveCrashTest, ABrokenLoadDataFileIsRebuiltAndTheSaveKeptWhereItCanBeRead)
{
    struct Case {
        const char* what;
        const char* text;  // nullptr: the file is removed
        // True where the Load element is still intact, so that a rebuilt file has to go on
        // pointing to the save.
        bool keepsSave;
    };
    // The last two rows leave their text empty because it is not used: their damage is cut out of
    // the real file below.
    const Case cases[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"cut", "<LoadData><NewGame level=\"1\" mission=\"0\"/><Load level", false},
        {"no root element", "<!-- nothing -->", false},
        {"no NewGame", "", true},
        {"a NewGame without its level", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        {
            Process saving(*this);
            SaveCheckpoint(saving, 1);
        }
        // What Continue gives before the damage, to compare with what it gives after the
        // rebuilding.
        const std::string saved = Continued();
        std::string text = files->Read("LoadData.xml");
        if (c.keepsSave) {
            const std::string newGame = "<NewGame level=\"1\" mission=\"0\"/>";
            const size_t at = text.find(newGame);
            ASSERT_NE(at, std::string::npos) << text;
            // The name of the case picks the damage: NewGame is taken out altogether, or put back
            // without its level. The Load element is not touched in either.
            text.replace(at, newGame.size(),
                         std::string(c.what) == "no NewGame" ? "" : "<NewGame mission=\"0\"/>");
        } else if (c.text) {
            text = c.text;
        }
        // Only the "missing" row has neither a text nor keepsSave, so it is the one that removes
        // the file.
        if (c.text || c.keepsSave)
            files->Write("LoadData.xml", text);
        else
            std::filesystem::remove(files->Dir() + "LoadData.xml");
        // A stray temporary file of a crashed save is ignored and cleaned up.
        files->Write("LoadData.xml.tmp", "<LoadData><Load level=\"1\"");
        // A second stray file in a folder of parts shows that the cleaning goes beyond the top
        // folder.
        files->Write("Saved Level/B/Props.xml.tmp", "<Props>");

        // This is the first start on the damaged files. Continued() after it is a second one, so a
        // save that counts as kept has survived the rebuilding and another start.
        EXPECT_TRUE(NewGameWorks());
        EXPECT_EQ(Continued(), c.keepsSave ? saved : std::string());
        ExpectNoStrayFiles();
        XMLReader rebuilt;
        rebuilt.Open(files->Dir() + "LoadData.xml");
        // Whatever was wrong before, the file on disk has a NewGame element again.
        EXPECT_TRUE(rebuilt.GoToChild("NewGame")) << files->Read("LoadData.xml");

        // The next save works as any other.
        Process saving(*this);
        SaveCheckpoint(saving, 0);
        EXPECT_FALSE(Continued().empty());
    }
}

TEST_F(SaveCrashTest, ALevelWhoseFilesCannotBeReadStartsNothingAndSavesNothing)
{
    const struct {
        const char* what;
        const char* file;
        const char* text;  // nullptr removes the file
    } cases[] = {
        {"a cut level file", "Level1.xml", "<Level><Missions path=\"x\"/><Events"},
        {"an empty level file", "Level1.xml", ""},
        {"a missing events file", "Events.xml", nullptr},
        {"an empty missions file", "Missions.xml", ""},
        {"missions without the starting one", "Missions.xml", "<Missions/>"},
        {"a missing lights file", "Lights.xml", nullptr},
        {"a cut dialogues file", "Dialogues.xml", "<Dialogues><Dia"},
        {"a missing skybox", "Sky.dds", nullptr},
        {"an empty props file", "Props.xml", ""},
        {"a missing spawn points file", "SpawnPoints.xml", nullptr},
        {"a cut music file", "Music.xml", "<Music"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        {
            // A good save is made first, so that there is something a later Save could spoil.
            Process saving(*this);
            SaveCheckpoint(saving, 1);
        }
        const std::string loadData = files->Read("LoadData.xml");
        if (c.text)
            files->Write(c.file, c.text);
        else
            std::filesystem::remove(files->Dir() + c.file);
        // Made after the damage, so that the handler meets the broken file in its first load.
        Process process(*this);
        EXPECT_FALSE(process.handler.Load("NewGame"));
        // A failed load puts the level back to -1, the value for a record without a level. Save
        // relies on it to know that there is nothing to write.
        EXPECT_EQ(process.handler.record.level, -1);
        // LoadLevelByNumber takes its level from the record, so the number is set by hand, as for
        // a move between levels. It leads to the same broken files and has to fail in the same
        // way.
        process.handler.record.level = 1;
        process.handler.record.mission = 0;
        EXPECT_FALSE(process.handler.LoadLevelByNumber()) << "the next level";
        EXPECT_EQ(process.handler.record.level, -1);
        // Leaving play and quitting save the record; it holds no level, so nothing is written.
        process.handler.Save();
        // The good save from the beginning is still the one on disk.
        EXPECT_EQ(files->Read("LoadData.xml"), loadData);
    }
}

}  // namespace

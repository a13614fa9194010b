// The level music: the music file read into the level record and written back, and the
// player that switches between the normal and the battle track on the enemies' messages,
// cross-fading through the sound engine over the recording sound layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "level/LevelData.h"
#include "level/LevelMusicFile.h"
#include "level/LevelMusicPlayer.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

namespace {

// Fixture that runs the player over a real SoundEngine with a RecordingSoundDevice beneath it, so
// tests can read channel volumes and play calls. Three tracks are put into the library by hand,
// and the player gets its messages through the MessageHub as in play.
class LevelMusicTest : public ::testing::Test {
protected:
    // The hub is made once, before the first fixture object and its player exist; player.Init and
    // Send run against it.
    static void SetUpTestSuite() { MessageHub::Create(); }

    void SetUp() override
    {
        auto device = std::make_unique<RecordingSoundDevice>();
        // Taken before the move: the engine owns the device from the next line on, and this
        // pointer only borrows it.
        layer = device.get();
        sound.Initialize(std::move(device));
        sound.CreateChannelGroups();
        AddMusic("Calm");
        AddMusic("Fight");
        AddMusic("Other");
        // The engine and its library are ready before the player is pointed at them and
        // initialised.
        player.sound = &sound;
        player.Init();
    }

    // Enters a track under the id of its name, the same key Track looks up. The tests' numbers
    // rest on these values: a cross-fade of 2 s and a full volume of 0.5. It needs layer to be
    // set, since the stream comes from the device.
    void AddMusic(const std::string& name)
    {
        MusicDesc desc;
        desc.id = NameToId(name);
        desc.path = name + ".ogg";
        desc.crossFade = 2.0f;
        desc.volume = 0.5f;
        desc.stream = layer->CreateStream(desc.path, true);
        sound.library.music[desc.id] = desc;
    }
    // The tests compare tracks by pointer, so they rely on repeated calls with one name giving the
    // same instance.
    MusicInstance* Track(const std::string& name) { return sound.library.CreateMusic(NameToId(name)); }

    void Parse(const std::string& xml)
    {
        XMLReader reader;
        reader.OpenFromText(xml);
        // Steps from the root to its first Music child before parsing. Without one, the record is
        // left untouched.
        if (reader.GoToChild("Music")) LevelMusicFile::Parse(reader, record, sound.library);
    }

    // The track on the engine's current music slot.
    MusicInstance* Playing() { return sound.MusicSlot(sound.CurrentMusicSlot()).music; }
    void Send(int type) { Subscriber::Send(Message(type)); }
    // Frames of dt as the play screen runs them: the sound engine, then the countdown.
    void Run(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i) {
            // The countdown runs first, so a track it asks for is already in place when the sound
            // engine takes the same step.
            player.Update(dt);
            sound.Update(dt);
        }
    }
    // An empty name stands for a level that lacks that track and becomes null in the record. A
    // second call in one test acts as a retry or the next level.
    void StartLevel(const std::string& normal, const std::string& battle)
    {
        record.normalMusic = normal.empty() ? nullptr : Track(normal);
        record.battleMusic = battle.empty() ? nullptr : Track(battle);
        player.StartLevel(record);
    }

    // Declared before the player, so it is destroyed after it and the player's sound pointer stays
    // valid to the end.
    SoundEngine sound;
    RecordingSoundDevice* layer = nullptr;
    LevelData record;
    LevelMusicPlayer player;
};

TEST_F(LevelMusicTest, MusicFileSetsTheTracksByExactType)
{
    struct Case {
        const char* what;
        const char* xml;
        const char* normal;  // null for none
        const char* battle;
    };
    const Case cases[] = {
        {"both", R"(<L><Music type="Normal" name="Calm"/><Music type="Battle" name="Fight"/></L>)", "Calm",
         "Fight"},
        {"lower case sets nothing",
         R"(<L><Music type="normal" name="Calm"/><Music type="BATTLE" name="Fight"/></L>)", nullptr, nullptr},
        {"only battle", R"(<L><Music type="Battle" name="Fight"/></L>)", nullptr, "Fight"},
        {"second normal wins",
         R"(<L><Music type="Normal" name="Calm"/><Music type="Normal" name="Other"/></L>)", "Other", nullptr},
        {"no type skipped", R"(<L><Music name="Calm"/><Music type="Battle" name="Fight"/></L>)", nullptr,
         "Fight"},
        {"unknown name gives no track", R"(<L><Music type="Normal" name="Nowhere"/></L>)", nullptr, nullptr},
        {"other elements between",
         R"(<L><Music type="Normal" name="Calm"/><Note type="Battle" name="Other"/><Music type="Battle" name="Fight"/></L>)",
         "Calm", "Fight"},
        {"no name", R"(<L><Music type="Normal"/></L>)", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is shared by the cases. Without this reset, "lower case sets nothing" would
        // still find Calm and Fight from the case before.
        record.normalMusic = record.battleMusic = nullptr;
        Parse(c.xml);
        EXPECT_EQ(record.normalMusic, c.normal ? Track(c.normal) : nullptr);
        EXPECT_EQ(record.battleMusic, c.battle ? Track(c.battle) : nullptr);
    }
    // A root without Music elements leaves the fields as they were.
    record.normalMusic = Track("Calm");
    Parse(R"(<L><Other/></L>)");
    EXPECT_EQ(record.normalMusic, Track("Calm"));
}

TEST_F(LevelMusicTest, MusicFileWritesWhatItReads)
{
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("music_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string() + "/";

    record.normalMusic = Track("Calm");
    record.battleMusic = Track("Fight");
    LevelMusicFile::Write(record, folder);
    std::ifstream in(folder + "Music.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    EXPECT_NE(written.find("<Music>"), std::string::npos);
    const size_t normal = written.find(R"(<Music name="Calm" type="Normal"/>)");
    const size_t battle = written.find(R"(<Music name="Fight" type="Battle"/>)");
    // Both finds must succeed before the order is compared: npos is the largest size_t, so a
    // missing battle entry would pass the less-than check.
    ASSERT_NE(normal, std::string::npos) << written;
    ASSERT_NE(battle, std::string::npos) << written;
    EXPECT_LT(normal, battle);

    // A fresh record, so matching tracks can only have come from the file.
    LevelData back;
    XMLReader reader;
    reader.Open(folder + "Music.xml");
    // The root and its entries are both called Music; this moves from the root to the first entry.
    ASSERT_TRUE(reader.GoToChild("Music"));
    LevelMusicFile::Parse(reader, back, sound.library);
    EXPECT_EQ(back.normalMusic, record.normalMusic);
    EXPECT_EQ(back.battleMusic, record.battleMusic);

    // Neither track: an empty root.
    LevelData none;
    // Written over the file that held two tracks, so the check below also shows that the old
    // entries are gone.
    LevelMusicFile::Write(none, folder);
    XMLReader empty;
    empty.Open(folder + "Music.xml");
    EXPECT_EQ(empty.GetElementName(), "Music");
    EXPECT_FALSE(empty.HasChildElement());
    std::filesystem::remove_all(dir);
}

TEST_F(LevelMusicTest, EngagementCrossFadesToBattleAndTheNormalTrackReturnsTenSecondsAfterTheKill)
{
    StartLevel("Calm", "Fight");
    EXPECT_EQ(Playing(), Track("Calm"));
    // 5 steps of 0.5 s are 2.5 s, past the 2 s cross-fade, so Calm is at full level before the
    // fight.
    Run(5, 0.5f);
    EXPECT_EQ(Track("Calm")->fade, 1.0f);

    Send(MSG_ENEMY_ENGAGED);
    EXPECT_EQ(player.engagedCount, 1);
    EXPECT_EQ(Playing(), Track("Fight"));  // at once
    // Read before any update, so the signs show the directions the message itself set.
    EXPECT_GT(Track("Fight")->fadeSpeed, 0.0f);
    EXPECT_LT(Track("Calm")->fadeSpeed, 0.0f);  // the old one fades out
    Run(10, 0.25f);
    EXPECT_EQ(Track("Fight")->fade, 1.0f);
    // A finished fade of 1.0 times the track's volume of 0.5.
    EXPECT_EQ(layer->Voice(sound.MusicSlot(sound.CurrentMusicSlot()).channel)->volume, 0.5f);

    Send(MSG_ENGAGED_ENEMY_DIED);
    EXPECT_EQ(player.lingerTimer, 10.0f);
    // Steps of 0.25 are exact in binary, so 39 of them leave exactly 0.25 s of the 10 and the
    // fortieth lands on zero.
    Run(39, 0.25f);  // 9.75 s
    EXPECT_EQ(Playing(), Track("Fight"));
    Run(1, 0.25f);  // the step at which the summed steps reach 10
    EXPECT_EQ(Playing(), Track("Calm"));
    EXPECT_GT(Track("Calm")->fadeSpeed, 0.0f);
    // Taken after the switch back, so Calm's own start is already counted and any further play
    // call would show.
    const int plays = layer->PlaySoundCalls();
    Run(20, 0.25f);
    EXPECT_EQ(layer->PlaySoundCalls(), plays);  // every-frame requests change nothing
    EXPECT_EQ(Playing(), Track("Calm"));
}

TEST_F(LevelMusicTest, LingerStartsOnlyWhenTheLastEngagedEnemyDies)
{
    StartLevel("Calm", "Fight");
    Send(MSG_ENEMY_ENGAGED);
    Send(MSG_ENEMY_ENGAGED);
    // Two engaged less one dead leaves one, so the countdown stays at zero and the 25 s below
    // bring no return.
    Send(MSG_ENGAGED_ENEMY_DIED);
    EXPECT_EQ(player.lingerTimer, 0.0f);
    Run(100, 0.25f);
    EXPECT_EQ(Playing(), Track("Fight"));
    Send(MSG_ENGAGED_ENEMY_DIED);
    EXPECT_EQ(player.lingerTimer, 10.0f);
}

TEST_F(LevelMusicTest, EngagementDuringTheLingerKeepsTheBattleTrackUntilTheNextKill)
{
    StartLevel("Calm", "Fight");
    Send(MSG_ENEMY_ENGAGED);
    Send(MSG_ENGAGED_ENEMY_DIED);
    // 8 steps of 0.5 s use up 4 of the 10 seconds, which leaves the 6 checked below.
    Run(8, 0.5f);
    Send(MSG_ENEMY_ENGAGED);  // only counts
    EXPECT_EQ(player.lingerTimer, 6.0f);
    // 12 more steps use up the 6 s, but one enemy is still engaged, so the countdown runs out
    // without a switch.
    Run(12, 0.5f);
    EXPECT_EQ(Playing(), Track("Fight"));
    EXPECT_LE(player.lingerTimer, 0.0f);
    Run(100, 0.5f);
    EXPECT_EQ(Playing(), Track("Fight"));
    // The count falls to zero and a new 10 s countdown starts; 20 steps of 0.5 s end it exactly.
    Send(MSG_ENGAGED_ENEMY_DIED);
    Run(20, 0.5f);
    EXPECT_EQ(Playing(), Track("Calm"));
}

TEST_F(LevelMusicTest, DisengagingStartsNoReturnAndARetryStartsCalm)
{
    StartLevel("Calm", "Fight");
    Send(MSG_ENEMY_ENGAGED);
    // Lowers the count as a kill does but starts no countdown, so Fight is still playing 50 s
    // later.
    Send(MSG_ENEMY_DISENGAGED);
    EXPECT_EQ(player.engagedCount, 0);
    Run(100, 0.5f);
    EXPECT_EQ(Playing(), Track("Fight"));

    // A retry or a new level starts on its normal track with nobody engaged.
    Send(MSG_ENEMY_ENGAGED);
    // Leaves two enemies engaged, so the restart has a count to clear as well as a track to
    // change.
    Send(MSG_ENEMY_ENGAGED);
    StartLevel("Calm", "Fight");
    EXPECT_EQ(player.engagedCount, 0);
    EXPECT_EQ(player.lingerTimer, 0.0f);
    EXPECT_EQ(Playing(), Track("Calm"));
    StartLevel("Other", "Fight");
    EXPECT_EQ(Playing(), Track("Other"));
}

TEST_F(LevelMusicTest, LevelWithoutABattleTrackKeepsItsNormalTrack)
{
    StartLevel("Calm", "");
    Send(MSG_ENEMY_ENGAGED);
    Send(MSG_ENGAGED_ENEMY_DIED);
    // 25 s outlast the 10 s countdown, so both the engagement and the return have had their chance
    // to change the track.
    Run(100, 0.25f);
    EXPECT_EQ(Playing(), Track("Calm"));
    EXPECT_EQ(player.currentTrack, Track("Calm"));

    // Without any track the countdown does nothing; other messages are not heard.
    StartLevel("", "");
    // Handed straight to the player, past the hub, so it is the handler itself that must ignore
    // this type.
    player.Notify(Message(MSG_PLAYER_DIED));
    Run(10, 0.25f);
    EXPECT_EQ(player.currentTrack, nullptr);
}

TEST_F(LevelMusicTest, TheGamesMusicListHasTheLevelTracks)
{
    // An engine of its own, because the fixture's library holds only the made-up tracks; this one
    // loads the game's list.
    SoundEngine game;
    game.Initialize(std::make_unique<RecordingSoundDevice>());
    game.LoadSoundList("Assets\\Root.xml");
    XMLReader reader;
    reader.OpenFromText(
        R"(<Music><Music type="Normal" name="Patrol"/><Music type="Battle" name="Battle"/></Music>)");
    ASSERT_TRUE(reader.GoToChild("Music"));
    LevelMusicFile::Parse(reader, record, game.library);
    // Stops the test before the paths below are read through a null track.
    ASSERT_NE(record.normalMusic, nullptr);
    ASSERT_NE(record.battleMusic, nullptr);
    EXPECT_EQ(record.normalMusic->desc->path, "Assets\\Sounds\\Music\\Patrol.ogg");
    EXPECT_EQ(record.battleMusic->desc->path, "Assets\\Sounds\\Music\\Battle.ogg");
}

}  // namespace

// Loading the sound lists: defaults, the S rule for list entries, repeated ids, pools,
// and a table of malformed lists and missing or corrupt sound files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sound/OpenAlSoundDevice.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "support/TestWav.h"

namespace {

namespace fs = std::filesystem;

// Gives every test a private temporary folder, a recording sound device and a library that points
// at that device. The lists are real files: a test writes them into the folder, then loads them
// through the library by path. Afterwards it looks entries up by hashed name and follows their
// sound index into the device's records, so both the parsed description and what reached the
// device can be checked. The sound files named in these lists need not exist for the recording
// device; the tests of real decoding and of the game's own assets use an OpenAL device without
// output instead.
class SoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process reuse the same name, which works because TearDown removes the folder after each
        // one.
        dir = fs::temp_directory_path() / ("sound_lists_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        library.system = &layer;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes one file in the test folder and returns its full path, ready to be put into a list.
    // The temporary stream closes at the end of its statement, so the file is complete before
    // anyone opens it. A name used twice is overwritten, which the table tests rely on for
    // list.xml.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A sound list with one effect list and one music list.
    void LoadLists(const std::string& effects, const std::string& music)
    {
        // The two inner lists are written first because the outer list needs their paths and Load
        // follows them at once.
        const std::string e = Write("effects.xml", effects);
        const std::string m = Write("music.xml", music);
        library.Load(Write("list.xml",
                           "<Sounds><SoundEffects path=\"" + e + "\"/><Music path=\"" + m + "\"/></Sounds>"));
    }
    // Uses find, so asking for an unknown name adds no entry. The pointer refers to the library's
    // own entry and is null when the id was not loaded.
    const SoundEffectDesc* Effect(const std::string& name)
    {
        auto found = library.effects.find(NameToId(name));
        return found == library.effects.end() ? nullptr : &found->second;
    }
    const MusicDesc* Music(const std::string& name)
    {
        auto found = library.music.find(NameToId(name));
        return found == library.music.end() ? nullptr : &found->second;
    }

    fs::path dir;
    // Declared before the library, and so destroyed after it, because the library keeps a pointer
    // to this device.
    RecordingSoundDevice layer;
    SoundLibrary library;
};

TEST_F(SoundLibraryTest, AttributesAndTheirDefaults)
{
    LoadLists(
        R"(<SoundEffects>
        <SoundEffect id="Plain" path="Assets\Sounds\Plain.wav"/>
        <SoundEffect id="Full" path="full.ogg" loop="true" volume="0.3" randomPitch="0.4" is3D="0"/>
        <Other id="Skipped" path="x.wav"/>
        <SoundEffect id="Numbers" path="n.wav" loop="7" is3D="false"/>
    </SoundEffects>)",
        R"(<Musics><Music id="Calm" path="calm.ogg"/><Music id="Fight" path="fight.ogg" volume="0.6" crossFade="2.5"/></Musics>)");
    // Plain gives nothing but an id and a path, so every other value checked here is a default.
    const SoundEffectDesc* plain = Effect("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->loop);
    EXPECT_TRUE(plain->is3D);
    EXPECT_EQ(plain->volume, 0.75f);
    EXPECT_EQ(plain->randomPitch, 0.0f);
    EXPECT_EQ(plain->minDistance, 100.0f);
    EXPECT_EQ(plain->maxDistance, 10000.0f);
    EXPECT_EQ(plain->path, "Assets\\Sounds\\Plain.wav");  // passed on unchanged
    // The description's sound index selects the device's record of that sound, which shows that
    // the 3D flag and the distances were handed on and not just stored.
    const auto& record = layer.Sounds()[plain->sound.index];
    EXPECT_TRUE(record.is3D);
    EXPECT_EQ(record.minDistance, 100.0f);
    EXPECT_EQ(record.maxDistance, 10000.0f);
    const SoundEffectDesc* full = Effect("Full");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->loop);
    EXPECT_FALSE(full->is3D);
    EXPECT_EQ(full->volume, 0.3f);
    EXPECT_EQ(full->randomPitch, 0.4f);
    EXPECT_TRUE(layer.Sounds()[full->sound.index].loop);
    // This element has a usable id and path, so its element name alone keeps it out.
    EXPECT_EQ(Effect("Skipped"), nullptr);
    ASSERT_NE(Effect("Numbers"), nullptr);
    // A nonzero number counts as true, so loop="7" loops; the word false switches off is3D, whose
    // default is true.
    EXPECT_TRUE(Effect("Numbers")->loop);
    EXPECT_FALSE(Effect("Numbers")->is3D);
    ASSERT_NE(Music("Calm"), nullptr);
    // Music has its own default volume, 0.25, where an effect gets 0.75.
    EXPECT_EQ(Music("Calm")->volume, 0.25f);
    EXPECT_EQ(Music("Calm")->crossFade, 0.0f);
    EXPECT_TRUE(layer.Sounds()[Music("Calm")->stream.index].stream);
    EXPECT_EQ(Music("Fight")->volume, 0.6f);
    EXPECT_EQ(Music("Fight")->crossFade, 2.5f);
}

TEST_F(SoundLibraryTest, EntryNamesStartingWithCapitalSAreEffectLists)
{
    // Both files hold an effect and a music element, so a list sent to the wrong loader would put
    // an entry in the map that must stay empty.
    const std::string effects =
        Write("e.xml", R"(<L><SoundEffect id="Fx" path="fx.wav"/><Music id="FxMusic" path="m.ogg"/></L>)");
    const std::string music =
        Write("m.xml", R"(<L><Music id="Song" path="s.ogg"/><SoundEffect id="SongFx" path="x.wav"/></L>)");
    struct Case {
        std::string entry;
        bool effectList;
    } cases[] = {{"SoundEffects", true}, {"Sfx", true},     {"S", true},
                 {"Music", false},       {"sounds", false}, {"Tracks", false}};
    for (const auto& c : cases) {
        // A new library for each case keeps entries of the previous case out of the counts; the
        // device can be shared.
        SoundLibrary fresh;
        fresh.system = &layer;
        const std::string list = c.effectList ? effects : music;
        // The comment and the loose text before the entry check that nodes which are not elements
        // are stepped over.
        fresh.Load(Write("list.xml",
                         "<Sounds><!-- a comment -->text<" + c.entry + " path=\"" + list + "\"/></Sounds>"));
        if (c.effectList) {
            EXPECT_EQ(fresh.effects.count(NameToId("Fx")), 1u) << c.entry;
            EXPECT_TRUE(fresh.music.empty()) << c.entry;
        } else {
            EXPECT_EQ(fresh.music.count(NameToId("Song")), 1u) << c.entry;
            EXPECT_TRUE(fresh.effects.empty()) << c.entry;
        }
    }
}

TEST_F(SoundLibraryTest, LaterElementOfTheSameIdWins)
{
    LoadLists(
        R"(<L><SoundEffect id="Twice" path="first.wav" volume="0.1"/><SoundEffect id="Twice" path="second.wav"/></L>)",
        R"(<L><Music id="Song" path="a.ogg"/><Music id="Song" path="b.ogg" volume="0.9"/></L>)");
    EXPECT_EQ(library.effects.size(), 1u);
    EXPECT_EQ(Effect("Twice")->path, "second.wav");
    // The second element replaces the first as a whole. It has no volume of its own, so the result
    // is the default 0.75 and not the 0.1 of the first.
    EXPECT_EQ(Effect("Twice")->volume, 0.75f);
    EXPECT_EQ(Music("Song")->path, "b.ogg");
}

TEST_F(SoundLibraryTest, MalformedListsSkipTheBadPartAndLoadTheRest)
{
    // A row lists the ids that must be loaded and some that must not. The size check further down
    // makes the loaded list exact, so an unexpected extra entry fails even if the row does not
    // name it.
    struct Case {
        std::string name;
        std::string effects;
        std::vector<std::string> loaded;
        std::vector<std::string> skipped;
    } cases[] = {
        {"no id", R"(<L><SoundEffect path="a.wav"/><SoundEffect id="Ok" path="b.wav"/></L>)", {"Ok"}, {}},
        {"no path",
         R"(<L><SoundEffect id="NoPath"/><SoundEffect id="Ok" path="b.wav"/></L>)",
         {"Ok"},
         {"NoPath"}},
        {"empty path",
         R"(<L><SoundEffect id="Empty" path=""/><SoundEffect id="Ok" path="b.wav"/></L>)",
         {"Ok"},
         {"Empty"}},
        {"bad numbers keep defaults",
         R"(<L><SoundEffect id="Odd" path="a.wav" volume="loud" loop="yes" is3D="maybe"/></L>)",
         {"Odd"},
         {}},
        {"missing file",
         R"(<L><SoundEffect id="Gone" path="missing.wav"/><SoundEffect id="Ok" path="b.wav"/></L>)",
         {"Ok"},
         {"Gone"}},
        {"no children", R"(<L/>)", {}, {}},
        {"not XML", "this is not xml <<<", {}, {}},
        {"unclosed", R"(<L><SoundEffect id="Cut" path="a.wav")", {}, {"Cut"}},
    };
    // Makes the device refuse this one path, so it has to be set before the first list loads.
    // Other paths succeed without a file on disk.
    layer.MarkMissing("missing.wav");
    for (const auto& c : cases) {
        SoundLibrary fresh;
        fresh.system = &layer;
        const std::string effects = Write("effects.xml", c.effects);
        const std::string music = Write("music.xml", R"(<L><Music id="Song" path="s.ogg"/></L>)");
        // An entry without a path and a music entry naming an absent file stand before the good
        // music list, so Song is found only if loading continues past both.
        fresh.Load(Write("list.xml", "<S><SoundEffects path=\"" + effects + "\"/><NoPath/><Music path=\"" +
                                         (dir / "absent.xml").string() + "\"/><Music path=\"" + music +
                                         "\"/></S>"));
        for (const auto& name : c.loaded)
            EXPECT_EQ(fresh.effects.count(NameToId(name)), 1u) << c.name << ": " << name;
        for (const auto& name : c.skipped)
            EXPECT_EQ(fresh.effects.count(NameToId(name)), 0u) << c.name << ": " << name;
        EXPECT_EQ(fresh.effects.size(), c.loaded.size()) << c.name;
        EXPECT_EQ(fresh.music.count(NameToId("Song")), 1u) << c.name;  // the other list still loads
        // Holds for every row: Gone is either not mentioned or was refused by the device, and an
        // id without a description gives no instance.
        EXPECT_EQ(fresh.CreateSoundEffect(NameToId("Gone")), nullptr);
    }
    // The table shows only that Odd is loaded; this checks its values. The lambda returns a copy
    // because its library is destroyed when it ends.
    const SoundEffectDesc odd = [&] {
        SoundLibrary fresh;
        fresh.system = &layer;
        fresh.LoadSoundEffects(
            Write("odd.xml",
                  R"(<L><SoundEffect id="Odd" path="a.wav" volume="loud" loop="yes" is3D="maybe"/></L>)"));
        return fresh.effects.at(NameToId("Odd"));
    }();
    EXPECT_EQ(odd.volume, 0.75f);
    EXPECT_FALSE(odd.loop);
    EXPECT_TRUE(odd.is3D);
    // Nothing was loaded into the fixture's library before this, so it stays empty only if a
    // missing outer list adds nothing.
    library.Load((dir / "nothing-here.xml").string());
    EXPECT_TRUE(library.effects.empty());
}

TEST_F(SoundLibraryTest, CorruptSoundFilesAreSkippedByTheRealLayer)
{
    testwav::WriteTone(dir / "good.wav", 440.0, 0.5, 0.1);
    // One file has the opening letters of a WAV file and no valid header, the other has no bytes
    // at all. The gone.wav named below is never written.
    Write("bad.wav", "RIFF but nothing after it");
    Write("empty.ogg", "");
    // Declared before the library that points to it, so the device is still alive when the library
    // is destroyed.
    OpenAlSoundDevice silent(OpenAlSoundDevice::Output::None);
    SoundLibrary real;
    real.system = &silent;
    const std::string d = dir.string() + "/";
    real.LoadSoundEffects(Write(
        "e.xml", "<L><SoundEffect id=\"Bad\" path=\"" + d + "bad.wav\"/><SoundEffect id=\"Good\" path=\"" +
                     d + "good.wav\"/><SoundEffect id=\"Gone\" path=\"" + d + "gone.wav\"/></L>"));
    // The same good.wav is accepted as music too, so music is not tied to the .ogg extension.
    real.LoadMusicFile(Write("m.xml", "<L><Music id=\"Empty\" path=\"" + d +
                                          "empty.ogg\"/><Music id=\"Good\" path=\"" + d +
                                          "good.wav\"/></L>"));
    EXPECT_EQ(real.effects.size(), 1u);
    EXPECT_EQ(real.effects.count(NameToId("Good")), 1u);
    EXPECT_EQ(real.music.size(), 1u);
    EXPECT_EQ(real.CreateSoundEffect(NameToId("Bad")), nullptr);
    EXPECT_EQ(real.CreateMusic(NameToId("Empty")), nullptr);
}

TEST_F(SoundLibraryTest, PoolsRefuseTheInstancePastTheirLimit)
{
    LoadLists(R"(<L><SoundEffect id="Shot" path="s.wav"/></L>)", "<L/>");
    const int shot = NameToId("Shot");
    // One effect can fill the whole pool by itself: the first kEffectInstances requests succeed
    // and the next returns null.
    for (int i = 0; i < SoundLibrary::kEffectInstances; ++i)
        ASSERT_NE(library.CreateSoundEffect(shot), nullptr) << i;
    EXPECT_EQ(library.CreateSoundEffect(shot), nullptr);
    EXPECT_EQ(library.CreateSoundEffect(NameToId("Unknown")), nullptr);

    std::string tracks = "<L>";
    // Makes T0 to T24, one track more than the 24 music instances available. Distinct ids are
    // needed because a repeated id gets its existing instance back.
    for (int i = 0; i < 25; ++i) tracks += "<Music id=\"T" + std::to_string(i) + "\" path=\"t.ogg\"/>";
    library.LoadMusicFile(Write("tracks.xml", tracks + "</L>"));
    for (int i = 0; i < 24; ++i)
        ASSERT_NE(library.CreateMusic(NameToId("T" + std::to_string(i))), nullptr) << i;
    EXPECT_EQ(library.CreateMusic(NameToId("T24")), nullptr);
    EXPECT_NE(library.CreateMusic(NameToId("T3")), nullptr);  // shared: asking again costs nothing
}

TEST(SoundAssets, TheGameListsNameGeneratedFilesThatLoad)
{
    // Run from the game's folder: Assets\Root.xml names the sound list.
    SoundEngine engine;
    // The device is set and the channel groups are made before the list is loaded.
    engine.Initialize(std::make_unique<OpenAlSoundDevice>(OpenAlSoundDevice::Output::None));
    engine.CreateChannelGroups();
    engine.LoadSoundList("Assets\\Root.xml");
    // A null here means that the name is not in the game's list or that its file did not load.
    for (const char* name : {"ButtonHover", "ButtonChoose", "EngineHum", "LaserShot"}) {
        EXPECT_NE(engine.CreateSoundEffect(NameToId(name)), nullptr) << name;
    }
    // The at call throws for an unknown id, so a missing entry fails the test instead of being
    // read as a default.
    EXPECT_FALSE(engine.library.effects.at(NameToId("ButtonHover")).is3D);
    EXPECT_TRUE(engine.library.effects.at(NameToId("EngineHum")).loop);
    EXPECT_TRUE(engine.library.effects.at(NameToId("EngineHum")).is3D);
    EXPECT_GT(engine.library.effects.at(NameToId("LaserShot")).randomPitch, 0.0f);
    MusicInstance* loading = engine.library.CreateMusic(NameToId("Loading"));
    // Stops the test on null, because the next line reads through the pointer.
    ASSERT_NE(loading, nullptr);
    EXPECT_GT(loading->desc->crossFade, 0.0f);
}

}  // namespace

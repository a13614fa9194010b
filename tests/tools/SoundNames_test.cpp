// Every sound the game's data names must be in the sound lists and load, or the game
// plays nothing there without a word. Walks every XML file of the Assets folder for the
// attributes that name sound effects and music, adds the names the code asks for
// itself, and checks each against the lists as the game loads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/sound/OpenAlSoundDevice.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

namespace {

namespace fs = std::filesystem;

// Sound names found in the data, each with the first file that names it.
struct SoundNames {
    std::map<std::string, std::string> effects;
    std::map<std::string, std::string> music;
};

// Attributes that name a sound effect on whatever element carries them: weapons, the
// player's side-step, enemies, props, pick-ups, dialogue lines, level events and the HUD.
const char* const kEffectAttributes[] = {
    "sound",          "failSound",           "hitSound",
    "explosionSound", "firstExplosionSound", "lastExplosionSound",
    "spawnSound",     "SpawnSound",          "movementSound",
    "pickUpSound",    "shutdown_sound",      "mission_sound",
};

void Collect(XMLReader& reader, const std::string& root, const std::string& file, SoundNames& names)
{
    const std::string element = reader.GetElementName();
    const auto add = [&](std::map<std::string, std::string>& into, const std::string& name) {
        if (!name.empty()) into.emplace(name, file);
    };
    for (const char* attribute : kEffectAttributes) {
        if (reader.HasAttribute(attribute)) add(names.effects, reader.GetString(attribute));
    }
    // The player's engine and boost sounds.
    if (element == "EngineSound" || element == "BoostSound") add(names.effects, reader.GetString("id"));
    // A cutscene's sound events and its track name theirs by id; a level's events carry
    // an id of their own and name the sound in "sound".
    if (root == "Cutscene" && element == "Event" && reader.GetString("type") == "PlaySound")
        add(names.effects, reader.GetString("id"));
    if (root == "Cutscene" && element == "Music") add(names.music, reader.GetString("id"));
    // A level's music file: the tracks by name.
    if (root == "Music" && element == "Music") add(names.music, reader.GetString("name"));

    if (reader.GoToFirstChild()) {
        do Collect(reader, root, file, names);
        while (reader.GoToNextSibling());
        reader.GoToParent();
    }
}

// Every XML file under the folder, in a fixed order, except the sound lists themselves.
SoundNames FindSoundNames(const fs::path& assets)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        if (fs::relative(entry.path(), assets).begin()->string() == "Sounds") continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    SoundNames names;
    for (const fs::path& path : files) {
        XMLReader reader;
        reader.Open(path.string());
        EXPECT_TRUE(reader.HasCurrentElement()) << path << " does not parse";
        if (!reader.HasCurrentElement()) continue;
        Collect(reader, reader.GetElementName(), fs::relative(path, assets).string(), names);
    }
    return names;
}

TEST(SoundNames, TheWalkFindsEveryKindOfSoundReference)
{
    const fs::path dir = fs::temp_directory_path() / ("sound_names_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Sounds");
    fs::create_directories(dir / "Levels");
    const auto write = [&](const fs::path& relative, const char* text) {
        std::ofstream(dir / relative) << text;
    };
    write("Player.xml", R"(<Player><Dodge sound="Side" failSound="NoSide"/><EngineSound id="Hum"/>
        <BoostSound id="Roar"/><Other id="NotASound"/></Player>)");
    write("Levels/Events.xml", R"(<Events><Event id="E1" type="PlaySound" sound="Bang"/>
        <Event id="E2" type="StopSound" sound="Bang"/></Events>)");
    write("Levels/Music.xml", R"(<Music><Music type="Normal" name="Calm"/></Music>)");
    write("Cut.xml", R"(<Cutscene><Music id="Theme"/><Event type="PlaySound" time="1" id="Zap"/>
        <Event type="AddLayer" time="1" id="Layer"/></Cutscene>)");
    write("Enemy.xml", R"(<Enemies><Enemy hitSound="Hit" lastExplosionSound="Boom" movementSound="Hum"/>
        <Nested><Deeper><Line sound="Voice"/></Deeper></Nested></Enemies>)");
    write("Hud.xml", R"(<HudElements><ShieldBar shutdown_sound="Off"/></HudElements>)");
    write("Panel.xml", R"(<MissionsPanel mission_sound="News"/>)");
    write("Sounds/SoundEffects.xml",
          R"(<SoundEffects><SoundEffect id="Listed" path="x.wav" sound="NotNamed"/></SoundEffects>)");

    const SoundNames names = FindSoundNames(dir);
    std::set<std::string> effects, music;
    for (const auto& [name, file] : names.effects) effects.insert(name);
    for (const auto& [name, file] : names.music) music.insert(name);
    EXPECT_EQ(effects, (std::set<std::string>{"Bang", "Boom", "Hit", "Hum", "News", "NoSide", "Off", "Roar",
                                              "Side", "Voice", "Zap"}));
    EXPECT_EQ(music, (std::set<std::string>{"Calm", "Theme"}));
    EXPECT_EQ(names.effects.at("Side"), "Player.xml");
    fs::remove_all(dir);
}

TEST(SoundNames, EverySoundTheGameNamesIsListedAndLoads)
{
    // The game's folder (the working directory) holds the generated sounds beside the
    // copied lists; the names come from the committed data.
    SoundEngine engine;
    engine.Initialize(std::make_unique<OpenAlSoundDevice>(OpenAlSoundDevice::Output::None));
    engine.CreateChannelGroups();
    engine.LoadSoundList("Assets\\Root.xml");

    SoundNames names = FindSoundNames(fs::path(STARWAKE_SOURCE_DIR) / "Assets");
    // A few names that the walk must meet in the data, so that a walk gone blind fails.
    for (const char* expected : {"LaserShot", "Dodge", "DodgeFail", "Boost", "MissileWarning",
                                 "ShieldShutdown", "MissionUpdate", "OrbitalStrike"})
        EXPECT_EQ(names.effects.count(expected), 1u) << expected << " no longer found in the data";
    EXPECT_EQ(names.music.count("Patrol"), 1u);
    // Names the code itself asks the sound engine for.
    for (const char* fixed :
         {"ButtonHover", "ButtonChoose", "SolarFlareWarning", "SolarFlare", "LockSound", "EMPBlast"})
        names.effects.emplace(fixed, "(the game's code)");
    names.music.emplace("Loading", "(the game's code)");

    for (const auto& [name, file] : names.effects)
        EXPECT_EQ(engine.library.effects.count(NameToId(name)), 1u)
            << "sound effect \"" << name << "\" named in " << file
            << " is missing from the sound list or does not load";
    for (const auto& [name, file] : names.music)
        EXPECT_EQ(engine.library.music.count(NameToId(name)), 1u)
            << "music \"" << name << "\" named in " << file
            << " is missing from the music list or does not load";
}

// The game's own sounds have no position of their own: the player's, the HUD's and the
// menus' are flat, and those held for as long as a state lasts loop.
TEST(SoundNames, PlayerAndHudSoundsAreFlatAndHeldOnesLoop)
{
    SoundEngine engine;
    engine.Initialize(std::make_unique<OpenAlSoundDevice>(OpenAlSoundDevice::Output::None));
    engine.CreateChannelGroups();
    engine.LoadSoundList("Assets\\Root.xml");
    struct Case {
        const char* name;
        bool loop;
    } cases[] = {
        {"PlayerEngineHum", true},   {"Dodge", false},
        {"DodgeFail", false},        {"Boost", true},
        {"LockSound", false},        {"EMPBlast", false},
        {"SolarFlareWarning", true}, {"SolarFlare", true},
        {"ShieldShutdown", false},   {"MissileWarning", false},
        {"MissionUpdate", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = engine.library.effects.find(NameToId(c.name));
        ASSERT_NE(found, engine.library.effects.end());
        EXPECT_FALSE(found->second.is3D);
        EXPECT_EQ(found->second.loop, c.loop);
    }
}

}  // namespace

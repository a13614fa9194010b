// The game's own levels, as shipped in Assets/LevelData: every level the level directory
// names is read through the game's readers (level file, placement files, spawn points,
// music, events, dialogues, catalogues) and checked for the mistakes that play would never
// report: a name no catalogue knows, a chain or dialogue nobody defined, an objective whose
// target does not exist or is asleep when the mission first counts it, a position outside
// the level's collision cube, a flare with no shelter. Runs from the game's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/LevelData.h"
#include "level/LevelFileIO.h"
#include "level/SaveHandler.h"
#include "objects/CatalogueTestSupport.h"
#include "objects/EntityFactory.h"
#include "platform/FileSystem.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/XMLReader.h"

namespace {

const char* const kRoot = "Assets\\Root.xml";
const char* const kDialogueBox = "Assets\\GUI\\DialogueBox.xml";
const std::string kCommittedLoadData = std::string(STARWAKE_SOURCE_DIR) + "/Assets/LevelData/LoadData.xml";

const std::set<std::string> kObjectiveTypes = {"Fly to", "Pick up", "Destroy", "Destroy all", "Action"};
const std::set<std::string> kActions = {
    "Forward",      "Turn",           "Brake",         "Boost",           "Roll", "Dodge",
    "ShootPrimary", "ShootSecondary", "ChangePrimary", "ChangeSecondary", "EMP"};

// The missions file as the mission handler reads it: elements classified by their name's
// first character (Mission, Wait, anything else a checkpoint before the next mission).
struct ObjectiveEntry {
    std::string type, name, id;
    int eventId = -1;
    bool hasRadius = false;
    float radius = 0.0f;
    Vector3 centre;
};

struct MissionEntry {
    std::string name;
    int eventId = -1;
    std::vector<ObjectiveEntry> objectives;
    float wait = -1.0f;  // seconds after the mission; -1 = none
    bool checkpoint = false;
    bool hasSpawn = false;
    Matrix44 spawn;
};

std::vector<MissionEntry> ReadMissions(const std::string& path)
{
    std::vector<MissionEntry> missions;
    bool checkpointPending = false;
    Matrix44 pendingSpawn;
    bool pendingHasSpawn = false;
    XMLReader reader;
    reader.Open(path);
    if (!reader.GoToFirstChild()) return missions;
    do {
        const std::string element = reader.GetElementName();
        if (element[0] == 'M') {
            MissionEntry m;
            m.name = reader.GetString("name");
            if (reader.HasAttribute("event_id")) m.eventId = NameToId(reader.GetString("event_id"));
            m.checkpoint = checkpointPending;
            m.hasSpawn = pendingHasSpawn;
            m.spawn = pendingSpawn;
            checkpointPending = pendingHasSpawn = false;
            if (reader.GoToChild("Objective")) {
                do {
                    ObjectiveEntry o;
                    o.type = reader.GetString("type");
                    o.name = reader.GetString("name");
                    o.id = reader.GetString("id");
                    if (reader.HasAttribute("event_id")) o.eventId = NameToId(reader.GetString("event_id"));
                    o.hasRadius = reader.ReadAttribute("radius", o.radius);
                    const Vector4 p = reader.GetMatrix("orientation").GetPosition();
                    o.centre = Vector3(p.x, p.y, p.z);
                    m.objectives.push_back(o);
                } while (reader.GoToNextSameName());
                reader.GoToParent();
            }
            missions.push_back(m);
        } else if (element[0] == 'W') {
            if (!missions.empty()) missions.back().wait = reader.GetFloat("seconds");
        } else {
            checkpointPending = true;
            pendingHasSpawn = reader.HasAttribute("spawn");
            pendingSpawn = reader.GetMatrix("spawn");
        }
    } while (reader.GoToNextSibling());
    return missions;
}

// The chains of an events file as written: each top-level element with its trigger, its
// own id (STATE records) and the ids its child elements carry.
struct ChainEntry {
    std::string trigger;
    std::string stateId;
    std::string firstId;  // the chain's name: the id of its first element
    std::vector<std::string> ids;
    int elements = 0;
    int elementsWithoutType = 0;
};

std::vector<ChainEntry> ReadChains(const std::string& path)
{
    std::vector<ChainEntry> chains;
    XMLReader reader;
    reader.Open(path);
    if (!reader.GoToChild("Event")) return chains;
    do {
        ChainEntry c;
        c.trigger = reader.GetString("trigger");
        if (c.trigger == "STATE") c.stateId = reader.GetString("id");
        if (reader.GoToChild("Event")) {
            do {
                if (c.elements == 0) c.firstId = reader.GetString("id");
                if (reader.HasAttribute("id")) c.ids.push_back(reader.GetString("id"));
                if (!reader.HasAttribute("type")) ++c.elementsWithoutType;
                ++c.elements;
            } while (reader.GoToNextSameName());
            reader.GoToParent();
        }
        chains.push_back(c);
    } while (reader.GoToNextSameName());
    return chains;
}

// One level as the game reads it, with its own event and dialogue engines so that each
// level's chains and dialogues are seen alone.
struct LoadedLevel {
    int number = 0;
    std::string path;
    std::string report;  // what the readers printed while loading
    LevelData record;
    std::unique_ptr<EventEngine> events;
    std::unique_ptr<DialogueEngine> dialogues;
    int dialogueElements = 0;
    std::map<int, int> linesInFile;  // dialogue id -> Line elements
    std::vector<std::string> lineSounds, linePortraits;
    std::vector<MissionEntry> missions;
    std::vector<ChainEntry> chains;
    bool hasSolarFlares = false;
    std::string lightType;
    Vector3 lightDirection;
    std::vector<std::pair<Vector3, float>> spawnCubes;  // centre and half-width of every wave's placement

    bool HasEntity(int id, std::initializer_list<int> kinds) const
    {
        for (const EntityData& e : record.entities)
            for (int kind : kinds)
                if (e.id == id && e.kind == kind) return true;
        return false;
    }
    // Whether every entity with the id starts inactive (false when none has it).
    bool AllAsleep(int id) const
    {
        bool any = false;
        for (const EntityData& e : record.entities)
            if (e.id == id) {
                if (e.active) return false;
                any = true;
            }
        return any;
    }
    bool HasSpawnPoint(int id) const
    {
        for (const SpawnPointData& s : record.spawnPoints)
            if (s.id == id) return true;
        return false;
    }
    // Whether some event of the level (or an active spawn point) wakes the entities of an id.
    bool SomethingWakes(int id) const
    {
        for (const auto& [key, e] : events->GetEvents())
            if (e.type == EVENT_ACTIVATE && e.target == id) return true;
        for (const SpawnPointData& s : record.spawnPoints)
            for (const SpawnWave& w : s.waves)
                if (w.enemy_id == id) {
                    if (s.active) return true;
                    for (const auto& [key, e] : events->GetEvents())
                        if (e.type == EVENT_ACTIVATE_SPAWN_POINT && e.target == s.id) return true;
                }
        return false;
    }
    // Every event type reachable along the chain from its first element.
    std::set<int> ChainTypes(int chainId) const
    {
        std::set<int> types, seen;
        for (int id = chainId; id != -1 && !seen.count(id);) {
            seen.insert(id);
            const EventData* e = events->FindEvent(id);
            if (!e) break;
            types.insert(e->type);
            id = e->next;
        }
        return types;
    }
};

class GameLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MessageHub::Create();
        services = new TestServices();
        services->particles.Load("Assets\\Particles\\ParticleEmitters.xml");
        services->sound.LoadSoundList(kRoot);
        factory = new EntityFactory(services->Get());
        testing::internal::CaptureStderr();
        factory->LoadCatalogues(kRoot);
        catalogueReport = new std::string(testing::internal::GetCapturedStderr());

        XMLReader root;
        root.Open(kRoot);
        directoryPath = new std::string(root.ReadChildText("LevelDirectory"));
        loadDataPath = new std::string(root.ReadChildText("LoadData"));
        directory = new LevelFileIO();
        directory->ReadLevelDirectory(*directoryPath);
        levels = new std::vector<std::unique_ptr<LoadedLevel>>();
        for (const auto& [number, path] : directory->GetLevelDirectory())
            levels->push_back(Load(number, path));
    }

    static void TearDownTestSuite()
    {
        delete levels;
        delete directory;
        delete directoryPath;
        delete loadDataPath;
        delete catalogueReport;
        delete factory;
        delete services;
    }

    static std::unique_ptr<LoadedLevel> Load(int number, const std::string& path)
    {
        auto level = std::make_unique<LoadedLevel>();
        level->number = number;
        level->path = path;
        level->events = std::make_unique<EventEngine>(&services->sound);
        level->dialogues = std::make_unique<DialogueEngine>();
        level->dialogues->sounds = &services->sound;

        LevelFileIO io;
        io.ReadLevelDirectory(*directoryPath);
        io.SetEventEngine(level->events.get());
        io.SetSoundLibrary(&services->sound.library);
        level->record.level = number;
        level->record.mission = 0;
        testing::internal::CaptureStderr();
        io.LoadLevelByNumber(level->record);

        // The dialogues as the level builder hands them over: the first Dialogue and every
        // element after it.
        XMLReader reader;
        reader.Open(level->record.dialoguesPath);
        if (reader.GoToChild("Dialogue")) {
            do {
                ++level->dialogueElements;
                const int id = NameToId(reader.GetString("id"));
                level->dialogues->LoadDialogue(reader);
                int lines = 0;
                if (reader.GoToFirstChild()) {
                    do {
                        ++lines;
                        if (reader.HasAttribute("sound"))
                            level->lineSounds.push_back(reader.GetString("sound"));
                        if (reader.HasAttribute("image"))
                            level->linePortraits.push_back(reader.GetString("image"));
                    } while (reader.GoToNextSibling());
                    reader.GoToParent();
                }
                level->linesInFile[id] += lines;
            } while (reader.GoToNextSibling());
        }
        level->report = testing::internal::GetCapturedStderr();

        level->missions = ReadMissions(level->record.missionsPath);
        level->chains = ReadChains(level->record.eventsPath);

        XMLReader file;
        file.Open(path);
        level->hasSolarFlares = file.GoToChild("SolarFlares");

        XMLReader lights;
        lights.Open(level->record.lightsPath);
        if (lights.GoToChild("Light")) {
            level->lightType = lights.GetString("type");
            level->lightDirection = lights.GetVector3("direction");
        }

        XMLReader spawns;
        spawns.Open(level->record.spawnPointsPath);
        if (spawns.GoToChild("SpawnPoint")) {
            do {
                const Vector4 c = spawns.GetMatrix("orientation").GetPosition();
                float radius = 200.0f;
                spawns.ReadAttribute("radius", radius);
                if (spawns.GoToChild("Wave")) {
                    do {
                        Vector4 wc = c;
                        if (spawns.HasAttribute("orientation"))
                            wc = spawns.GetMatrix("orientation").GetPosition();
                        float wr = radius;
                        spawns.ReadAttribute("radius", wr);
                        level->spawnCubes.push_back({Vector3(wc.x, wc.y, wc.z), wr});
                    } while (spawns.GoToNextSameName());
                    spawns.GoToParent();
                }
            } while (spawns.GoToNextSameName());
        }
        return level;
    }

    static std::string Name(int id) { return NameRegistry::Get()[id]; }

    static bool Inside(const LoadedLevel& level, const Vector3& p, float radius = 0.0f)
    {
        const float half = level.record.size * 0.5f;
        return std::fabs(p.x) + radius <= half && std::fabs(p.y) + radius <= half &&
               std::fabs(p.z) + radius <= half;
    }

    // The rotation rows of a transform are unit length and at right angles, and it does
    // not mirror: anything else skews the model and its collision.
    static bool IsRotation(const Matrix44& m)
    {
        const Vector3 r(m.m[0], m.m[1], m.m[2]), u(m.m[4], m.m[5], m.m[6]), f(m.m[8], m.m[9], m.m[10]);
        const float e = 1e-3f;
        return std::fabs(r.Length() - 1) < e && std::fabs(u.Length() - 1) < e &&
               std::fabs(f.Length() - 1) < e && std::fabs(r.Dot(u)) < e && std::fabs(r.Dot(f)) < e &&
               std::fabs(u.Dot(f)) < e && std::fabs(r.Cross(u).Dot(f) - 1) < e && m.m[3] == 0 &&
               m.m[7] == 0 && m.m[11] == 0 && m.m[15] == 1;
    }

    static Vector3 Position(const Matrix44& m) { return Vector3(m.m[12], m.m[13], m.m[14]); }

    static TestServices* services;
    static EntityFactory* factory;
    static std::string* catalogueReport;
    static std::string* directoryPath;
    static std::string* loadDataPath;
    static LevelFileIO* directory;
    static std::vector<std::unique_ptr<LoadedLevel>>* levels;
};

TestServices* GameLevels::services = nullptr;
EntityFactory* GameLevels::factory = nullptr;
std::string* GameLevels::catalogueReport = nullptr;
std::string* GameLevels::directoryPath = nullptr;
std::string* GameLevels::loadDataPath = nullptr;
LevelFileIO* GameLevels::directory = nullptr;
std::vector<std::unique_ptr<LoadedLevel>>* GameLevels::levels = nullptr;

TEST_F(GameLevels, TheDirectoryListsLevelsOneToNWithoutAGap)
{
    // The game goes from level n to n+1 and ends play at the first number the directory
    // lacks, so a gap would end the game early.
    EXPECT_EQ(*directoryPath, "Assets\\LevelData\\LevelDirectory.xml");
    ASSERT_GE(levels->size(), 3u);
    int expected = 1;
    for (const auto& level : *levels) EXPECT_EQ(level->number, expected++);
    EXPECT_EQ(*catalogueReport, "");
}

TEST_F(GameLevels, ANewGameAndANeverSavedGameBothStartAtTheFirstMission)
{
    EXPECT_EQ(*loadDataPath, "Assets\\LevelData\\LoadData.xml");
    // The saved set's folder ships with the game: saving never creates it.
    EXPECT_TRUE(std::filesystem::is_directory(FileSystem::ResolvePath("Assets\\LevelData\\Saved Level\\")));

    // The load-data file as committed: the installed copy's Load element changes as soon as
    // somebody plays and leaves a level.
    ScratchFolder folder;
    std::filesystem::copy_file(kCommittedLoadData, folder.path / "LoadData.xml");
    const std::string root = folder.Write(
        "Root.xml", "<Root><LoadData>" + (folder.path / "LoadData.xml").string() +
                        "</LoadData><LevelDirectory>" + *directoryPath + "</LevelDirectory></Root>");
    for (const char* element : {"NewGame", "Load"}) {
        SCOPED_TRACE(element);
        EventEngine events(&services->sound);
        SaveHandler handler;
        handler.InitFrom(root);
        handler.fileReader.SetEventEngine(&events);
        handler.fileReader.SetSoundLibrary(&services->sound.library);
        testing::internal::CaptureStderr();
        handler.Load(element);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(handler.record.level, 1);
        EXPECT_EQ(handler.record.mission, 0);
        EXPECT_EQ(handler.record.levelFilePath, levels->front()->path);
        EXPECT_EQ(handler.record.missionsPath, levels->front()->record.missionsPath);
        ASSERT_GT(handler.record.entities.count, 0);
        EXPECT_EQ(handler.record.entities[0].kind, ENTITY_KIND_PLAYER);
    }
}

TEST_F(GameLevels, EveryLevelSavedAtItsStartContinuesWhereItWasSaved)
{
    // The shipped load-data file copied into a scratch folder, with the saved set beside it.
    ScratchFolder folder;  // the catalogue tests' scratch folder
    std::filesystem::copy_file(kCommittedLoadData, folder.path / "LoadData.xml");
    std::filesystem::create_directories(folder.path / "Saved");
    const std::string root = folder.Write(
        "Root.xml", "<Root><LoadData>" + (folder.path / "LoadData.xml").string() +
                        "</LoadData><LevelDirectory>" + *directoryPath + "</LevelDirectory></Root>");
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        EventEngine events(&services->sound);
        SaveHandler handler((folder.path / "Saved").string() + "/");
        handler.InitFrom(root);
        handler.fileReader.SetEventEngine(&events);
        handler.fileReader.SetSoundLibrary(&services->sound.library);
        testing::internal::CaptureStderr();
        handler.record.level = level->number;
        handler.record.mission = 0;
        handler.LoadLevelByNumber();
        const int entities = handler.record.entities.count;
        const int spawnPoints = handler.record.spawnPoints.count;
        handler.Save();
        handler.Load("Load");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(handler.record.level, level->number);
        EXPECT_EQ(handler.record.mission, 0);
        EXPECT_EQ(handler.record.entities.count, entities);
        EXPECT_EQ(handler.record.spawnPoints.count, spawnPoints);
        EXPECT_EQ(handler.record.levelFilePath, level->path);
        EXPECT_NE(handler.record.normalMusic, nullptr);
        // A new game still starts where it always did.
        handler.Load("NewGame");
        EXPECT_EQ(handler.record.level, 1);
        EXPECT_EQ(handler.record.mission, 0);
    }
}

TEST_F(GameLevels, EveryPartFileExistsAndTheReadersAcceptIt)
{
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        EXPECT_EQ(level->report, "");
        const LevelData& r = level->record;
        EXPECT_GT(r.size, 0.0f);
        for (const std::string* part :
             {&r.eventsPath, &r.lightsPath, &r.dialoguesPath, &r.spawnPointsPath, &r.missionsPath}) {
            XMLReader reader;
            reader.Open(*part);
            EXPECT_TRUE(reader.HasCurrentElement()) << *part;
        }
        for (const char* optional : {"Props", "Enemies", "PickUps", "TriggerSpots", "Music"}) {
            XMLReader saved;
            saved.Open(level->path);
            if (!saved.GoToChild(optional)) continue;
            XMLReader part;
            part.Open(saved.GetString("path"));
            EXPECT_TRUE(part.HasCurrentElement()) << optional;
        }
        EXPECT_TRUE(FileSystem::Exists(r.skyboxPath)) << r.skyboxPath;
        ASSERT_GT(r.entities.count, 0);
        EXPECT_EQ(r.entities[0].kind, ENTITY_KIND_PLAYER);
        EXPECT_EQ(level->lightType, "DirectionalLight");
        EXPECT_GT(level->lightDirection.Length(), 0.5f);
        ASSERT_FALSE(level->missions.empty());
        // A typo in a type name makes an element that silently does nothing.
        for (const auto& [id, e] : level->events->GetEvents()) EXPECT_NE(e.type, EVENT_NONE) << Name(id);
        for (const ChainEntry& c : level->chains) EXPECT_EQ(c.elementsWithoutType, 0) << c.firstId;
        // Every dialogue and every line was taken.
        EXPECT_EQ(static_cast<int>(level->dialogues->dialogues.size()), level->dialogueElements);
        for (const auto& [id, lines] : level->linesInFile) {
            ASSERT_EQ(level->dialogues->dialogues.count(id), 1u) << Name(id);
            EXPECT_EQ(level->dialogues->dialogues.at(id).lines.count, lines) << Name(id);
        }
    }
}

TEST_F(GameLevels, EveryNameResolvesInItsCatalogue)
{
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        for (const EntityData& e : level->record.entities) {
            switch (e.kind) {
                case ENTITY_KIND_ENEMY:
                    EXPECT_NE(factory->enemies.FindType(e.nameId), nullptr) << Name(e.nameId);
                    break;
                case ENTITY_KIND_PROP:
                    EXPECT_NE(factory->props.Find(e.nameId), nullptr) << Name(e.nameId);
                    break;
                case ENTITY_KIND_PICK_UP:
                    EXPECT_NE(factory->pickUps.Find(e.nameId), nullptr) << Name(e.nameId);
                    break;
                default:
                    break;
            }
        }
        // Both tracks are set, so the battle music has something to switch to.
        EXPECT_NE(level->record.normalMusic, nullptr);
        EXPECT_NE(level->record.battleMusic, nullptr);
        for (const auto& [id, e] : level->events->GetEvents()) {
            if (e.type != EVENT_PLAY_SOUND && e.type != EVENT_STOP_SOUND) continue;
            EXPECT_EQ(services->sound.library.effects.count(e.target), 1u) << Name(e.target);
            EXPECT_NE(level->events->GetSound(e.target), nullptr) << Name(e.target);
        }
        for (const std::string& sound : level->lineSounds)
            EXPECT_EQ(services->sound.library.effects.count(NameToId(sound)), 1u) << sound;
    }
}

TEST_F(GameLevels, EveryPortraitADialogueLineShowsIsOneTheDialogueBoxHas)
{
    ASSERT_TRUE(FileSystem::Exists(kDialogueBox));
    // The portraits sit in a DialogueImages element beside (or under) the box's settings.
    std::set<std::string> portraits;
    XMLReader box;
    box.Open(kDialogueBox);
    const bool found = box.GetElementName() == "DialogueImages" || box.GoToNextSibling("DialogueImages") ||
                       box.GoToChild("DialogueImages");
    ASSERT_TRUE(found);
    if (box.GoToChild("Image")) {
        do portraits.insert(box.GetString("id"));
        while (box.GoToNextSameName());
    }
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        for (const std::string& portrait : level->linePortraits)
            EXPECT_EQ(portraits.count(portrait), 1u) << portrait;
    }
}

TEST_F(GameLevels, EveryDialogueLineFitsTheBoxAndStaysLongEnoughToRead)
{
    // The box does not wrap: a text is broken into lines by hand, each short enough for the
    // space right of the portrait at the box's own 16-pixel font (about 38 characters), and
    // the box keeps its own size, colour and font.
    constexpr size_t kColumns = 38;
    constexpr int kRows = 4;
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        for (const auto& [id, d] : level->dialogues->dialogues) {
            for (const DialogueLine& line : d.lines) {
                SCOPED_TRACE(Name(id) + ": " + line.text);
                EXPECT_FALSE(line.text.empty());
                int rows = 0;
                size_t start = 0;
                for (size_t end; (end = line.text.find('\n', start)), true; start = end + 1) {
                    const size_t length = (end == std::string::npos ? line.text.size() : end) - start;
                    EXPECT_LE(length, kColumns);
                    ++rows;
                    if (end == std::string::npos) break;
                }
                EXPECT_LE(rows, kRows);
                EXPECT_EQ(line.size, -1.0f);
                EXPECT_EQ(line.color.x, -1.0f);
                EXPECT_EQ(line.font, -1);
                // A line that waits for the space bar would stall a player who does not know
                // it; every line is timed, long enough for its words.
                EXPECT_GE(line.time, 2.0f);
            }
        }
    }
}

TEST_F(GameLevels, EveryChainThatIsNamedExistsAndEveryChainIsNamedBySomething)
{
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        const auto& events = level->events->GetEvents();
        std::set<int> named;
        auto expectChain = [&](int id, const std::string& who) {
            if (id == -1) return;
            named.insert(id);
            EXPECT_EQ(events.count(id), 1u) << who << " names " << Name(id);
        };
        for (const MissionEntry& m : level->missions) {
            expectChain(m.eventId, "mission " + m.name);
            for (const ObjectiveEntry& o : m.objectives) expectChain(o.eventId, "objective " + o.name);
        }
        for (const SpawnPointData& s : level->record.spawnPoints)
            for (const SpawnWave& w : s.waves) expectChain(w.event_after_wave, "a wave of " + Name(s.id));
        for (const auto& [id, d] : level->dialogues->dialogues)
            for (const DialogueLine& line : d.lines) expectChain(line.event, "a line of " + Name(id));
        for (const EntityData& e : level->record.entities) {
            for (int chain : {e.eventId, e.enterEvent, e.leaveEvent})
                if (chain != -1) {
                    EXPECT_EQ(events.count(chain), 1u) << "entity " << Name(e.id);
                }
        }
        // The other way round: a chain nobody starts is a chain the designer forgot to hook up.
        std::set<int> counted;
        for (const auto& [id, e] : events)
            if (e.type == EVENT_ADD_TO_TRIGGER_STATE) counted.insert(e.target);
        for (const ChainEntry& c : level->chains) {
            if (c.trigger == "STATE") {
                EXPECT_EQ(counted.count(NameToId(c.stateId)), 1u) << "nothing counts toward " << c.stateId;
                EXPECT_EQ(std::count(level->events->GetStateEvents().begin(),
                                     level->events->GetStateEvents().end(), NameToId(c.stateId)),
                          1)
                    << c.stateId;
            } else {
                EXPECT_FALSE(c.firstId.empty()) << "a chain of the events file without a name can never run";
                EXPECT_EQ(named.count(NameToId(c.firstId)), 1u) << "nothing starts " << c.firstId;
            }
        }
    }
}

TEST_F(GameLevels, EveryEventActsOnSomethingTheLevelHas)
{
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        const auto& states = level->events->GetStateEvents();
        for (const auto& [id, e] : level->events->GetEvents()) {
            const std::string what = Name(e.target);
            switch (e.type) {
                case EVENT_START_DIALOGUE:
                    EXPECT_EQ(level->dialogues->dialogues.count(e.target), 1u) << what;
                    break;
                case EVENT_ACTIVATE_SPAWN_POINT:
                    EXPECT_TRUE(level->HasSpawnPoint(e.target)) << what;
                    break;
                case EVENT_ACTIVATE:
                case EVENT_INACTIVATE:
                case EVENT_MAKE_DESTRUCTIBLE:
                case EVENT_MAKE_INDESTRUCTIBLE:
                    EXPECT_TRUE(level->HasEntity(e.target, {ENTITY_KIND_ENEMY, ENTITY_KIND_PROP,
                                                            ENTITY_KIND_PICK_UP, ENTITY_KIND_TRIGGER_SPOT}))
                        << what;
                    break;
                case EVENT_MOVE_PROP:
                case EVENT_ROTATE_PROP:
                case EVENT_ACTIVATE_EMITTER:
                case EVENT_INACTIVATE_EMITTER:
                    EXPECT_TRUE(level->HasEntity(e.target, {ENTITY_KIND_PROP})) << what;
                    break;
                case EVENT_ADD_TO_TRIGGER_STATE:
                    EXPECT_NE(std::find(states.begin(), states.end(), e.target), states.end()) << what;
                    break;
                default:
                    break;
            }
        }
    }
}

TEST_F(GameLevels, ObjectivesNameTargetsThatAreAwakeWhenTheirMissionFirstCounts)
{
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        for (size_t i = 0; i < level->missions.size(); ++i) {
            const MissionEntry& m = level->missions[i];
            EXPECT_FALSE(m.name.empty());
            for (const ObjectiveEntry& o : m.objectives) {
                SCOPED_TRACE(m.name + ": " + o.name);
                EXPECT_FALSE(o.name.empty());
                ASSERT_EQ(kObjectiveTypes.count(o.type), 1u)
                    << "an objective of type \"" << o.type << "\" is left out";
                const int target = NameToId(o.id);
                if (o.type == "Fly to") {
                    ASSERT_TRUE(o.hasRadius);
                    EXPECT_GT(o.radius, 0.0f);
                    EXPECT_TRUE(Inside(*level, o.centre, o.radius));
                } else if (o.type == "Action") {
                    EXPECT_EQ(kActions.count(o.id), 1u) << o.id;
                } else if (o.type == "Pick up") {
                    // A pick-up that does not exist counts as picked up at once.
                    EXPECT_TRUE(level->HasEntity(target, {ENTITY_KIND_PICK_UP})) << o.id;
                } else {
                    // A target that is not in the world at the mission's first count makes
                    // the objective done at once. Targets that start asleep must be woken
                    // by a chain, and the mission before must wait long enough for it.
                    EXPECT_TRUE(level->HasEntity(target, {ENTITY_KIND_ENEMY, ENTITY_KIND_PROP})) << o.id;
                    if (level->AllAsleep(target)) {
                        EXPECT_TRUE(level->SomethingWakes(target)) << o.id;
                        ASSERT_GT(i, 0u) << o.id;
                        EXPECT_GE(level->missions[i - 1].wait, 1.0f) << o.id;
                    }
                }
            }
        }
    }
}

TEST_F(GameLevels, EverythingStandsInsideTheLevelWithAProperRotation)
{
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        for (const EntityData& e : level->record.entities) {
            const float radius = e.kind == ENTITY_KIND_TRIGGER_SPOT ? e.radius : 0.0f;
            EXPECT_TRUE(Inside(*level, Position(e.orientation), radius))
                << "kind " << e.kind << " " << Name(e.id);
            EXPECT_TRUE(IsRotation(e.orientation)) << "kind " << e.kind << " " << Name(e.id);
            if (e.kind == ENTITY_KIND_TRIGGER_SPOT) {
                EXPECT_GT(e.radius, 0.0f) << Name(e.id);
            }
        }
        for (const auto& [centre, half] : level->spawnCubes) {
            EXPECT_GE(half, 0.5f);
            EXPECT_TRUE(Inside(*level, centre, half));
        }
        for (const MissionEntry& m : level->missions)
            if (m.hasSpawn) {
                EXPECT_TRUE(Inside(*level, Position(m.spawn))) << m.name;
                EXPECT_TRUE(IsRotation(m.spawn)) << m.name;
            }
    }
}

// The level's edge holds the ship and warns "OUT OF BOUNDS": everything placed, every
// beacon and every wave's placement must stand far enough inside that flying on past it at
// full boost for several seconds still stays in, and so does the flight between them.
TEST_F(GameLevels, EverythingStandsSecondsOfTopSpeedFlightInsideTheEdge)
{
    constexpr float kSeconds = 6.0f;
    XMLReader root;
    root.Open(kRoot);
    XMLReader player;
    player.Open(root.ReadChildText("Player"));
    ASSERT_TRUE(player.GoToChild("Movement"));
    float cruise = 0.0f, boost = 0.0f;
    ASSERT_TRUE(player.ReadAttribute("maxForwardSpeed", cruise));
    ASSERT_TRUE(player.ReadAttribute("boost", boost));
    const float margin = kSeconds * std::max(cruise, boost);
    ASSERT_GT(margin, 1000.0f);  // sanity: the speeds were read
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        const float half = level->record.size * 0.5f;
        auto clearance = [&](const Vector3& p) {
            return half - std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        };
        for (const EntityData& e : level->record.entities) {
            const float radius = e.kind == ENTITY_KIND_TRIGGER_SPOT ? e.radius : 0.0f;
            EXPECT_GE(clearance(Position(e.orientation)) - radius, margin)
                << "kind " << e.kind << " " << Name(e.id);
        }
        for (const auto& [centre, cubeHalf] : level->spawnCubes)
            EXPECT_GE(clearance(centre) - cubeHalf, margin)
                << "a wave placed around " << centre.x << " " << centre.y << " " << centre.z;
        for (const MissionEntry& m : level->missions) {
            if (m.hasSpawn) {
                EXPECT_GE(clearance(Position(m.spawn)), margin) << m.name;
            }
            for (const ObjectiveEntry& o : m.objectives) {
                if (o.hasRadius) {
                    EXPECT_GE(clearance(o.centre) - o.radius, margin) << m.name << ": " << o.name;
                }
            }
        }
    }
}

TEST_F(GameLevels, AFlareLevelHasItsFlaresAndShelterFromThem)
{
    bool someLevelFlares = false;
    for (const auto& level : *levels) {
        SCOPED_TRACE(level->path);
        bool flares = false;
        for (const auto& [id, e] : level->events->GetEvents()) flares |= e.type == EVENT_ACTIVATE_SOLAR_FLARE;
        if (!flares) continue;
        someLevelFlares = true;
        // Without the element the level has no flare handler and the switch does nothing.
        EXPECT_TRUE(level->hasSolarFlares);
        int shelters = 0;
        for (const EntityData& e : level->record.entities) {
            if (e.kind != ENTITY_KIND_TRIGGER_SPOT || e.enterEvent == -1) continue;
            if (!level->ChainTypes(e.enterEvent).count(EVENT_SHIELD_FROM_FLARE)) continue;
            // A shelter must stay, and flying out of it must lift the shield again.
            EXPECT_TRUE(e.constant) << Name(e.id);
            EXPECT_TRUE(level->ChainTypes(e.leaveEvent).count(EVENT_UNSHIELD_FROM_FLARE)) << Name(e.id);
            ++shelters;
        }
        EXPECT_GE(shelters, 2);
    }
    EXPECT_TRUE(someLevelFlares);
}

TEST_F(GameLevels, NoLevelReusesAnotherLevelsEventIds)
{
    // The event engine keeps every chain of the run and skips a later element whose id it
    // already has, so an id given twice, in one level or in two, runs the first one's chain.
    std::map<std::string, int> owner;
    for (const auto& level : *levels) {
        for (const ChainEntry& c : level->chains) {
            std::vector<std::string> ids = c.ids;
            if (!c.stateId.empty()) ids.push_back(c.stateId);
            for (const std::string& id : ids) {
                const auto [it, fresh] = owner.emplace(id, level->number);
                EXPECT_TRUE(fresh) << id << " is in level " << it->second << " and again in level "
                                   << level->number;
            }
        }
    }
}

}  // namespace

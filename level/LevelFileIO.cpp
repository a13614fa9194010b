// The level directory, the load-data elements, the level file and the saved level set,
// with the spawn points file and saved spawn point progress; see LevelFileIO.h.
#include "level/LevelFileIO.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "level/EngineSavesFile.h"
#include "level/EntityPlacementFile.h"
#include "level/EventEngine.h"
#include "level/GUIDataFile.h"
#include "level/LevelData.h"
#include "level/LevelMusicFile.h"
#include "level/PlayerDataFile.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/Vector3.h"
#include "shell/XMLReader.h"

namespace {

// Turns a level's XML files into one level record, and writes a record back as a set of files in
// the saved level folder. Loading finds the level through the directory, checks the needed files
// and the mission index, and only then loads the events and adds entities, spawn points and saved
// states to the record. Events come before the entity lists, whose parser is handed the event
// engine, and spawn points come before their saved progress, which is matched to them by id.
// Saving fills the caller's element and then writes every file, going on after a failure and
// reporting it in the result.
constexpr float DefaultSpawnRadius = 200.0f;
// A placement that lands on an earlier enemy of the same spawn point is drawn again, a few
// times at most: stacked enemies would sit inside each other's collision spheres.
constexpr int MaxPlacementRedraws = 8;

void Report(const std::string& text)
{
    std::fprintf(stderr, "Spawn points: %s\n", text.c_str());
}

// Exact equality needs no tolerance here: draws around one centre differ by whole steps, so two of
// them either coincide or lie about a unit or more apart.
bool SamePosition(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The integer width of the placement cube: twice the half-width, truncated. Widths too
// large for an int are cut; the generator never reaches them anyway.
int PlacementWidth(float halfWidth)
{
    const float width = 2.0f * halfWidth;
    // The negated comparison also catches NaN, which fails every comparison. Neither NaN nor
    // infinity may reach the cast below, where converting it to int would be undefined.
    if (!(width < 1073741824.0f)) return 1073741824;
    if (!(width > 0.0f)) return 0;
    // A half-width of 12.7 gives 25.4 and so 25; one of 0.4 gives 0.8 and so 0, which the caller
    // has to handle without drawing.
    return static_cast<int>(width);
}

// The width must be above 0, since it is the divisor of the remainder. With width 400 and
// half-width 200, a remainder of 0 gives -200 and one of 399 gives 199, so offsets move in whole
// steps and stop one short of the far face.
float DrawOffset(int width, float halfWidth)
{
    return static_cast<float>(Random::Next() % width) - halfWidth;
}

// What one wave needs for its enemy records. `nameId` comes from the enemy type and `id` from the
// wave's enemy id, so all enemies of a wave share both. The half-width is the radius in the file,
// used as half the edge of a cube rather than as a sphere.
struct WaveEnemies {
    Vector4 centre;
    float halfWidth = 0.0f;
    int count = 0;
    int nameId = -1;
    int id = -1;
    bool active = false;
};

// Appends one enemy record per enemy of the wave; a count of 0 or less adds none. The caller
// passes the same `placed` list for every wave of a spawn point, so a later wave also avoids the
// positions of the earlier ones. One record is reused for the whole wave and only its position
// changes between additions.
void MakeWaveEnemies(const WaveEnemies& wave, GrowingArray<Vector3>& placed, LevelData& data,
                     const std::string& spawnId)
{
    EntityData record;
    record.kind = ENTITY_KIND_ENEMY;
    record.nameId = wave.nameId;
    record.id = wave.id;
    record.active = wave.active;
    record.health = -1.0f;
    record.eventId = -1;

    const int width = PlacementWidth(wave.halfWidth);
    if (width <= 0 && wave.count > 0)
        Report("spawn point \"" + spawnId +
               "\" has a radius below 0.5; its wave enemies stand at the centre");

    for (int i = 0; i < wave.count; ++i) {
        // The centre is the fallback: with width 0 no draw takes place and all enemies of the wave
        // get this same position.
        Vector3 position(wave.centre.x, wave.centre.y, wave.centre.z);
        if (width > 0) {
            // One first draw and up to eight redraws, nine in all. If the ninth is taken as well
            // it is kept, so the wave has its full number of enemies and the loop ends even in a
            // tiny cube. Width 1, for instance, offers just one position.
            for (int attempt = 0; attempt <= MaxPlacementRedraws; ++attempt) {
                position.x = wave.centre.x + DrawOffset(width, wave.halfWidth);
                position.y = wave.centre.y + DrawOffset(width, wave.halfWidth);
                position.z = wave.centre.z + DrawOffset(width, wave.halfWidth);
                bool taken = false;
                for (const Vector3& earlier : placed) taken = taken || SamePosition(earlier, position);
                if (!taken) break;
            }
        }
        // Elements 12 to 14 hold the translation of the matrix; the others keep the default
        // orientation of a new record.
        record.orientation.m[12] = position.x;
        record.orientation.m[13] = position.y;
        record.orientation.m[14] = position.z;
        placed.Add(position);
        data.entities.Add(record);
    }
}

}  // namespace

// The folder is put directly in front of names such as "Props.xml", so it has to end with a path
// separator.
LevelFileIO::LevelFileIO(std::string savedLevelFolder) : savedLevelFolder_(std::move(savedLevelFolder)) {}

namespace {

void ReportLevel(const std::string& text)
{
    std::fprintf(stderr, "Level files: %s\n", text.c_str());
}

// The `path` of the level element's first child `name`. Required children that are
// missing, and present ones without a path, are reported and make the level unreadable.
std::string RequiredPath(XMLReader& level, const char* name, bool& ok)
{
    // `ok` is only ever lowered here, never set back to true. The caller can therefore read
    // several children in a row, have each gap reported and test the flag once at the end.
    if (!level.GoToChild(name)) {
        ReportLevel(std::string("the level has no ") + name);
        ok = false;
        return std::string();
    }
    const std::string path = level.GetString("path");
    if (path.empty()) {
        ReportLevel(std::string(name) + " has no path");
        ok = false;
    }
    // Also done when the path is empty: the next child is looked up from the level element, so the
    // reader must be back on it.
    level.GoToParent();
    return path;
}

// An optional child: when present its `path` replaces `target`; missing, `target` stays.
// A present child without a path makes the level unreadable.
bool OptionalPath(XMLReader& level, const char* name, std::string& target, bool& ok)
{
    // A missing child is no error, so `ok` is left alone. The result tells the caller whether
    // `target` was given a usable path in this call or still holds an older value.
    if (!level.GoToChild(name)) return false;
    target = level.GetString("path");
    if (target.empty()) {
        ReportLevel(std::string(name) + " has no path");
        ok = false;
    }
    level.GoToParent();
    return !target.empty();
}

// A file the level needs: it must hold a root element. Files that are not XML (the
// skybox's texture) need only exist.
bool Readable(const std::string& path, bool xml)
{
    if (!xml) {
        if (FileSystem::Exists(path)) return true;
    } else {
        XMLReader file;
        file.Open(path);
        if (file.HasCurrentElement()) return true;
    }
    ReportLevel("cannot read \"" + path + "\"");
    return false;
}

// The number of missions the missions file holds, counted as the mission handler reads
// them; -1 when the file cannot be read.
int CountMissions(const std::string& path)
{
    XMLReader file;
    file.Open(path);
    if (!file.HasCurrentElement()) return -1;
    // A readable file without missions gives 0, not -1. The caller then refuses every mission
    // index instead of reporting an unreadable file.
    int count = 0;
    if (file.GoToFirstChild()) {
        do {
            const std::string element = file.GetElementName();
            // Only the first letter counts: any child whose name begins with a capital M is a
            // mission, and children with other names are passed over.
            if (!element.empty() && element[0] == 'M') ++count;
        } while (file.GoToNextSibling());
    }
    return count;
}

// The engine keeps every chain it has read and its running work across levels: the chains,
// timers, moves and sounds of the level played before (left for the menu, or ended by its
// last mission) are still in its snapshot, and a STATE record that fired there has left its
// list for good (a chain already read is not read again). A level read from its files starts
// with none of that running and with each STATE record of its events file counting from 0.
void StartAfresh(EventEngineSnapshot& state, const std::string& eventsPath, const EventEngine& events)
{
    // `state` is the record's copy of the snapshot. Clearing it leaves the engine's own lists as
    // they are.
    state.current_event = -1;
    state.EventQueue.count = 0;
    state.ActiveTimerEvents.count = 0;
    state.LerpingEntities.count = 0;
    state.RotatingEntities.count = 0;
    // The sounds keep their entries and only their flags are lowered, while the lists above are
    // emptied.
    for (auto& sound : state.Sounds) sound.second = false;

    // The list is rebuilt from the file and not taken from the engine, because records that have
    // fired are gone from there and those of other levels may still be present. A file without
    // events leaves it empty.
    state.StateEvents.count = 0;
    XMLReader file;
    file.Open(eventsPath);
    if (!file.GoToChild("Event")) return;
    do {
        // Inside this do-while, `continue` goes to the loop condition, so the reader still moves
        // on to the next event.
        if (file.GetString("trigger") != "STATE") continue;
        const int id = NameToId(file.GetString("id"));
        // The type is taken from the record the engine holds for this id. An id it does not know,
        // or holds as another type, gets no count.
        const EventData* record = events.FindEvent(id);
        if (!record || record->type != EVENT_STATE) continue;
        bool listed = false;
        // An id that occurs twice in the file is listed once; a second entry would count the same
        // event twice.
        for (const StateEventCount& counted : state.StateEvents) listed = listed || counted.id == id;
        if (!listed) state.StateEvents.Add({id, 0.0f});
    } while (file.GoToNextSibling("Event"));
}

}  // namespace

// An engine given to this object takes precedence over the one the message hub knows. The result
// is null when there is neither, and ParseLevel then leaves out the event step.
EventEngine* LevelFileIO::GetEventEngine() const
{
    if (events_) return events_;
    MessageHub* hub = MessageHub::Get();
    return hub ? hub->GetEventEngine() : nullptr;
}

// Same order as for the event engine: the library given to this object first, then the running
// engine's. It can be null, in which case no music is parsed.
SoundLibrary* LevelFileIO::GetSoundLibrary() const
{
    if (music_) return music_;
    Engine* engine = Engine::GetInstance();
    return engine ? &engine->soundEngine.library : nullptr;
}

// Adds to the directory without emptying it first. An unreadable file leaves the entries as they
// were, and each bad entry is skipped on its own, so one mistake does not cost the other levels.
void LevelFileIO::ReadLevelDirectory(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        ReportLevel("cannot read the level directory \"" + path + "\"; there are no levels");
        return;
    }
    if (!reader.GoToChild("Level")) return;
    do {
        int number = 0;
        const std::string file = reader.GetString("path");
        if (!reader.ReadAttribute("number", number) || file.empty()) {
            ReportLevel("a Level of the directory without number or path is skipped");
            continue;
        }
        // If a number is listed twice, the later path replaces the earlier one.
        levelDirectory_[number] = file;
    } while (reader.GoToNextSibling("Level"));
}

// An empty string means the number is unknown. It cannot be confused with an entry, because
// entries without a path are not accepted into the directory.
std::string LevelFileIO::GetLevelPath(int number) const
{
    const auto entry = levelDirectory_.find(number);
    return entry == levelDirectory_.end() ? std::string() : entry->second;
}

// False has two meanings, told apart by `ok`: an unreadable file lowers it, while a readable file
// without such an element leaves it unchanged and simply stands for an empty list. On true the
// reader is on the first matching element, where the parsers expect it.
bool LevelFileIO::OpenPartFile(XMLReader& reader, const std::string& path, const char* element, bool& ok)
{
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        // An empty or cut part file is a broken level, never an empty list: saving the
        // level built without it would lose its entities for good.
        ReportLevel("cannot read \"" + path + "\"");
        ok = false;
        return false;
    }
    return reader.GoToChild(element);
}

// Reads an element that asks for a level, in one of two ways. By default its number is looked up
// and the level file supplies the contents; with loadWholeLevel false, the element itself holds
// the level's children and is parsed directly. Both need the level number and the mission index,
// so these are read first, and both are checked before giving up so that one run reports both
// gaps.
bool LevelFileIO::LoadLevelRecord(LevelData& record, XMLReader& reader)
{
    if (!reader.HasCurrentElement()) {
        ReportLevel("there is no level element to read");
        return false;
    }
    bool ok = true;
    if (!reader.ReadAttribute("level", record.level)) {
        ReportLevel(reader.GetElementName() + " has no level number");
        ok = false;
    }
    if (!reader.ReadAttribute("mission", record.mission)) {
        ReportLevel(reader.GetElementName() + " has no mission index");
        ok = false;
    }
    if (!ok) return false;

    bool wholeLevel = true;
    // A missing attribute keeps the default of true. One that is present but not a boolean is
    // refused, because either guess could load the wrong contents.
    if (!reader.GetString("loadWholeLevel").empty() && !reader.ReadAttribute("loadWholeLevel", wholeLevel)) {
        ReportLevel(reader.GetElementName() + " has a loadWholeLevel that is no boolean");
        return false;
    }
    if (!wholeLevel) return ParseLevel(record, reader);
    return LoadLevelByNumber(record);
}

// Needs `record.level` and `record.mission` to be set already: the first selects the file and
// ParseLevel checks the second against the missions file.
bool LevelFileIO::LoadLevelByNumber(LevelData& record)
{
    const std::string path = GetLevelPath(record.level);
    if (path.empty()) {
        ReportLevel("the level directory has no level " + std::to_string(record.level));
        return false;
    }
    XMLReader level;
    level.Open(path);
    if (!level.HasCurrentElement()) {
        ReportLevel("cannot read the level file \"" + path + "\"");
        return false;
    }
    return ParseLevel(record, level);
}

// Adds exactly one player record, with the default orientation if the reader is not on a Player
// element. ParseLevel calls it ahead of the entity lists, which puts the player first in the
// record.
void LevelFileIO::ParsePlayer(XMLReader& reader, LevelData& record)
{
    EntityData player;
    player.kind = ENTITY_KIND_PLAYER;
    if (reader.HasCurrentElement() && reader.GetElementName() == "Player")
        player.orientation = reader.GetMatrix("orientation");
    record.entities.Add(player);
}

// Expects a record that has its level and mission but is otherwise empty: entities and spawn
// points are appended, and an optional path missing from the file keeps its old value. The steps
// run from paths, through checks, to saved states, events and lists. Up to the checks a failure
// leaves the event engine untouched; after them the record may be partly filled, so a result of
// false means it must not be built from.
bool LevelFileIO::ParseLevel(LevelData& record, XMLReader& reader)
{
    if (!reader.HasCurrentElement()) return false;
    bool ok = true;
    record.eventsPath = RequiredPath(reader, "Events", ok);
    record.lightsPath = RequiredPath(reader, "Lights", ok);
    record.dialoguesPath = RequiredPath(reader, "Dialogues", ok);
    record.spawnPointsPath = RequiredPath(reader, "SpawnPoints", ok);
    if (reader.GoToChild("LevelSize")) {
        // The finite test is needed besides the range test, since NaN is not `<= 0` and would pass
        // as a size.
        if (!reader.ReadAttribute("size", record.size) || !std::isfinite(record.size) ||
            record.size <= 0.0f) {
            ReportLevel("LevelSize has no size above 0");
            ok = false;
        }
        reader.GoToParent();
    } else {
        ReportLevel("the level has no LevelSize");
        ok = false;
    }
    record.skyboxPath = RequiredPath(reader, "Skybox", ok);
    record.missionsPath = RequiredPath(reader, "Missions", ok);

    // A saved game names its level by number; one the directory lacks has no solar flares
    // to read and no level to go back to.
    record.levelFilePath = GetLevelPath(record.level);
    if (record.levelFilePath.empty()) {
        ReportLevel("the level directory has no level " + std::to_string(record.level));
        ok = false;
    }

    OptionalPath(reader, "SpawnPointData", record.spawnPointDataPath, ok);
    OptionalPath(reader, "PlayerData", record.playerDataPath, ok);
    OptionalPath(reader, "GUIData", record.guiDataPath, ok);
    OptionalPath(reader, "EngineSaves", record.engineSavesPath, ok);

    // Every file the build reads is checked here, before anything of the level is loaded
    // into the engines: a level that cannot be read is not started at all.
    if (!ok) return false;
    // The call stands left of `&&` so that it runs even after an earlier failure. With the
    // operands swapped, only the first unreadable file would be reported.
    ok = Readable(record.eventsPath, true) && ok;
    ok = Readable(record.lightsPath, true) && ok;
    ok = Readable(record.dialoguesPath, true) && ok;
    ok = Readable(record.spawnPointsPath, true) && ok;
    ok = Readable(record.skyboxPath, false) && ok;
    ok = Readable(record.levelFilePath, true) && ok;
    // The index counts from 0: with three missions 0, 1 and 2 are accepted, while -1 and 3 are
    // refused.
    const int missions = CountMissions(record.missionsPath);
    if (missions < 0) {
        ReportLevel("cannot read \"" + record.missionsPath + "\"");
        ok = false;
    } else if (record.mission < 0 || record.mission >= missions) {
        ReportLevel("mission " + std::to_string(record.mission) + " is not one of the level's " +
                    std::to_string(missions) + " missions");
        ok = false;
    }
    if (!ok) return false;

    // The saved engine states are read in full before the event engine loads anything.
    EventEngineSnapshot savedEvents;
    // The saved event state waits in a local variable because `record.eventState` is overwritten
    // below with the snapshot of the freshly loaded events file.
    if (!record.engineSavesPath.empty()) {
        if (!EngineSavesFile::ReadEventState(record.engineSavesPath, savedEvents) ||
            !EngineSavesFile::ReadDialogueState(record.engineSavesPath, record.continuedDialogueState) ||
            !EngineSavesFile::ReadUpgradeState(record.engineSavesPath, record.currentUpgrade))
            return false;
        // Reached only when all three states were read, so a half-read file never marks a dialogue
        // state as pending.
        record.dialogueStatePending = true;
    }

    // The level starts with the event state its events file defines, unless a saved
    // state replaces it.
    if (EventEngine* events = GetEventEngine()) {
        events->BeginLevelFiles(record.level);
        events->LoadEventsFile(record.eventsPath);
        // The snapshot is taken after loading, so that it includes the file just read, and before
        // it is fetched into the record.
        events->TakeSnapshot();
        record.eventState = events->GetSnapshot();
        StartAfresh(record.eventState, record.eventsPath, *events);
    }
    if (!record.engineSavesPath.empty()) record.eventState = savedEvents;

    if (reader.GoToChild("Player")) {
        ParsePlayer(reader, record);
        reader.GoToParent();
    } else {
        // A reader that has opened nothing has no current element, so ParsePlayer adds the default
        // player.
        XMLReader none;
        ParsePlayer(none, record);
    }

    // Shared by the optional lists below. It is used only when OptionalPath returns true, which
    // means it was just set, so the path of one list cannot be taken for another's.
    std::string path;
    if (OptionalPath(reader, "Props", path, ok)) {
        XMLReader file;
        // A failure lowers `ok` but the remaining lists are still read, so their problems are
        // reported in the same run.
        if (OpenPartFile(file, path, "Prop", ok)) ParseProps(file, record);
    }
    if (OptionalPath(reader, "Enemies", path, ok)) {
        XMLReader file;
        if (OpenPartFile(file, path, "Enemy", ok)) ParseEnemies(file, record);
    }
    if (OptionalPath(reader, "PickUps", path, ok)) {
        XMLReader file;
        if (OpenPartFile(file, path, "PickUp", ok)) ParsePickUps(file, record);
    }
    if (OptionalPath(reader, "TriggerSpots", path, ok)) {
        XMLReader file;
        if (OpenPartFile(file, path, "TriggerSpot", ok)) ParseTriggerSpots(file, record);
    }
    if (OptionalPath(reader, "Music", path, ok)) {
        XMLReader file;
        if (OpenPartFile(file, path, "Music", ok)) ParseMusic(file, record);
    }
    {
        XMLReader file;
        // A saved level has its wave enemies among its saved enemies already.
        if (OpenPartFile(file, record.spawnPointsPath, "SpawnPoint", ok))
            ParseSpawnPoints(file, record, record.spawnPointDataPath.empty());
        // Has to follow the parsing above: the saved progress carries no wave definitions and can
        // only update spawn points that are already in the record.
        if (!record.spawnPointDataPath.empty()) ok = ReadSpawnPointData(record) && ok;
    }

    // Again the read comes before `&& ok`, so the player and HUD files are both tried whatever
    // failed earlier.
    if (!record.playerDataPath.empty()) ok = ReadPlayerData(record) && ok;
    if (!record.guiDataPath.empty()) ok = ReadGUIData(record) && ok;
    return ok;
}

// Writes the level below the element the reader stands on and the lists into the saved level
// folder. The result is true only if every file was written. The record is changed too: its spawn
// point, player and HUD data paths name the saved files afterwards.
bool LevelFileIO::SaveLevel(LevelData& record, XMLReader& reader)
{
    // The folder belongs to the installed data, but a save must not be lost to a missing
    // one: make it when it is not there.
    std::error_code ignored;
    // The error is dropped on purpose at this point; a folder that could not be made shows in the
    // failed writes that follow.
    std::filesystem::create_directories(FileSystem::ResolvePath(savedLevelFolder_), ignored);

    reader.SetAttributeInt("level", record.level);
    reader.SetAttributeInt("mission", record.mission);
    WriteLevelElement(record, reader);
    bool written = WriteEngineSaves(record);

    // These hold indices into `record.entities`, not copies, so the record's entities must not be
    // reordered before the lists are written.
    GrowingArray<int> props, enemies, pickUps, spots;
    for (int i = 0; i < record.entities.count; ++i) {
        const EntityData& entity = record.entities[i];
        if (!entity.saved) continue;
        switch (entity.kind) {
            case ENTITY_KIND_PLAYER:
                // The player goes into the level element itself, where ParseLevel looks for it;
                // the other kinds are collected for files of their own.
                WritePlayer(entity, reader);
                break;
            case ENTITY_KIND_PROP:
                props.Add(i);
                break;
            case ENTITY_KIND_ENEMY:
                enemies.Add(i);
                break;
            case ENTITY_KIND_PICK_UP:
                pickUps.Add(i);
                break;
            case ENTITY_KIND_TRIGGER_SPOT:
                spots.Add(i);
                break;
            default:
                break;  // projectiles are not part of a saved level
        }
    }
    // Each write stands left of `&& written`, so one that fails does not stop the others and its
    // failure is still kept in the result.
    written = WriteProps(props, record) && written;
    written = WriteEnemies(enemies, record) && written;
    written = WritePickUps(pickUps, record) && written;
    written = WriteTriggerSpots(spots, record) && written;
    written = WriteMusic(record) && written;
    written = WriteSpawnPointData(record) && written;
    written = WritePlayerData(record) && written;
    written = WriteGUIData(record) && written;
    return written;
}

// Writes the children ParseLevel reads back, under the same names. Events, lights, dialogues,
// spawn points, skybox and missions keep pointing to the files the level was loaded from. The rest
// name files in the saved folder that the later steps of SaveLevel write, so a file name changed
// here has to be changed there as well.
void LevelFileIO::WriteLevelElement(const LevelData& record, XMLReader& reader)
{
    // Adding a child moves the reader onto it, so the step back to the parent keeps the next child
    // from being nested inside this one.
    const auto child = [&reader](const char* name, const std::string& path) {
        reader.AddChild(name);
        reader.SetAttribute("path", path);
        reader.GoToParent();
    };
    child("Events", record.eventsPath);
    child("Lights", record.lightsPath);
    child("Dialogues", record.dialoguesPath);
    child("SpawnPoints", record.spawnPointsPath);
    child("Skybox", record.skyboxPath);
    child("Missions", record.missionsPath);
    child("Props", savedLevelFolder_ + "Props.xml");
    child("Enemies", savedLevelFolder_ + "Enemies.xml");
    child("PickUps", savedLevelFolder_ + "PickUps.xml");
    child("TriggerSpots", savedLevelFolder_ + "TriggerSpots.xml");
    child("Music", savedLevelFolder_ + "Music.xml");
    child("EngineSaves", savedLevelFolder_ + "EngineSaves.xml");
    child("SpawnPointData", savedLevelFolder_ + "SpawnPointData.xml");
    child("GUIData", savedLevelFolder_ + "GUIData.xml");
    child("PlayerData", savedLevelFolder_ + "PlayerData.xml");
    reader.AddChild("LevelSize");
    reader.SetAttributeFloat("size", record.size);
    reader.GoToParent();
}

// Stores only the orientation, the one value ParsePlayer reads back. The rest of the player's
// state is in `record.player` and goes to the player data file.
void LevelFileIO::WritePlayer(const EntityData& player, XMLReader& reader)
{
    reader.AddChild("Player");
    reader.SetAttribute("orientation", EntityPlacementFile::FormatTransform(player.orientation));
    reader.GoToParent();
}

// Puts the event, dialogue and upgrade states into one file, which ParseLevel reads back in three
// separate calls.
bool LevelFileIO::WriteEngineSaves(const LevelData& record)
{
    return EngineSavesFile::Write(savedLevelFolder_ + "EngineSaves.xml", record.eventState,
                                  record.dialogueState, record.currentUpgrade);
}

// Takes only the event state from that file and leaves the dialogue and upgrade values of the
// record alone.
bool LevelFileIO::ReadEngineSaves(LevelData& record)
{
    return EngineSavesFile::ReadEventState(record.engineSavesPath, record.eventState);
}

// This and the next three functions share one parser and differ only in the kind they pass. The
// reader must already be on the first element of the list, as OpenPartFile leaves it.
void LevelFileIO::ParseProps(XMLReader& reader, LevelData& record)
{
    EntityPlacementFile::Parse(reader, record, ENTITY_KIND_PROP, GetEventEngine());
}

void LevelFileIO::ParseEnemies(XMLReader& reader, LevelData& record)
{
    EntityPlacementFile::Parse(reader, record, ENTITY_KIND_ENEMY, GetEventEngine());
}

void LevelFileIO::ParsePickUps(XMLReader& reader, LevelData& record)
{
    EntityPlacementFile::Parse(reader, record, ENTITY_KIND_PICK_UP, GetEventEngine());
}

void LevelFileIO::ParseTriggerSpots(XMLReader& reader, LevelData& record)
{
    EntityPlacementFile::Parse(reader, record, ENTITY_KIND_TRIGGER_SPOT, GetEventEngine());
}

// The four write functions mirror the parsers. Each gets the indices SaveLevel sorted out for its
// kind, and an empty list still leads to a write, which keeps the path in the level element valid.
bool LevelFileIO::WriteProps(const GrowingArray<int>& indices, const LevelData& record)
{
    return EntityPlacementFile::Write(savedLevelFolder_ + "Props.xml", indices, record, ENTITY_KIND_PROP,
                                      GetEventEngine());
}

bool LevelFileIO::WriteEnemies(const GrowingArray<int>& indices, const LevelData& record)
{
    return EntityPlacementFile::Write(savedLevelFolder_ + "Enemies.xml", indices, record, ENTITY_KIND_ENEMY,
                                      GetEventEngine());
}

bool LevelFileIO::WritePickUps(const GrowingArray<int>& indices, const LevelData& record)
{
    return EntityPlacementFile::Write(savedLevelFolder_ + "PickUps.xml", indices, record, ENTITY_KIND_PICK_UP,
                                      GetEventEngine());
}

bool LevelFileIO::WriteTriggerSpots(const GrowingArray<int>& indices, const LevelData& record)
{
    return EntityPlacementFile::Write(savedLevelFolder_ + "TriggerSpots.xml", indices, record,
                                      ENTITY_KIND_TRIGGER_SPOT, GetEventEngine());
}

// Without a sound library the element is left unread and the record's two tracks stay as they are;
// this does not count as a failed load.
void LevelFileIO::ParseMusic(XMLReader& reader, LevelData& record)
{
    if (SoundLibrary* library = GetSoundLibrary()) LevelMusicFile::Parse(reader, record, *library);
}

// Hands over the folder where the other writers pass a full file name. The level element expects
// the result as "Music.xml" in that folder.
bool LevelFileIO::WriteMusic(const LevelData& record)
{
    return LevelMusicFile::Write(record, savedLevelFolder_);
}

// The path goes into the record before the write, so it names the saved file even if writing
// fails.
bool LevelFileIO::WritePlayerData(LevelData& record)
{
    record.playerDataPath = savedLevelFolder_ + "PlayerData.xml";
    return PlayerDataFile::Write(record.playerDataPath, record.player);
}

bool LevelFileIO::ReadPlayerData(LevelData& record)
{
    return PlayerDataFile::Read(record.playerDataPath, record.player);
}

bool LevelFileIO::WriteGUIData(LevelData& record)
{
    record.guiDataPath = savedLevelFolder_ + "GUIData.xml";
    return GUIDataFile::Write(record.guiDataPath, record.gui);
}

bool LevelFileIO::ReadGUIData(LevelData& record)
{
    return GUIDataFile::Read(record.guiDataPath, record.gui);
}

// Starts on the first SpawnPoint and walks its siblings, building a record with its waves for
// each. With `makeEnemies` set, the enemies of every wave are also added to the entity list, after
// whatever is there already. Without it the waves are read just the same, since the saved progress
// needs them to refer to.
void LevelFileIO::ParseSpawnPoints(XMLReader& reader, LevelData& data, bool makeEnemies)
{
    if (!reader.HasCurrentElement()) return;
    do {
        if (reader.GetElementName() != "SpawnPoint") continue;

        const std::string idText = reader.GetString("id");
        if (idText.empty()) {
            Report("a SpawnPoint without id is skipped");
            continue;
        }
        SpawnPointData record;
        record.id = NameToId(idText);
        const Matrix44 pointMatrix = reader.GetMatrix("orientation");
        // ReadAttribute leaves the variable alone when the attribute is missing, so this default
        // stays in force. The active flag below likewise keeps the value of a new record.
        float pointRadius = DefaultSpawnRadius;
        reader.ReadAttribute("radius", pointRadius);
        reader.ReadAttribute("active", record.active);

        // Created once per spawn point and not per wave, so that enemies of different waves do not
        // share a position either.
        GrowingArray<Vector3> placed;
        int waveCounter = 0;
        if (reader.GoToChild("Wave")) {
            do {
                const std::string waveName = idText + " wave " + std::to_string(waveCounter);
                std::string enemyIdText = reader.GetString("enemy_id");
                // An unnamed wave gets an id from its place in the file: the first wave of a point
                // "north" becomes "northwave0". The counter goes up before any wave is skipped, so
                // skipping one does not rename those after it.
                if (enemyIdText.empty()) enemyIdText = idText + "wave" + std::to_string(waveCounter);
                ++waveCounter;

                SpawnWave wave;
                wave.enemy_id = NameToId(enemyIdText);
                wave.event_after_wave = NameToId(reader.GetString("event_after_wave"));

                const std::string enemyType = reader.GetString("enemy_type");
                if (enemyType.empty()) {
                    Report(waveName + " has no enemy_type and is skipped");
                    continue;
                }
                if (!reader.ReadAttribute("number_of_enemies", wave.number_of_enemies))
                    Report(waveName + " has no number_of_enemies; it releases none");
                if (wave.number_of_enemies > MaxEnemiesPerWave) {
                    Report(waveName + " asks for more than " + std::to_string(MaxEnemiesPerWave) +
                           " enemies; cut to that");
                    wave.number_of_enemies = MaxEnemiesPerWave;
                }
                if (reader.GetString("type") == "Time") {
                    // The sign separates the two kinds of wave: a Time wave starts from 0 and
                    // takes its value from the file, while every other type is marked with -1.
                    wave.time_until_next_wave = 0.0f;
                    if (!reader.ReadAttribute("time_until_next_wave", wave.time_until_next_wave))
                        Report(waveName +
                               " is a time wave without time_until_next_wave; it ends as it starts");
                } else {
                    wave.time_until_next_wave = -1.0f;
                }
                wave.has_spawned = false;
                record.waves.Add(wave);

                if (makeEnemies) {
                    WaveEnemies enemies;
                    // A wave with its own orientation is placed around that position, any other
                    // around the spawn point.
                    enemies.centre = reader.HasAttribute("orientation")
                                         ? reader.GetMatrix("orientation").GetPosition()
                                         : pointMatrix.GetPosition();
                    // The nearest value wins. A wave radius of 10 overrides a point radius of 50,
                    // which overrides the default of 200.
                    enemies.halfWidth = pointRadius;
                    reader.ReadAttribute("radius", enemies.halfWidth);
                    enemies.count = wave.number_of_enemies;
                    enemies.nameId = NameToId(enemyType);
                    enemies.id = wave.enemy_id;
                    // The enemies start with the spawn point's active flag, so those of an
                    // inactive point are inactive as well.
                    enemies.active = record.active;
                    MakeWaveEnemies(enemies, placed, data, idText);
                }
            } while (reader.GoToNextSibling("Wave"));
            // Runs only after a successful step down to a wave. Without it the search for the next
            // SpawnPoint would go through the waves' siblings and end the list early.
            reader.GoToParent();
        }
        // A point left without waves is not recorded. A saved entry for it then finds no match and
        // is passed over.
        if (record.waves.count > 0) data.spawnPoints.Add(record);
    } while (reader.GoToNextSibling("SpawnPoint"));
}

// Copies saved progress onto the spawn points already in the record, matched by id. Points without
// a saved entry keep the state their file gave them. Errors do not stop the loop, so one run
// reports all of them, and the caller refuses the level on false.
bool LevelFileIO::ReadSpawnPointData(LevelData& data)
{
    XMLReader reader;
    reader.Open(data.spawnPointDataPath);
    if (!reader.HasCurrentElement()) {
        Report("the saved file \"" + data.spawnPointDataPath + "\" cannot be read");
        return false;
    }
    // A readable file without entries is valid and changes nothing.
    if (!reader.GoToChild("SpawnPoint")) return true;

    // Marks points that already have their saved entry. If two points share an id, the first entry
    // goes to the first and the second to the second, in file order; without the marks both would
    // go to the first.
    GrowingArray<bool> updated;
    updated.Init(data.spawnPoints.count);
    for (int i = 0; i < data.spawnPoints.count; ++i) updated.Add(false);

    bool ok = true;
    do {
        const std::string idText = reader.GetString("id");
        const int id = NameToId(idText);
        int found = -1;
        for (int i = 0; i < data.spawnPoints.count && found < 0; ++i)
            if (!updated[i] && data.spawnPoints[i].id == id) found = i;
        // An entry for a point the level does not have is ignored and does not make the load fail.
        if (found < 0) continue;
        updated[found] = true;
        SpawnPointData& record = data.spawnPoints[found];

        // Every value is required: a saved wave state with holes would restart waves
        // already fought or skip some for good.
        int missing = 0;
        // Adding up the failures reads all four values every time, whereas a chain of `||` would
        // stop at the first one missing.
        missing += !reader.ReadAttribute("current_wave", record.current_wave);
        missing += !reader.ReadAttribute("elapsed_time_this_wave", record.elapsed_time_this_wave);
        missing += !reader.ReadAttribute("active", record.active);
        missing += !reader.ReadAttribute("nr_of_dead_enemies_this_wave", record.nr_of_dead_enemies_this_wave);
        if (missing > 0) {
            Report("saved spawn point \"" + idText + "\" lacks some of its values");
            ok = false;
        }
        // NaN is not below 0, so the finite test is what catches it.
        if (!std::isfinite(record.elapsed_time_this_wave) || record.elapsed_time_this_wave < 0.0f ||
            record.nr_of_dead_enemies_this_wave < 0) {
            Report("saved spawn point \"" + idText + "\" has a negative or non-finite count");
            ok = false;
        }
        // The wave index is used to index the waves: past the last wave means every wave
        // has ended, anything further is no state the game writes.
        if (record.current_wave < 0 || record.current_wave > record.waves.count) {
            // With three waves the values 0 to 3 are accepted, while -1 and 4 are refused here.
            Report("saved spawn point \"" + idText + "\" names wave " + std::to_string(record.current_wave) +
                   ", which it does not have");
            ok = false;
        }

        if (reader.GoToChild("Wave")) {
            // Holds the last flag read and is carried on when the file has fewer Wave elements
            // than the point has waves: saved flags true, false for four waves give true, false,
            // false, false. Surplus elements are never looked at. With no Wave element at all, the
            // flags stay false as they were parsed.
            bool spawned = false;
            bool more = true;
            for (int j = 0; j < record.waves.count; ++j) {
                if (more) {
                    if (!reader.ReadAttribute("has_spawned", spawned)) {
                        Report("saved spawn point \"" + idText + "\" has a Wave without has_spawned");
                        ok = false;
                    }
                    // Once there is no further sibling the reader is not asked again, and the
                    // remaining waves take the carried flag.
                    more = reader.GoToNextSibling("Wave");
                }
                record.waves[j].has_spawned = spawned;
            }
            reader.GoToParent();
        }
    } while (reader.GoToNextSibling("SpawnPoint"));
    return ok;
}

// Writes progress only; radius, enemy types and wave timing stay in the spawn points file, whose
// path the level element keeps. Points must be written in the record's order, because entries with
// the same id are told apart by it when read back.
bool LevelFileIO::WriteSpawnPointData(LevelData& data)
{
    data.spawnPointDataPath = savedLevelFolder_ + "SpawnPointData.xml";
    XMLReader writer;
    writer.CreateInMemory(data.spawnPointDataPath, "SpawnPoints");
    writer.DeleteChildren();
    for (const SpawnPointData& record : data.spawnPoints) {
        writer.AddChild("SpawnPoint");
        // The id is written as its name, since reading turns the text back into an id with
        // NameToId.
        writer.SetAttribute("id", NameRegistry::Get().NameOf(record.id));
        writer.SetAttributeInt("current_wave", record.current_wave);
        writer.SetAttributeFloat("elapsed_time_this_wave", record.elapsed_time_this_wave);
        writer.SetAttributeBool("active", record.active);
        writer.SetAttributeInt("nr_of_dead_enemies_this_wave", record.nr_of_dead_enemies_this_wave);
        // Waves carry no id here and are matched by position on reading, so each one is written,
        // including those that have not spawned.
        for (const SpawnWave& wave : record.waves) {
            writer.AddChild("Wave");
            writer.SetAttributeBool("has_spawned", wave.has_spawned);
            writer.GoToParent();
        }
        writer.GoToParent();
    }
    // The elements are built in memory first, and this is the step whose failure means the
    // progress was not stored.
    if (!writer.Save()) {
        Report("cannot write \"" + data.spawnPointDataPath + "\"");
        return false;
    }
    return true;
}

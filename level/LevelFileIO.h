// Reading and writing the files that describe a level: the level directory (which file
// holds which level), the load-data file's NewGame and Load elements, the level file with
// the part files it names, and the "Saved Level" set a save writes. Reading fills a level
// record; writing stores one. Each part file's own form lives with its reader and writer
// (EntityPlacementFile, EngineSavesFile, PlayerDataFile, GUIDataFile, LevelMusicFile);
// the spawn points file and "SpawnPointData.xml" are read and written here.
#pragma once

#include <map>
#include <string>

#include "shell/GrowingArray.h"

struct LevelData;
struct PlayerSaveData;
struct EntityData;
class EventEngine;
class SoundLibrary;
class XMLReader;

class LevelFileIO {
public:
    // The folder (with its closing separator) into which the saved level set is written;
    // SaveHandler points it at the staging folder of each save.
    void SetSavedLevelFolder(const std::string& folder) { savedLevelFolder_ = folder; }
    explicit LevelFileIO(std::string savedLevelFolder = "Assets\\LevelData\\Saved Level\\");

    // The services the readers and writers call on. Null (the default) means the message
    // hub's event engine and the engine's sound library, when they exist; without an event
    // engine no chain is read or written, without a library no music track is set.
    void SetEventEngine(EventEngine* engine) { events_ = engine; }
    void SetSoundLibrary(SoundLibrary* library) { music_ = library; }
    EventEngine* GetEventEngine() const;
    SoundLibrary* GetSoundLibrary() const;

    // Level directory and load-data file.
    // Adds each Level element (number, path) of the file to the directory; a number given
    // twice keeps its last path. Elements without both are reported and skipped.
    void ReadLevelDirectory(const std::string& path);
    bool HasLevel(int number) const { return levelDirectory_.count(number) != 0; }
    // The path the directory gives for the number; empty (and the directory unchanged)
    // when it has none.
    std::string GetLevelPath(int number) const;
    const std::map<int, std::string>& GetLevelDirectory() const { return levelDirectory_; }
    void SetLoadDataPath(const std::string& path) { loadDataPath_ = path; }
    const std::string& GetLoadDataPath() const { return loadDataPath_; }
    const std::string& GetSavedLevelFolder() const { return savedLevelFolder_; }

    // The reader stands on a NewGame or Load element: reads level and mission, then the
    // element itself as the level file when loadWholeLevel reads false, else the
    // directory's file for the level. False (reported on stderr) when the level cannot be
    // read whole; the record is then no level to start or to save.
    bool LoadLevelRecord(LevelData& record, XMLReader& reader);
    // Reads the directory's file for record.level into the record. False (reported) when
    // the directory has no such level or any file of the level cannot be read.
    bool LoadLevelByNumber(LevelData& record);
    // The reader stands on a level element (a level file's root or a saved Load element).
    // Every required element, every file the level names (a part file that is empty or cut
    // included) and every saved value is checked; false at the first fault that makes the
    // level unplayable or a save of it lossy. The mission must be one of the missions file.
    bool ParseLevel(LevelData& record, XMLReader& reader);
    // Appends the player's spawn record, its transform from the reader's Player element
    // (identity when the reader has no element or it has no orientation).
    void ParsePlayer(XMLReader& reader, LevelData& record);

    // Writes the saved level set and fills the Load element the reader stands on: its
    // level and mission attributes and its children. False when a part file could not be
    // written (each failure is reported on stderr).
    bool SaveLevel(LevelData& record, XMLReader& reader);
    // The Load element's children Events to LevelSize.
    void WriteLevelElement(const LevelData& record, XMLReader& reader);
    // A Player element with the record's transform.
    void WritePlayer(const EntityData& player, XMLReader& reader);

    // Part files of the saved set (and their readers where the level reader calls them).
    bool WriteEngineSaves(const LevelData& record);
    bool ReadEngineSaves(LevelData& record);
    void ParseProps(XMLReader& reader, LevelData& record);
    void ParseEnemies(XMLReader& reader, LevelData& record);
    void ParsePickUps(XMLReader& reader, LevelData& record);
    void ParseTriggerSpots(XMLReader& reader, LevelData& record);
    bool WriteProps(const GrowingArray<int>& indices, const LevelData& record);
    bool WriteEnemies(const GrowingArray<int>& indices, const LevelData& record);
    bool WritePickUps(const GrowingArray<int>& indices, const LevelData& record);
    bool WriteTriggerSpots(const GrowingArray<int>& indices, const LevelData& record);
    void ParseMusic(XMLReader& reader, LevelData& record);
    bool WriteMusic(const LevelData& record);
    // The writers point the record's path at the file they write.
    bool WritePlayerData(LevelData& record);
    bool ReadPlayerData(LevelData& record);
    bool WriteGUIData(LevelData& record);
    bool ReadGUIData(LevelData& record);

    // The reader stands on the first SpawnPoint element. Appends one record per spawn point
    // that has waves to data.spawnPoints and, with makeEnemies, the wave enemies' spawn
    // records to data.entities, each at a random point of the wave's cube. Bad elements are
    // reported on stderr and skipped.
    void ParseSpawnPoints(XMLReader& reader, LevelData& data, bool makeEnemies);

    // Applies the saved progress in data.spawnPointDataPath to the records already in
    // data.spawnPoints. False (reported) when the file cannot be read or a value is missing
    // or out of range.
    bool ReadSpawnPointData(LevelData& data);

    // Points data.spawnPointDataPath at the saved folder's "SpawnPointData.xml" and writes
    // the records there. False (reported on stderr) when the file could not be written.
    bool WriteSpawnPointData(LevelData& data);

    // Upper bound on the enemies of one wave: a larger count in the data is cut to it, so a
    // mistyped number cannot make millions of spawn records.
    static constexpr int MaxEnemiesPerWave = 1000;

private:
    // Opens the file a level element names and, when its root has a child `element`,
    // leaves the reader there; false otherwise (a file that cannot be read is reported).
    // A file that cannot be read clears `ok`.
    static bool OpenPartFile(XMLReader& reader, const std::string& path, const char* element, bool& ok);

    std::map<int, std::string> levelDirectory_;  // level number to level file path
    std::string savedLevelFolder_;
    std::string loadDataPath_;
    EventEngine* events_ = nullptr;
    SoundLibrary* music_ = nullptr;
};

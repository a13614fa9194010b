// Reading and writing the level's part files: here the spawn points file (the spawn points,
// their waves and the enemies the waves release) and the saved "SpawnPointData.xml", which
// carries the waves' progress from one session to the next.
#pragma once

#include <string>

struct LevelData;
class XMLReader;

class LevelFileIO {
public:
    // The folder (with its closing separator) into which the saved level set is written.
    explicit LevelFileIO(std::string savedLevelFolder = "Assets\\LevelData\\Saved Level\\");

    // The reader stands on the first SpawnPoint element. Appends one record per spawn point
    // that has waves to data.spawnPoints and, with makeEnemies, the wave enemies' spawn
    // records to data.entities, each at a random point of the wave's cube. Bad elements are
    // reported on stderr and skipped.
    void ParseSpawnPoints(XMLReader& reader, LevelData& data, bool makeEnemies);

    // Applies the saved progress in data.spawnPointDataPath to the records already in
    // data.spawnPoints.
    void ReadSpawnPointData(LevelData& data);

    // Points data.spawnPointDataPath at the saved folder's "SpawnPointData.xml" and writes
    // the records there. False (reported on stderr) when the file could not be written.
    bool WriteSpawnPointData(LevelData& data);

    const std::string& GetSavedLevelFolder() const { return savedLevelFolder_; }

    // Upper bound on the enemies of one wave: a larger count in the data is cut to it, so a
    // mistyped number cannot make millions of spawn records.
    static constexpr int MaxEnemiesPerWave = 1000;

private:
    std::string savedLevelFolder_;
};

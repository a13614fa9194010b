// The level record of the game in progress: which level and mission to build, and the
// paths of the level's part files. SaveHandler keeps the one record of the run; GameState
// builds a level from it. The entity and spawn-point records are read with the level's part files; the music tracks and the
// saved engine, player and HUD states join the record with the level loader.
#pragma once

#include <string>

#include "level/SpawnPointData.h"
#include "objects/EntityData.h"
#include "shell/GrowingArray.h"
class MusicInstance;

struct LevelData {
    int level = -1;  // the key of the level directory; -1 = no level
    float size = 0.0f;
    int mission = -1;
    std::string skyboxPath;
    std::string eventsPath;
    std::string lightsPath;
    std::string missionsPath;
    std::string spawnPointsPath;
    std::string dialoguesPath;
    std::string levelFilePath;
    std::string engineSavesPath;
    std::string spawnPointDataPath;
    std::string playerDataPath;
    std::string guiDataPath;
    // Spawn records of the level's entities, in the order the level files list them.
    GrowingArray<EntityData> entities;
    GrowingArray<SpawnPointData> spawnPoints;
    int currentUpgrade = 0;
    // The level's two tracks: the library's shared instances, not owned; none when the
    // music file names no such track.
    MusicInstance* normalMusic = nullptr;
    MusicInstance* battleMusic = nullptr;

    LevelData() = default;
    // Others hold pointers to the one record; it is never copied.
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;
};

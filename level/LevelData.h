// The level record of the game in progress: everything needed to build a level in a given
// state. Which level and mission, the paths of the level's part files, the spawn records of
// its entities and spawn points, the music tracks and the saved states of the event and
// dialogue engines, the upgrades, the player and the HUD. SaveHandler keeps the one record
// of the run; the level builder builds every level from it and each checkpoint refreshes it.
#pragma once

#include <string>

#include "flow/GUISaveData.h"
#include "level/DialogueSnapshot.h"
#include "level/EventEngineSnapshot.h"
#include "level/SpawnPointData.h"
#include "objects/EntityData.h"
#include "objects/PlayerSaveData.h"
#include "shell/GrowingArray.h"
class MusicInstance;

struct LevelData {
    int level = -1;     // the key of the level directory; -1 = no level
    float size = 0.0f;  // extent of the level in world units; the collision tree is built to it
    int mission = -1;   // index of the mission to start at
    std::string skyboxPath;
    std::string eventsPath;
    std::string lightsPath;
    std::string missionsPath;
    std::string spawnPointsPath;
    std::string dialoguesPath;
    // The file the level directory names for `level`; the solar flares are always read
    // from it, also when the record came from a saved game.
    std::string levelFilePath;
    // Saved part files; empty = the level has none and starts from its own data.
    std::string engineSavesPath;
    std::string spawnPointDataPath;
    std::string playerDataPath;
    std::string guiDataPath;
    // Spawn records: the player, props, enemies, pick-ups, trigger spots, then the wave
    // enemies of the spawn points, in that order.
    GrowingArray<EntityData> entities;
    GrowingArray<SpawnPointData> spawnPoints;
    // The level's two tracks: the library's shared instances, not owned; none when the
    // music file names no such track.
    MusicInstance* normalMusic = nullptr;
    MusicInstance* battleMusic = nullptr;
    // Saved engine states. An unset event snapshot has current_id -1, an unset dialogue
    // snapshot current_dialogue -1; the engines then keep their own.
    EventEngineSnapshot eventState;
    DialogueSnapshot dialogueState;
    // The dialogue state of a continued game, read with the other engine states when the
    // saved game is read; the first build applies it once (retries keep the checkpoint's).
    DialogueSnapshot continuedDialogueState;
    bool dialogueStatePending = false;
    // The upgrades' current upgrade index; -1 = none saved (the upgrades keep their own).
    int currentUpgrade = 0;
    // maxHealth -1 = no saved player state; IsUnset() = no saved HUD state.
    PlayerSaveData player;
    GUISaveData gui;

    LevelData() = default;
    // Others hold pointers to the one record; it is never copied.
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // The empty record: no level, no mission, no paths, no records, no music, unset
    // snapshots, no saved upgrade, player or HUD state. `size` keeps its value (it is
    // given again whenever a level is read). The arrays keep their storage.
    void Reset()
    {
        level = -1;
        mission = -1;
        skyboxPath.clear();
        eventsPath.clear();
        lightsPath.clear();
        missionsPath.clear();
        spawnPointsPath.clear();
        dialoguesPath.clear();
        levelFilePath.clear();
        engineSavesPath.clear();
        spawnPointDataPath.clear();
        playerDataPath.clear();
        guiDataPath.clear();
        entities.count = 0;
        spawnPoints.count = 0;
        normalMusic = nullptr;
        battleMusic = nullptr;
        eventState = EventEngineSnapshot();
        dialogueState = DialogueSnapshot();
        continuedDialogueState = DialogueSnapshot();
        dialogueStatePending = false;
        currentUpgrade = -1;
        player = PlayerSaveData();
        gui.Reset();
    }
};

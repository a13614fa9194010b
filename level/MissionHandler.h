// The missions of the level in play: reads the level's missions file, keeps the current
// mission, drives it every frame, runs the waits between missions, takes the checkpoints
// that some missions start with and, after the last mission, moves the game to the next
// level (MSG_GO_TO_LEVEL).
//
// Missions file: child elements of the root, classified by the first letter of their name:
// "M..." a mission (name, optional event_id, Objective children), "W..." a wait of `seconds`
// after the mission read last, anything else a checkpoint at the start of the next mission
// (optional `spawn`: the player's transform for retries from it).
#pragma once

#include <map>
#include <set>
#include <string>

#include "level/Mission.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Subscriber.h"

class EntityFactory;
class LevelHud;
class MissionLevel;
class XMLReader;

class MissionHandler : public Subscriber {
public:
    GrowingArray<Mission*> missions;          // owned, in file order
    int currentMission = -1;                  // index into missions; -1 none
    std::set<int> checkpoints;                // missions whose start is a checkpoint
    std::map<int, Matrix44> spawnTransforms;  // mission index -> the player's retry spawn
    std::map<int, float> waits;               // mission index -> seconds after it is done
    float waitCountdown = -1.0f;              // -1: no wait running
    MissionLevel* level = nullptr;            // not owned
    EntityFactory* entityFactory = nullptr;   // the level builder's; makes the "Fly to" spheres
    LevelHud* gui = nullptr;                  // shows the current mission

    MissionHandler();
    ~MissionHandler() override;
    MissionHandler(const MissionHandler&) = delete;
    MissionHandler& operator=(const MissionHandler&) = delete;

    // Drops the missions of the last level and reads the file. The "Fly to" spheres are
    // made here, inactive, and handed to the level.
    void Load(const std::string& path, MissionLevel* level);
    // Makes mission n current and starts it; mission 0 and checkpoint missions send
    // MSG_CHECKPOINT. An index outside the list is reported and leaves no mission current.
    void SetMission(int index);
    // One frame: the current mission, the wait after it, the move to the next mission and
    // the checks of the "Destroy" objectives. False right after MSG_GO_TO_LEVEL was sent
    // (the level and these missions may already be replaced).
    bool Update(float dt);
    // Deletes every mission, last first, and empties the list.
    void DeleteMissions();

    // The current mission, or null.
    Mission* GetCurrentMission() const;
    // The retry spawn of a checkpoint mission, or null when it gave none.
    const Matrix44* GetSpawnTransform(int missionIndex) const;

private:
    void ParseMission(XMLReader& reader);
    void ParseObjective(XMLReader& reader, Mission& mission);
    bool ParseFlyTo(XMLReader& reader, Objective& objective);
    void ParsePickUp(XMLReader& reader, Objective& objective);
    void ParseDestroy(XMLReader& reader, Objective& objective);
    void ParseDestroyAll(XMLReader& reader, Objective& objective);
    void ParseAction(XMLReader& reader, Objective& objective);
    // The "Destroy" and "Destroy all" checks against the level's live entities.
    void CheckTargets(Mission& mission);
};

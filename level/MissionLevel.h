// What the missions need of the level in play: looking up entities by spawn id, counting
// the live members of a group, taking in the inactive "Fly to" spheres and the level's
// number. The level implements it; the mission tests use a recording one.
#pragma once

class Entity;

class MissionLevel {
public:
    virtual ~MissionLevel() = default;
    // The index-th active entity whose spawn id is spawnId, or null.
    virtual Entity* FindEntity(int spawnId, int index) = 0;
    // The first inactive entity with that spawn id, or null.
    virtual Entity* FindInactiveEntity(int spawnId) = 0;
    // How many active entities carry that spawn id (the live members of a group).
    virtual int CountLiveEntities(int spawnId) = 0;
    // Takes the entity (owned by the level from now on) into the inactive entities under its
    // spawn id, waiting for MSG_ACTIVATE.
    virtual void AddToInactiveMap(Entity* entity) = 0;
    virtual int GetLevelNumber() const = 0;
};

// What the event engine needs of the level in play: finding an entity by its spawn id. The
// level implements it; the engine holds a pointer to the current one.
#pragma once

class Entity;

class EventLevel {
public:
    virtual ~EventLevel() = default;
    // The index-th active entity of the level whose spawn id is spawnId, or null. Inactive
    // entities are not found.
    virtual Entity* FindEntity(int spawnId, int index) = 0;
};

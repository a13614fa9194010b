// What the projectile pool needs of the level in play: adding a fired shot to it, and
// taking a shot that is still flying back out when its slot is reused or the level ends.
// The level implements it; tests use a recording one.
#pragma once

class Entity;
class VisibleEntity;

class ProjectileLevel {
public:
    virtual ~ProjectileLevel() = default;

    // As for any entity the level takes in: active, drawn, lit, and filed in the collision
    // tree (a player's piercing shot in the tree's list of piercing shots).
    virtual void AddEntity(VisibleEntity* entity, bool active) = 0;
    // Takes the entity out of the active list when it is there (the last entry moves into
    // its place), with its model instance and light out of the scene, and out of the
    // collision tree when it is there. The entity is not kept in the inactive entities and
    // not deleted. False, when the active list did not hold it.
    virtual bool RemoveLiveEntity(Entity* entity) = 0;
    // False only when the pool's shot is surely out of play, so that the pool need not look
    // for it; a level that cannot tell quickly answers true.
    virtual bool MayHoldShot(const Entity* /*shot*/) const { return true; }
};

// Small stand-ins for the entity tests: a concrete entity that logs the collision calls it
// receives, a bus recorder, and the frame time the swept test reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "objects/Entity.h"
#include "objects/TriggerSpot.h"
#include "objects/VisibleEntity.h"
#include "support/BusAndClock.h"

// Who called Collide on whom, in call order.
using CollideLog = std::vector<std::pair<const Entity*, const Entity*>>;

// A concrete entity with a chosen kind, collision type, radius and position. Collide logs
// the pair; an entity with kind 0 plays the player and touches the trigger spots it meets,
// as the player's own collision code does.
class TestEntity : public Entity {
public:
    TestEntity(int kind, int type, float radius, const Vector3& at = Vector3(), CollideLog* log = nullptr)
        : log_(log)
    {
        EntityData data;
        data.kind = kind;
        data.orientation(3, 0) = at.x;
        data.orientation(3, 1) = at.y;
        data.orientation(3, 2) = at.z;
        InitFromSpawnRecord(data);
        collisionObject.SetType(type);
        collisionObject.SetRadius(radius);
    }

    void Release() override {}
    void Collide(Entity* other) override
    {
        if (log_) log_->push_back({this, other});
    }
    void CollideWithTriggerSpot(TriggerSpot* spot) override
    {
        if (record.kind == ENTITY_KIND_PLAYER) spot->Touch(this);
    }
    bool IsPiercingShot() const override { return piercing; }
    void MoveTo(const Vector3& at) { SetPosition(Vector4(at.x, at.y, at.z, 1.0f)); }
    void GiveLight(Light* l) { light = l; }

    bool piercing = false;

private:
    CollideLog* log_;
};

// A visible entity with a chosen kind and collision type, for the light hand-out.
class TestVisibleEntity : public VisibleEntity {
public:
    TestVisibleEntity(Model* model, int kind, int type, float radius, const Vector3& at = Vector3())
        : VisibleEntity(model)
    {
        EntityData data;
        data.kind = kind;
        data.orientation(3, 0) = at.x;
        data.orientation(3, 1) = at.y;
        data.orientation(3, 2) = at.z;
        InitFromSpawnRecord(data);
        collisionObject.SetType(type);
        collisionObject.SetRadius(radius);
    }
    void Release() override {}
    void Collide(Entity* /*other*/) override {}
    void GiveLight(Light* l) { light = l; }
};

// Small stand-ins for the entity tests: a concrete entity that logs the collision calls it
// receives, a bus recorder, and the frame time the swept test reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "objects/Entity.h"
#include "objects/TriggerSpot.h"
#include "objects/VisibleEntity.h"
#include "platform/ManualClock.h"
#include "shell/MessageHub.h"
#include "shell/Subscriber.h"
#include "shell/Timer.h"
#include "shell/TimerManager.h"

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

// Records every message of the types it is given, as (type, value, data).
class MessageLog : public Subscriber {
public:
    explicit MessageLog(std::initializer_list<int> types)
    {
        MessageHub::Create();
        for (int type : types) Subscribe(type);
    }
    void Notify(Message message) override { messages.push_back(message); }

    std::vector<std::pair<int, int>> TypesAndValues() const
    {
        std::vector<std::pair<int, int>> out;
        for (const Message& m : messages) out.push_back({m.type, m.value});
        return out;
    }

    std::vector<Message> messages;
};

// Makes the game timer's frame time the given value while it lives.
class FrameTime {
public:
    explicit FrameTime(float seconds)
    {
        CreateTimers(&clock_);
        Set(seconds);
    }
    ~FrameTime() { DestroyTimers(); }
    void Set(float seconds) { GetTimerManager()->timers[TimerManager::GameTimer]->delta = seconds; }

private:
    ManualClock clock_;
};

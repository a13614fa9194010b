// Trigger spots: entering on the player's touch, leaving after a pass without one.
#include "objects/TriggerSpot.h"

#include "objects/Ship.h"
#include "shell/Message.h"

// Two flags track a stay: Touch sets both touched and inside, and Update clears touched, so an
// Update that finds touched clear but inside set knows the player has left.
void TriggerSpot::Release() {}

void TriggerSpot::InitFromSpawnRecord(EntityData& spawnRecord)
{
    Entity::InitFromSpawnRecord(spawnRecord);
    collisionObject.SetRadius(spawnRecord.radius);
    enterEvent = spawnRecord.enterEvent;
    leaveEvent = spawnRecord.leaveEvent;
    constant = spawnRecord.constant;
}

bool TriggerSpot::Update(float /*dt*/)
{
    if (!touched && inside) {
        if (leaveEvent != -1) Subscriber::Send(Message(MSG_TRIGGER_EVENT, leaveEvent));
        // Inside stays set on this path, so another Touch of a single-use spot sends no second
        // entry.
        if (!constant) return false;
        inside = false;
    }
    touched = false;
    return true;
}

void TriggerSpot::Touch(Entity* /*by*/)
{
    if (!touched && !inside) {
        inside = true;
        // An id or event of -1 means none, and nothing is sent for it.
        if (spawnId != -1) Subscriber::Send(Message(MSG_TRIGGER_SPOT_ENTERED, spawnId));
        if (enterEvent != -1) Subscriber::Send(Message(MSG_TRIGGER_EVENT, enterEvent));
    }
    touched = true;
}

void TriggerSpot::Collide(Entity* other)
{
    other->CollideWithTriggerSpot(this);
}

void TriggerSpot::CollideWithShip(Ship* ship)
{
    Collide(ship);
}

// An invisible sphere that reacts when the player's ship flies in and out of it. Entering
// tells the missions (MSG_TRIGGER_SPOT_ENTERED with the spot's id) and may start an event
// chain; leaving may start another. A constant spot can be entered again and again; a
// single-use one asks to be deactivated when the player leaves it. The player's touch comes
// in the collision pass; the leaving is noticed in the update of the next frame, after a
// pass without a touch.
#pragma once

#include "objects/Entity.h"

class TriggerSpot : public Entity {
public:
    TriggerSpot() = default;
    ~TriggerSpot() override = default;

    // Nothing to free: a spot has no light, sound or emitter.
    void Release() override;
    // As Entity's, and the radius, the two events and the constant flag from the record.
    void InitFromSpawnRecord(EntityData& spawnRecord) override;
    // Notices the leaving; false when a single-use spot was left.
    bool Update(float dt) override;
    // Entering, once per stay.
    void Touch(Entity* by) override;
    void Collide(Entity* other) override;
    // A ship dispatching the pair reaches the spot here; it is answered like Collide.
    void CollideWithShip(Ship* ship) override;

    bool IsTouched() const { return touched; }
    bool IsInside() const { return inside; }
    int GetEnterEvent() const { return enterEvent; }
    int GetLeaveEvent() const { return leaveEvent; }
    bool IsConstant() const { return constant; }

private:
    bool touched = false;  // the player touched the sphere in the last collision pass
    bool inside = false;   // entered and not yet left
    int enterEvent = -1;
    int leaveEvent = -1;
    bool constant = false;
};

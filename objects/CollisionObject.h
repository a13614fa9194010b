// The collision sphere every entity carries: a radius around the owner's position, the
// sphere's own collision type and the set of types it accepts as partners. Whether two
// objects collide combines that one-sided type filter with a sphere test, or with a swept
// test of the shot's path over one frame when one of them is a shot.
#pragma once

#include "shell/GrowingArray.h"

class Entity;

enum CollisionType : int {
    COLLISION_TYPE_PLAYER = 0,
    COLLISION_TYPE_ENEMY = 1,
    COLLISION_TYPE_TRIGGER = 2,  // trigger spots and the outer sphere of pick-ups
    COLLISION_TYPE_UNUSED = 3,
    COLLISION_TYPE_IDLE_SHOT = 4,  // a projectile resting in the pool
    COLLISION_TYPE_PLAYER_SHOT = 5,
    COLLISION_TYPE_ENEMY_SHOT = 6,
    COLLISION_TYPE_PROP = 7,           // a prop that collides with other props
    COLLISION_TYPE_PROP_NO_PROPS = 8,  // a prop that does not
    COLLISION_TYPE_NONE = 9,
};

class CollisionObject {
public:
    // Radius 0, type 9 (none), nothing accepted.
    explicit CollisionObject(Entity* owner);
    // The owner is fixed: a copy would measure the wrong entity.
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;

    // Stores the type and rebuilds the accept list from the type table; any type outside
    // 0 to 8 accepts nothing.
    void SetType(int newType);
    int GetType() const { return type; }
    // Asked for every pair of neighbours each frame: one bit a type rather than a walk of
    // the list. The list stays the record of what the type table gave.
    bool Accepts(int otherType) const
    {
        return otherType >= 0 && otherType < kMaskTypes && (acceptMask >> otherType & 1u) != 0;
    }

    // Whether this object accepts the other's type and the two touch. Only this object's
    // accept list is asked. A shot (type 5 or 6) on either side is tested along its path.
    bool CollidesWith(const CollisionObject& other) const;

    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    Entity* GetOwner() const { return owner; }
    const GrowingArray<int>& GetAcceptList() const { return acceptList; }

private:
    // Every type the table names is below this.
    static constexpr int kMaskTypes = 32;

    float radius = 0.0f;
    Entity* owner;
    int type = COLLISION_TYPE_NONE;
    GrowingArray<int> acceptList;
    unsigned acceptMask = 0;  // bit t set when acceptList holds type t
};

// Strict: spheres that only touch do not collide.
bool SphereTest(const CollisionObject& a, const CollisionObject& b);

// The shot's path this frame (from its position, along its direction, speed × frame time
// long) against the target's sphere: the point of the path nearest to the target's centre
// must lie strictly inside the sum of the radii.
bool SweptSphereTest(const CollisionObject& target, const CollisionObject& shot);

// Collision objects: the type table of accepted partners and the two sphere tests.
#include "objects/CollisionObject.h"

#include <initializer_list>

#include "objects/Entity.h"
#include "shell/TimerManager.h"

// Decides whether two entities touch. SetType writes the accepted partner types into a list and a
// bit mask that must always agree; CollidesWith asks the mask first and then picks the plain or
// the swept sphere test. Positions, directions and speeds are read from the owners at test time,
// so nothing here needs refreshing when an entity moves.
CollisionObject::CollisionObject(Entity* ownerEntity) : owner(ownerEntity)
{
    acceptList.Init(5);
}

void CollisionObject::SetType(int newType)
{
    type = newType;
    acceptList.count = 0;
    acceptMask = 0;
    auto accept = [this](std::initializer_list<int> types) {
        for (int t : types) {
            acceptList.Add(t);
            // The shift needs a type from 0 to 31. An enemy's 0, 1, 5 and 7 give 1 + 2 + 32 + 128
            // = 163.
            acceptMask |= 1u << t;
        }
    };
    switch (newType) {
        case COLLISION_TYPE_PLAYER:
            accept({2, 6, 7, 1, 8});
            break;
        case COLLISION_TYPE_ENEMY:
            accept({0, 1, 5, 7});
            break;
        case COLLISION_TYPE_TRIGGER:
            accept({0});
            break;
        case COLLISION_TYPE_UNUSED:
            accept({0});
            break;
        case COLLISION_TYPE_PLAYER_SHOT:
            accept({7, 1});
            break;
        case COLLISION_TYPE_ENEMY_SHOT:
            accept({7, 0});
            break;
        case COLLISION_TYPE_PROP:
            accept({7, 1, 0, 5, 6});
            break;
        case COLLISION_TYPE_PROP_NO_PROPS:
            accept({1, 0, 5, 6});
            break;
        default:
            break;  // 4 (idle shot), 9 and anything else accept nothing
    }
}

namespace {

bool IsShot(int type)
{
    return type == COLLISION_TYPE_PLAYER_SHOT || type == COLLISION_TYPE_ENEMY_SHOT;
}

}  // namespace

// The answer can differ by side: a type 8 prop accepts a player shot, but a player shot accepts
// only 7 and 1, so only the call on the prop can be true.
bool CollisionObject::CollidesWith(const CollisionObject& other) const
{
    if (!Accepts(other.type)) return false;
    // The shot has to be the second argument, because its path is the one swept.
    if (IsShot(other.type)) return SweptSphereTest(*this, other);
    if (IsShot(type)) return SweptSphereTest(other, *this);
    return SphereTest(*this, other);
}

bool SphereTest(const CollisionObject& a, const CollisionObject& b)
{
    const Vector4 pa = a.GetOwner()->GetPosition();
    const Vector4 pb = b.GetOwner()->GetPosition();
    const Vector3 d(pa.x - pb.x, pa.y - pb.y, pa.z - pb.z);
    const float reach = a.GetRadius() + b.GetRadius();
    // Squares spare the root. Radii 2 and 3 at distance 5 compare 25 > 25, which is no hit.
    return reach * reach > d.Dot(d);
}

bool SweptSphereTest(const CollisionObject& target, const CollisionObject& shot)
{
    const Vector4 p4 = target.GetOwner()->GetPosition();
    const Vector4 q4 = shot.GetOwner()->GetPosition();
    const Vector3 p(p4.x, p4.y, p4.z);
    const Vector3 q(q4.x, q4.y, q4.z);
    const Vector3 d = shot.GetOwner()->GetDirection();
    const float length = shot.GetOwner()->GetSpeed() * GetFrameTime();
    // Distance along the path to the point nearest the target, which holds for a unit direction.
    // Clamping keeps that point on this frame's path: a target 5 ahead of a shot that flies 2
    // gives t = 2 and a gap of 3.
    float t = d.Dot(p - q);
    if (t < 0.0f) t = 0.0f;
    if (t > length) t = length;
    const Vector3 nearest = q + d * t;
    const Vector3 gap = p - nearest;
    const float reach = target.GetRadius() + shot.GetRadius();
    return reach * reach > gap.Dot(gap);
}

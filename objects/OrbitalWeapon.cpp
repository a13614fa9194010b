// The orbital weapon's start points and its single and dual firing.
#include "objects/OrbitalWeapon.h"

#include <cmath>

#include "objects/Entity.h"
#include "objects/WeaponData.h"
#include "platform/Random.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// The world matrix of an object at `from` facing `to`: the inverse of the left-handed
// look-at view from `from` toward `to` (right, up and forward rows, then the position).
Matrix44 Facing(const Vector3& from, const Vector3& to, const Vector3& up)
{
    Matrix44 view;
    view.LookAt(from, to, up);
    Matrix44 world;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) world(r, c) = view(c, r);
    world(3, 0) = from.x;
    world(3, 1) = from.y;
    world(3, 2) = from.z;
    return world;
}

}  // namespace

void OrbitalWeapon::Update(float dt)
{
    UpdateBurstTimers(dt);
}

Matrix44 OrbitalWeapon::OrbitalStart(const Entity& target, const Matrix44& fallback) const
{
    const float t1 = Random::Fraction() * kTwoPi;
    const float t2 = Random::Fraction() * kTwoPi;
    const float t3 = Random::Fraction() * kTwoPi;
    const float r = 10000.0f * std::sin(t1);
    const float s2 = std::sin(t2);
    const float s3 = std::sin(t3);
    const Vector3 offset(-r * s2, r * s3 * (1.0f + s2 * s2), r * s3 * (s3 * (1.0f + s2 * s2) - s2 * s2));
    const Vector4 at = target.GetPosition();
    const Vector3 goal(at.x, at.y, at.z);
    const Vector3 start = goal + offset;

    Matrix44 matrix;
    const Vector3 direction = goal - start;
    if (direction.Length() <= 0.0f) {
        // A start point on the target has no direction to face: the shot keeps the
        // orientation it is given and starts where the target is.
        matrix = fallback;
        matrix(3, 0) = start.x;
        matrix(3, 1) = start.y;
        matrix(3, 2) = start.z;
        matrix(3, 3) = 1.0f;
    } else {
        // The up axis is (0, 1, 0), or (1, 0, 0) for a target standing exactly at
        // (0, 1, 0); a shot flying along the chosen axis takes the other one.
        const bool atUnitY = at.x == 0.0f && at.y == 1.0f && at.z == 0.0f;
        Vector3 up = atUnitY ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 1.0f, 0.0f);
        if (up.Cross(direction.GetNormalized()).Length() < 1e-6f)
            up = atUnitY ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
        matrix = Facing(start, goal, up);
    }
    return Perturbed(matrix);
}

bool OrbitalWeapon::FireSingle(const Matrix44& mount)
{
    if (cooldownTimer < data->fireRate) return false;
    if (burstTimer > data->burstTimer) {
        if (lockTargets.count > 0) {
            Entity* target = lockTargets[lockTargets.count - 1];
            if (target != lastTarget) burstShots = 0;
            // A missing entry has no place to start a shot from; it still counts its shot.
            if (target) ShootHoming(OrbitalStart(*target, mount), target);
            lastTarget = target;
            if (static_cast<float>(burstShots + 1) >= data->burstCount) lockTargets.RemoveCyclic(target);
        }
        burstShots += 1;
        burstTimer = 0.0f;
    }
    if (lockTargets.count == 0) {
        cooldownTimer = 0.0f;
        burstTimer = 0.0f;
        burstShots = 0;
        PlaySound(mount.GetPosition());
    }
    return true;
}

bool OrbitalWeapon::FireDual(const Matrix44& mountA, const Matrix44& mountB)
{
    if (cooldownTimer < data->fireRate) return false;
    for (Entity* target : lockTargets) {
        if (!target) continue;
        ShootHoming(OrbitalStart(*target, mountA), target);
        ShootHoming(OrbitalStart(*target, mountB), target);
    }
    cooldownTimer = 0.0f;
    PlaySound(Midpoint(mountA, mountB));
    return true;
}

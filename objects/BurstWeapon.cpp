// The burst weapon's shots, one per burst timer, and the end of its bursts.
#include "objects/BurstWeapon.h"

#include "objects/WeaponData.h"

// Fires bursts through two gates: the cooldown must have reached the fire rate, and the burst
// timer must have passed the data's burst timer before each shot. A shot raises burstShots and
// zeroes the burst timer, and the end of a burst also zeroes the cooldown. Both fire methods rely
// on Update being called to move the timers on.
void BurstWeapon::Update(float dt)
{
    UpdateBurstTimers(dt);
}

bool BurstWeapon::FireSingle(const Matrix44& mount)
{
    if (cooldownTimer < data->fireRate) return false;
    if (burstTimer > data->burstTimer) {
        if (!data->homing) {
            if (data->burstCount > static_cast<float>(burstShots)) {
                for (int i = 0; i < data->projectilesFired; ++i) Shoot(Perturbed(mount));
            }
        } else if (lockTargets.count > 0) {
            Entity* target = lockTargets[lockTargets.count - 1];
            ShootHoming(Perturbed(mount), target);
            // burstShots does not count this shot yet, hence the + 1: with a burst count of 3, the
            // third shot sees 2 + 1 >= 3 and drops the target.
            if (static_cast<float>(burstShots + 1) >= data->burstCount) lockTargets.RemoveCyclic(target);
        }
        burstShots += 1;
        burstTimer = 0.0f;
    }
    // A homing burst lasts until the lock list is empty, so a call without any target ends it at
    // once and restarts the cooldown.
    const bool finished =
        data->homing ? lockTargets.count == 0 : static_cast<float>(burstShots) >= data->burstCount;
    if (finished) {
        burstShots = 0;
        burstTimer = 0.0f;
        cooldownTimer = 0.0f;
    }
    PlaySound(mount.GetPosition());
    return true;
}

bool BurstWeapon::FireDual(const Matrix44& mountA, const Matrix44& mountB)
{
    if (cooldownTimer < data->fireRate) return false;
    if (burstTimer > data->burstTimer && data->burstCount > static_cast<float>(burstShots)) {
        if (!data->homing) {
            for (int i = 0; i < data->projectilesFired; ++i) {
                Shoot(Perturbed(mountA));
                Shoot(Perturbed(mountB));
            }
        } else {
            for (Entity* target : lockTargets) {
                ShootHoming(Perturbed(mountA), target);
                ShootHoming(Perturbed(mountB), target);
            }
        }
        burstShots += 1;
        burstTimer = 0.0f;
    }
    // Checked on every call past the cooldown, but true only right after the shot that completes
    // the count, since the reset follows at once.
    if (static_cast<float>(burstShots) >= data->burstCount) {
        PlaySound(Midpoint(mountA, mountB));
        cooldownTimer = 0.0f;
        burstTimer = 0.0f;
        burstShots = 0;
    }
    return true;
}

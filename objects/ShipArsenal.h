// How a ship makes, fires and disposes of the weapons in its slots. The ship keeps its
// weapons as mounted weapons and asks the arsenal for everything else a weapon can do:
// creating one by the weapon's name id, the collision type its shots get, a single shot
// from a mount, the state of a running burst and the cooldown. The game's arsenal works on
// the weapon map; tests use a recording one.
#pragma once

#include "shell/Matrix44.h"

class MountedWeapon;

class ShipArsenal {
public:
    virtual ~ShipArsenal() = default;

    // A new weapon of the type, owned by the caller; null for an id the weapon map does
    // not hold.
    virtual MountedWeapon* CreateWeapon(int weaponId) = 0;
    // Deletes a weapon this arsenal created.
    virtual void DeleteWeapon(MountedWeapon* weapon) = 0;
    // Writes the collision type of the weapon's shots into its shared record.
    virtual void SetShotCollisionType(MountedWeapon* weapon, int collisionType) = 0;
    // One firing from a single mount; false while the weapon cools down.
    virtual bool FireSingle(MountedWeapon* weapon, const Matrix44& mount) = 0;
    // A burst has started and not finished.
    virtual bool BurstPending(MountedWeapon* weapon) = 0;
    // Seconds the weapon needs between two firings.
    virtual float GetFireRate(MountedWeapon* weapon) = 0;
    virtual float GetCooldownTimer(MountedWeapon* weapon) = 0;
    virtual void SetCooldownTimer(MountedWeapon* weapon, float seconds) = 0;
};

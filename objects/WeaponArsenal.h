// The game's arsenal: ship weapons made from the weapon map (CreateWeapon) and fired
// through the weapon classes.
#pragma once

#include "objects/ShipArsenal.h"

class Weapon;

class WeaponArsenal : public ShipArsenal {
public:
    MountedWeapon* CreateWeapon(int weaponId) override;
    void DeleteWeapon(MountedWeapon* weapon) override;
    void SetShotCollisionType(MountedWeapon* weapon, int collisionType) override;
    bool FireSingle(MountedWeapon* weapon, const Matrix44& mount) override;
    bool BurstPending(MountedWeapon* weapon) override;
    float GetFireRate(MountedWeapon* weapon) override;
    float GetCooldownTimer(MountedWeapon* weapon) override;
    void SetCooldownTimer(MountedWeapon* weapon, float seconds) override;

    // The weapon in a slot this arsenal filled; null for null.
    static Weapon* WeaponOf(MountedWeapon* weapon);
};

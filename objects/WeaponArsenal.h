// The game's arsenal: ship weapons made from the weapon map (CreateWeapon) and fired
// through the weapon classes. Each weapon sits in the ship's slot inside a small mount
// that passes the ship's per-frame update and firing type on to it.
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

    // The weapon inside a mount this arsenal made; null for null.
    static Weapon* WeaponOf(MountedWeapon* weapon);
};

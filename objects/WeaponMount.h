// A weapon in a ship's slot: the ship advances its slots and places its mounts by their
// firing type, and this hands both to the weapon it holds. It owns the weapon.
#pragma once

#include "objects/MountedWeapon.h"

class Weapon;

class WeaponMount : public MountedWeapon {
public:
    // Takes ownership of the weapon (not null).
    explicit WeaponMount(Weapon* weapon);
    ~WeaponMount() override;
    WeaponMount(const WeaponMount&) = delete;
    WeaponMount& operator=(const WeaponMount&) = delete;

    void Update(float dt) override;
    int GetFiringType() const override;

    Weapon* Get() const { return weapon; }

private:
    Weapon* weapon;
};

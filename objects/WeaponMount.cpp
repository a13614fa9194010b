// Hands a ship's per-frame slot update and its mount placement to the weapon.
#include "objects/WeaponMount.h"

#include "objects/Weapon.h"

WeaponMount::WeaponMount(Weapon* held) : weapon(held) {}

WeaponMount::~WeaponMount()
{
    delete weapon;
}

void WeaponMount::Update(float dt)
{
    weapon->Update(dt);
}

int WeaponMount::GetFiringType() const
{
    return weapon->GetFiringType();
}

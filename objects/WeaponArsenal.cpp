// Ship weapons over the weapon classes and the weapon map.
#include "objects/WeaponArsenal.h"

#include "objects/Weapon.h"
#include "objects/WeaponData.h"
#include "objects/WeaponsDirectory.h"

// Adapts the ship's arsenal interface to the weapon classes: weapons come from the global
// CreateWeapon, and the later calls turn the slot's pointer back into a Weapon through WeaponOf.
// That cast is unchecked, so the pointer must really be a Weapon, and the calls made through it
// need one that is not null.
MountedWeapon* WeaponArsenal::CreateWeapon(int weaponId)
{
    // The leading :: picks the global function; without it the call would find this method and
    // recurse without end.
    return ::CreateWeapon(weaponId);
}

void WeaponArsenal::DeleteWeapon(MountedWeapon* weapon)
{
    delete weapon;
}

// Every weapon this arsenal hands out is one of the weapon classes.
Weapon* WeaponArsenal::WeaponOf(MountedWeapon* weapon)
{
    return static_cast<Weapon*>(weapon);
}

void WeaponArsenal::SetShotCollisionType(MountedWeapon* weapon, int collisionType)
{
    if (WeaponData* data = WeaponOf(weapon)->GetData()) data->shotCollisionType = collisionType;
}

bool WeaponArsenal::FireSingle(MountedWeapon* weapon, const Matrix44& mount)
{
    return WeaponOf(weapon)->FireSingle(mount);
}

bool WeaponArsenal::BurstPending(MountedWeapon* weapon)
{
    return WeaponOf(weapon)->BurstPending();
}

float WeaponArsenal::GetFireRate(MountedWeapon* weapon)
{
    const WeaponData* data = WeaponOf(weapon)->GetData();
    return data ? data->fireRate : 0.0f;
}

float WeaponArsenal::GetCooldownTimer(MountedWeapon* weapon)
{
    return WeaponOf(weapon)->GetCooldownTimer();
}

void WeaponArsenal::SetCooldownTimer(MountedWeapon* weapon, float seconds)
{
    WeaponOf(weapon)->SetCooldownTimer(seconds);
}

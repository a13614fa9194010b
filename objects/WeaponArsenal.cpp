// Ship weapons over the weapon classes and the weapon map.
#include "objects/WeaponArsenal.h"

#include "objects/MountedWeapon.h"
#include "objects/Weapon.h"
#include "objects/WeaponData.h"
#include "objects/WeaponsDirectory.h"

namespace {

// Owns its weapon.
class WeaponMount : public MountedWeapon {
public:
    explicit WeaponMount(Weapon* w) : weapon(w) {}
    ~WeaponMount() override { delete weapon; }
    WeaponMount(const WeaponMount&) = delete;
    WeaponMount& operator=(const WeaponMount&) = delete;
    void Update(float dt) override { weapon->Update(dt); }
    int GetFiringType() const override { return weapon->GetFiringType(); }

    Weapon* weapon;
};

}  // namespace

MountedWeapon* WeaponArsenal::CreateWeapon(int weaponId)
{
    Weapon* weapon = ::CreateWeapon(weaponId);
    return weapon ? new WeaponMount(weapon) : nullptr;
}

void WeaponArsenal::DeleteWeapon(MountedWeapon* weapon) { delete weapon; }

Weapon* WeaponArsenal::WeaponOf(MountedWeapon* weapon)
{
    return weapon ? static_cast<WeaponMount*>(weapon)->weapon : nullptr;
}

void WeaponArsenal::SetShotCollisionType(MountedWeapon* weapon, int collisionType)
{
    if (WeaponData* data = WeaponOf(weapon)->GetData()) data->shotCollisionType = collisionType;
}

bool WeaponArsenal::FireSingle(MountedWeapon* weapon, const Matrix44& mount) { return WeaponOf(weapon)->FireSingle(mount); }

bool WeaponArsenal::BurstPending(MountedWeapon* weapon) { return WeaponOf(weapon)->BurstPending(); }

float WeaponArsenal::GetFireRate(MountedWeapon* weapon)
{
    const WeaponData* data = WeaponOf(weapon)->GetData();
    return data ? data->fireRate : 0.0f;
}

void WeaponArsenal::SetCooldownTimer(MountedWeapon* weapon, float seconds) { WeaponOf(weapon)->SetCooldownTimer(seconds); }

float WeaponArsenal::GetCooldownTimer(MountedWeapon* weapon) { return WeaponOf(weapon)->GetCooldownTimer(); }

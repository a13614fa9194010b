// Hull and shield damage, weapon mounts and the incoming-missile list of a ship.
#include "objects/Ship.h"

#include "objects/MountedWeapon.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/Prop.h"
#include "objects/ShipStat.h"

Ship::Ship(Model* model) : VisibleEntity(model)
{
    incomingMissiles.Init(8);
}

Ship::~Ship()
{
    for (Projectile* missile : incomingMissiles) {
        // A missile in the list may have been given another target since, so only those still
        // aimed at this ship are cleared.
        if (missile->GetTarget() == this) missile->SetTarget(nullptr);
    }
}

void Ship::SetMaxHealth(float value)
{
    maxHealth = value;
}

void Ship::AddIncomingMissile(Projectile* missile)
{
    incomingMissiles.Add(missile);
}

void Ship::RemoveIncomingMissile(Projectile* missile)
{
    incomingMissiles.RemoveCyclic(missile);
}

void Ship::UpdateWeapons(float dt)
{
    // The world mounts are refreshed before any weapon is advanced. For an unrotated ship at (100,
    // 0, 0), a local mount at (-3, -3, 3) lands at (97, -3, 3).
    for (int i = 0; i < mountCount && i < kMounts; ++i) worldMounts[i] = localMounts[i] * matrix;
    for (MountedWeapon* weapon : weapons) {
        if (weapon) weapon->Update(dt);
    }
}

void Ship::InitFromSpawnRecord(EntityData& spawnRecord)
{
    VisibleEntity::InitFromSpawnRecord(spawnRecord);
    if (spawnRecord.health != -1.0f) health = spawnRecord.health;
    // Runs after the record's own value, so it applies only when neither the record nor earlier
    // code set the health. With a maximum of 200, -1 becomes 200 while 50 stays 50. The maximum
    // must therefore be set beforehand.
    if (health == -1.0f) health = maxHealth;
}

void Ship::WriteSpawnRecord()
{
    record.orientation = matrix;
    record.health = health;
}

void Ship::Collide(Entity* other)
{
    other->CollideWithShip(this);
}

void Ship::CollideWithShip(Ship* other)
{
    BounceOff(other);
}

void Ship::CollideWithProp(Prop* prop)
{
    BounceOff(prop);
}

void Ship::BounceOff(Entity* other)
{
    BounceAndSeparate(other);
}

void Ship::CollideWithProjectile(Projectile* projectile)
{
    const ProjectileData* data = projectile->GetData();
    // A shot without type data does no damage but still pushes the ship.
    if (data) ApplyDamage(static_cast<float>(data->damage));
    BounceSelf(projectile);
}

void Ship::ApplyDamage(float amount)
{
    // Absorb returns what the shield could not take: if 10 of 30 damage is left over, a hull of
    // 100 drops to 90. The hull is not clamped and can go below 0.
    if (shield) amount = shield->Absorb(amount);
    health -= amount;
}

MountedWeapon* Ship::GetWeapon(int slot) const
{
    return slot >= 0 && slot < kWeaponSlots ? weapons[slot] : nullptr;
}

void Ship::SetWeapon(int slot, MountedWeapon* weapon)
{
    if (slot >= 0 && slot < kWeaponSlots) weapons[slot] = weapon;
}

void Ship::SetMountOffsets()
{
    // All four mounts start as a copy of the ship's matrix, so one that is not placed below sits
    // at the ship's origin.
    for (Matrix44& mount : localMounts) mount = matrix;
    const float x = matrix.m[12], y = matrix.m[13], z = matrix.m[14];
    auto place = [](Matrix44& mount, float px, float py, float pz) {
        mount.m[12] = px;
        mount.m[13] = py;
        mount.m[14] = pz;
    };
    // GetWeapon gives null for an empty slot and for an index outside 0 to 4.
    if (const MountedWeapon* primary = GetWeapon(primaryIndex)) {
        if (primary->GetFiringType() == MountedWeapon::kFiringSingle) {
            // With the identity matrix, a single primary puts mount 0 at (0, -3, 3) and leaves
            // mount 1 at the origin; a dual one puts them at (-3, -3, 3) and (3, -3, 3).
            place(localMounts[0], x, y - 3.0f, z + 3.0f);
        } else if (primary->GetFiringType() == MountedWeapon::kFiringDual) {
            place(localMounts[0], x - 3.0f, y - 3.0f, z + 3.0f);
            place(localMounts[1], x + 3.0f, y - 3.0f, z + 3.0f);
        }
    }
    if (const MountedWeapon* secondary = GetWeapon(secondaryIndex)) {
        if (secondary->GetFiringType() == MountedWeapon::kFiringSingle) {
            place(localMounts[2], x, y - 2.0f, z + 3.0f);
        } else if (secondary->GetFiringType() == MountedWeapon::kFiringDual) {
            place(localMounts[2], x - 3.0f, y + 3.0f, z + 3.0f);
            place(localMounts[3], x + 3.0f, y + 3.0f, z + 3.0f);
        }
    }
}

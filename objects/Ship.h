// The common base of the player's ship and the enemy ships: a visible entity with a hull,
// an optional shield that takes damage first, five weapon slots fired from four mounts,
// and the list of homing shots that have this ship as their target.
#pragma once

#include "objects/VisibleEntity.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"

class Model;
class MountedWeapon;
class Projectile;
class ShipStat;

class Ship : public VisibleEntity {
public:
    static constexpr int kWeaponSlots = 5;
    static constexpr int kMounts = 4;

    explicit Ship(Model* model);
    // Frees the incoming list. Shots still homing on the ship lose their target, so that
    // none of them keeps pointing at a ship that is gone.
    ~Ship() override;

    virtual void SetMaxHealth(float value);
    virtual void AddIncomingMissile(Projectile* missile);
    // Carries the local mounts into the world (local × the ship's matrix) and advances the
    // weapon in every slot, in slot order.
    virtual void UpdateWeapons(float dt);
    // The player's flight controls, the enemy's AI.
    virtual void Move(float dt) = 0;
    // Firing; calls UpdateWeapons first.
    virtual void Shoot(float dt) = 0;

    // As the visible entity's; the record's health when it is not -1, and the maximum
    // health while the health is still -1.
    void InitFromSpawnRecord(EntityData& record) override;
    // The kept record takes the matrix and the health.
    void WriteSpawnRecord() override;
    void Collide(Entity* other) override;
    // Pushed out of the other ship; both velocities change.
    void CollideWithShip(Ship* other) override;
    // Pushed out of the prop the same way; the prop's velocity changes too.
    void CollideWithProp(Prop* prop) override;
    // The damage step with the shot type's damage, then the ship takes the shot's impulse.
    void CollideWithProjectile(Projectile* projectile) override;

    // The damage step: the shield (when there is one) absorbs what it can and restarts its
    // recharge delay; the hull takes the rest.
    void ApplyDamage(float amount);
    // Places the local mounts by the firing types of the current primary and secondary
    // weapons, starting from the ship's matrix (pure offsets while it is the identity).
    // A slot without a weapon, or another firing type, leaves its mounts as they are.
    void SetMountOffsets();
    // The last missile moves into its place; a missile not in the list changes nothing.
    void RemoveIncomingMissile(Projectile* missile);

    float GetHealth() const { return health; }
    void SetHealth(float value) { health = value; }
    float GetMaxHealth() const { return maxHealth; }
    ShipStat* GetShield() const { return shield; }
    // The shield is created and deleted by the ship class that has one.
    void SetShield(ShipStat* stat) { shield = stat; }
    MountedWeapon* GetWeapon(int slot) const;
    // The weapons are created and deleted by the ship class that arms the ship.
    void SetWeapon(int slot, MountedWeapon* weapon);
    int GetPrimaryIndex() const { return primaryIndex; }
    int GetSecondaryIndex() const { return secondaryIndex; }
    void SetPrimaryIndex(int slot) { primaryIndex = slot; }
    void SetSecondaryIndex(int slot) { secondaryIndex = slot; }
    int GetMountCount() const { return mountCount; }
    const Matrix44& GetLocalMount(int i) const { return localMounts[i]; }
    const Matrix44& GetWorldMount(int i) const { return worldMounts[i]; }
    const GrowingArray<Projectile*>& GetIncomingMissiles() const { return incomingMissiles; }

protected:
    // The shared body of colliding with a ship or a prop.
    void BounceOff(Entity* other);

    float health = -1.0f;  // the hull; at or below 0 the ship is dead
    float maxHealth = 0.0f;
    int primaryIndex = 0;    // slot of the current primary weapon
    int secondaryIndex = 1;  // slot of the current secondary weapon
    int mountCount = kMounts;
    // Mounts 0 and 1 serve the primary weapon, 2 and 3 the secondary.
    Matrix44 localMounts[kMounts];
    Matrix44 worldMounts[kMounts];
    MountedWeapon* weapons[kWeaponSlots] = {};
    ShipStat* shield = nullptr;
    GrowingArray<Projectile*> incomingMissiles;
};

// The plain weapon, and the base of the burst and orbital weapons: it turns a ship's
// decision to fire into shots from one or two mounts, each perturbed by the type's spread,
// at most once per fire rate. Homing types send one shot per lock target instead. The
// weapon owns its fire sound and its HUD icon; its type record is shared.
#pragma once

#include <string>

#include "objects/MountedWeapon.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"

class Entity;
class ShotSpawner;
class SoundEffectInstance;
class Sprite;
class WeaponData;

class Weapon : public MountedWeapon {
public:
    Weapon() = default;
    // Deletes the icon, hands the fire sound back to the sound engine.
    ~Weapon() override;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Each fire call returns false while the weapon cools down, and changes nothing then.
    virtual bool FireDual(const Matrix44& mountA, const Matrix44& mountB);
    virtual bool FireSingle(const Matrix44& mount);
    // Advances the timers by the frame time; the cooldown is never capped.
    void Update(float dt) override;

    // Binds the record: a lock-target list sized by the shots per firing, and a fresh fire
    // sound from the sound library (none for sound id -1 or when the library has none).
    void SetData(WeaponData* record);
    // A new sprite showing the texture at the path (sRGB), for the HUD's weapon panel.
    void LoadIcon(const std::string& path);

    int GetId() const;
    int& GetWeaponType();
    // 0 fires from one mount, 1 from two.
    int GetFiringType() const override;
    // Appends the target while the list holds fewer than projectiles-fired entries; true
    // either way. One entity may stand in it several times.
    bool AddLockTarget(Entity* target);
    // A burst has started and not finished; owners keep firing while it is true.
    bool BurstPending() const;

    WeaponData* GetData() const { return data; }
    GrowingArray<Entity*>& GetLockTargets() { return lockTargets; }
    // The owner's lock-on clock; the weapon never reads it.
    float& GetLockTimer() { return lockTimer; }
    float GetCooldownTimer() const { return cooldownTimer; }
    // Enemies start their next cooldown part-way, so that their shots do not come in step.
    void SetCooldownTimer(float seconds) { cooldownTimer = seconds; }
    float GetBurstTimer() const { return burstTimer; }
    int GetBurstShots() const { return burstShots; }
    SoundEffectInstance* GetFireSound() const { return fireSound; }
    Sprite* GetIcon() const { return icon; }

    // Where every weapon sends its shots: the one set here, or, while none is, the
    // projectile pool of the game context (none before the context exists). Tests put a
    // recorder here.
    static void SetShotSpawner(ShotSpawner* spawner);
    static ShotSpawner* GetShotSpawner();

protected:
    // The mount with the type's random aim perturbation when the type has a spread: a
    // pitch about the mount's right axis, then a yaw about its up axis, each a whole number
    // of degrees drawn as the difference of two draws below half the spread. The position
    // is kept.
    Matrix44 Perturbed(const Matrix44& mount) const;
    void Shoot(const Matrix44& matrix) const;
    void ShootHoming(const Matrix44& matrix, Entity* target) const;
    // Places the fire sound and plays it, when the weapon has one.
    void PlaySound(const Vector4& at) const;
    static Vector4 Midpoint(const Matrix44& a, const Matrix44& b);
    // The burst weapons' update: the burst timer runs only once the cooldown has run.
    void UpdateBurstTimers(float dt);

    WeaponData* data = nullptr;
    float cooldownTimer = 0.0f;
    GrowingArray<Entity*> lockTargets;
    float lockTimer = 0.0f;
    float burstTimer = 0.0f;
    int burstShots = 0;
    SoundEffectInstance* fireSound = nullptr;
    Sprite* icon = nullptr;
};

// The ship the user flies. It is never drawn: the camera looks out of it. Its flight model
// reads the keyboard and the mouse (thrust, strafe, boost, brake, mouse steering, roll and
// a double-tap dodge) and sets the view effects that sell the speed (field of view, radial
// blur, engine sounds, banking into turns, camera shake). It fires its primary and
// secondary weapons from the mouse buttons, locks homing weapons on the enemy nearest the
// screen centre, catches incoming missiles with its EMP, takes damage shield first and
// suffers solar flares unless it is sheltered. Its state travels between levels in a
// PlayerSaveData record.
#pragma once

#include <string>

#include "objects/PlayerSaveData.h"
#include "objects/PlayerServices.h"
#include "objects/Ship.h"
#include "render/ParticleEmitterHandle.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix33.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class Camera;
class Entity;
class Model;
class ParticleEmitter;
class Projectile;
class SoundEffectInstance;
class Weapon;
class XMLReader;

class Player : public Ship {
public:
    // The engine's services unless others are given.
    explicit Player(Model* model, const PlayerServices& services = PlayerServices::FromEngine());
    // Deletes its weapons and shield, gives back its sounds, emitters and light.
    ~Player() override;

    // Reads "Assets\Root.xml" for the player file and sets the player up from it.
    void Load();
    // Sets the player up from the player file at the path (the input, the lock and EMP
    // sounds, then the file). Called by Load; a file that
    // cannot be read leaves a player with zero values and no weapons (reported on stderr).
    void LoadFromFile(const std::string& path);
    // The FOV, RadialBlur, EngineSound and BoostSound elements of the root at the reader.
    void LoadEffects(XMLReader& reader);

    void Release() override;
    // As the ship's; the shield starts full and the hull at its maximum.
    void InitFromSpawnRecord(EntityData& record) override;
    // One frame: flare, shield recharge, flight, weapons, view effects, camera, light,
    // engine emitter, EMP. False once the hull is gone.
    bool Update(float dt) override;
    // As the entity's; the camera, light and engine flame move with the ship, so that a
    // ship the world's edge pulls back is seen and drawn from where it now stands.
    void SetPosition(const Vector4& newPosition) override;
    // The player has no model instance of its own.
    ModelInstance* GetModelInstance() override;
    void Notify(Message message) override;

    // Stops the engine and boost sounds and puts the field of view back to normal.
    void StopEngineEffects();
    void FillSaveRecord();
    void RestoreFromRecord(const PlayerSaveData& saved);

    // Flight.
    void Move(float dt) override;
    void Dodge(float dt);
    void UpdateShake(float dt);
    void UpdateBanking(float dt);
    // Asks for a camera shake unless one is running.
    void StartShake(float amplitude, int swings);
    // The matrix the camera takes: the ship's, tilted while banking.
    Matrix44 GetRenderMatrix() const;
    void UpdateViewEffects(float dt);

    // Combat.
    void Shoot(float dt) override;
    void ChangeWeapons();
    // The level's lock-on candidate of this frame, or null.
    void UpdateLockOn(Entity* candidate, float dt);
    // Locks that the current primary and secondary weapons hold on the target.
    int CountLocks(const Entity* target) const;
    // Forgets every lock and both lock targets, for when the entities they name are going.
    void ClearLockTargets();
    Weapon* NextPrimaryWeapon() const;
    Weapon* NextSecondaryWeapon() const;
    // Puts a new weapon into the slot (replacedId -1) or in place of the first weapon of
    // that id; the weapon given up is deleted. A slot outside 0..4 changes nothing.
    void ReplaceWeapon(int newId, int replacedId, int slot);
    void AddIncomingMissile(Projectile* missile) override;
    // Only an enemy's shot hurts: damage, bounce, MSG_PLAYER_DAMAGED.
    void CollideWithProjectile(Projectile* projectile) override;
    void CollideWithTriggerSpot(TriggerSpot* spot) override;
    void CollideWithPickUp(PickUp* pickUp) override;
    void CollideWithProp(Prop* prop) override;
    // What ramming a prop does (bounce, shake, damage by speed and the lighter mass, at
    // most 30, MSG_PLAYER_DAMAGED); CollideWithProp lands here.
    void RamProp(Entity* prop);
    // What touching a pick-up or trigger spot does: it reacts to the player.
    void TouchEntity(Entity* other);
    void UpdateEmp(float dt);
    void EmpBlast();
    void ApplyFlareDamage(float dt);

    // The weapon in a slot, or null.
    Weapon* GetWeaponInSlot(int slot) const;
    void SetCamera(Camera* newCamera) { camera = newCamera; }
    Camera* GetCamera() const { return camera; }
    const PlayerSaveData& GetSaveRecord() const { return saveRecord; }
    const GrowingArray<int>& GetDefaultWeaponIds() const { return defaultWeaponIds; }

    // Read by the HUD and the upgrades, written by the upgrades.
    float GetResources() const { return resources; }
    void SetResources(float value) { resources = value; }
    float GetMaxShieldValue() const { return maxShieldValue; }
    void SetMaxShieldValue(float value) { maxShieldValue = value; }
    float GetBaseMaxHealth() const { return baseMaxHealth; }
    void SetBaseMaxHealth(float value) { baseMaxHealth = value; }
    Entity* GetPrimaryLockTarget() const { return primaryLockTarget; }
    Entity* GetSecondaryLockTarget() const { return secondaryLockTarget; }
    float GetLockRangeSquared() const { return lockRangeSquared; }

    // The flight model's values, after the file and the upgrades.
    float currentSideAcceleration = 0.0f;
    float currentBackAcceleration = 0.0f;
    float currentAcceleration = 0.0f;

    // State that tests and the HUD look at.
    bool IsSheltered() const { return sheltered; }
    bool IsInFlare() const { return inFlare; }
    bool IsBoosting() const { return boosting; }
    bool IsBanking() const { return banking; }
    bool IsShaking() const { return shaking; }
    bool IsShakeRequested() const { return shakeRequested; }
    bool IsInvertY() const { return invertY; }
    float GetTimeAtTopSpeed() const { return timeAtTopSpeed; }
    float GetRollRate() const { return rollRate; }
    float GetYaw() const { return yaw; }
    float GetPitch() const { return pitch; }
    float GetTurnSpeed() const { return turnSpeed; }
    float GetBaseTurnSpeed() const { return baseTurnSpeed; }
    float GetFov() const { return fov; }
    float GetTargetFov() const { return targetFov; }
    float GetSpeedAfterMove() const { return speed; }
    float GetBaseCollisionRadius() const { return baseCollisionRadius; }
    float GetShakeAmplitude() const { return shakeAmplitude; }
    int GetShakeSwings() const { return shakeSwings; }
    float GetEmpTimer() const { return empTimer; }
    const Vector3& GetDodgeVelocity() const { return dodgeVelocity; }
    const Matrix33& GetBankingRotation() const { return bankingRotation; }
    const Matrix33& GetUnshakenRotation() const { return unshakenRotation; }
    // Null once the particle manager has taken the emitter back.
    ParticleEmitter* GetEngineEmitter() const { return engineEmitter.Get(); }
    SoundEffectInstance* GetLockSound() const { return lockSound; }
    SoundEffectInstance* GetEmpSound() const { return empSound; }
    SoundEffectInstance* GetEngineSound() const { return engineSound; }
    SoundEffectInstance* GetBoostSound() const { return boostSound; }
    SoundEffectInstance* GetDodgeSound() const { return dodgeSound; }
    SoundEffectInstance* GetDodgeFailSound() const { return dodgeFailSound; }
    ParticleEmitter* GetEmpEmitter() const { return empEmitter.Get(); }

    // File values of the flight model (Movement, FOV, RadialBlur).
    struct Movement {
        float acceleration = 0.0f;
        float maxForwardSpeed = 0.0f, maxForwardSpeedSquared = 0.0f, maxForwardSpeedReciprocal = 0.0f;
        float backAcceleration = 0.0f;
        float maxReverseSpeed = 0.0f, maxReverseSpeedSquared = 0.0f;
        float brakeSpeed = 0.0f;
        float boost = 0.0f, boostSquared = 0.0f, boostReciprocal = 0.0f;
        float boostAcceleration = 0.0f;
        float boostSlowDown = 0.0f;
        float boostDelay = 0.0f;
        float sideAcceleration = 0.0f;
        float sideSpeed = 0.0f, sideSpeedSquared = 0.0f;
        float turnSpeedBoostModifier = 0.0f;
        float rollSpeed = 0.0f;
        float rollAcceleration = 0.0f;
        float rollCollisionReduction = 0.0f;
        float dodgeSpeed = 0.0f;
        float dodgeDuration = 0.0f;
        float dodgeCooldown = 0.0f;
    };
    const Movement& GetMovement() const { return move; }
    float normalFov = 90.0f;
    float maxFov = 90.0f;
    float fovSlope = 0.0f;
    float fovDelta = 0.0f;
    float radialBlurMinimum = 0.0f;
    float radialBlurSlope = 0.0f;

private:
    // Puts the camera, the light and the engine flame where the ship stands.
    void PlaceViewAndEngine();
    // A sound of the library by name, or null.
    SoundEffectInstance* CreateSound(const std::string& name);
    void ReleaseSound(SoundEffectInstance*& instance);
    void ReadMovement(XMLReader& reader);
    void DeleteWeapons();
    void ReleaseEmitters();
    // The first slot after `from` (up to slot 4) holding a weapon of the type, else the
    // first from slot 0 up to `wrapTo`; -1 when there is none.
    int FindWeaponSlot(int from, int weaponType, int wrapTo) const;
    // One weapon's firing for Shoot.
    void FireWeapon(Weapon* weapon, int button, int firstMount, PlayerAction action);
    // One weapon's lock-on for UpdateLockOn.
    void LockOn(Weapon* weapon, int button, Entity*& target, Entity* candidate, float dt);
    // Rotations of the flight step: yaw, pitch, roll of this frame on a rotation.
    Matrix33 Steer(const Matrix33& rotation, float rollAngle) const;
    static Matrix33 AxisRotation(const Vector3& axis, float angle);
    void SendAction(PlayerAction action);

    PlayerServices services;

    bool sheltered = false;
    bool inFlare = false;
    float flareDamagePerSecond = 0.0f;
    Camera* camera = nullptr;
    Input* input = nullptr;
    Movement move;
    float turnSpeed = 0.0f;
    float baseTurnSpeed = 0.0f;
    float baseCollisionRadius = 0.0f;
    float baseMaxHealth = 0.0f;
    float maxShieldValue = 100.0f;
    bool boosting = false;
    float timeAtTopSpeed = 0.0f;
    float leftDodgeTimer = 0.0f;
    float rightDodgeTimer = 0.0f;
    Vector3 dodgeVelocity;
    float dodgeTimeLeft = 0.0f;
    float rollRate = 0.0f;
    GrowingArray<float> yawSamples;
    int yawSampleSlot = 0;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    bool banking = false;
    Matrix33 bankingRotation;
    float speed = 0.0f;
    float resources = 0.0f;
    Entity* secondaryLockTarget = nullptr;
    Entity* primaryLockTarget = nullptr;
    bool lockSoundPending = true;
    bool shaking = false;
    bool shakeRequested = false;
    float shakePhase = 0.0f;
    float shakeHalfPeriod = 0.025f;
    int shakeSwings = 8;
    int swingCounter = 0;
    float shakeAmplitude = 0.1f;
    bool invertY = false;
    Matrix33 unshakenRotation;
    // Handles: an emitter whose life ends goes back to the manager and may be handed to
    // another owner, which the player must then leave alone.
    ParticleEmitterHandle engineEmitter;
    ParticleEmitterHandle empEmitter;
    float empRadiusSquared = 10000.0f;
    float lockRangeSquared = 250000.0f;
    SoundEffectInstance* lockSound = nullptr;
    SoundEffectInstance* empSound = nullptr;
    float empTimer = 4.0f;
    float empCooldown = 4.0f;
    float fov = 90.0f;
    float targetFov = 90.0f;
    SoundEffectInstance* engineSound = nullptr;
    float engineVolumeMinimum = 0.0f, engineVolumeSlope = 0.0f;
    float enginePitchMinimum = 0.0f, enginePitchSlope = 0.0f;
    SoundEffectInstance* boostSound = nullptr;
    float boostVolumeMinimum = 0.0f, boostVolumeSlope = 0.0f;
    float boostPitchMinimum = 0.0f, boostPitchSlope = 0.0f;
    SoundEffectInstance* dodgeSound = nullptr;
    SoundEffectInstance* dodgeFailSound = nullptr;
    PlayerSaveData saveRecord;
    GrowingArray<int> defaultWeaponIds;
};

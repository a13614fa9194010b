// An enemy ship that flies and fights by itself. Every frame it decides afresh what to do
// from its flags and its distance to the player: tumble while dying, run an evasive
// manoeuvre, turn away when too close, charge or flank while engaged or recently hit, or
// roam around a point. The body turns towards the wanted direction at a rate that shrinks
// as it lines up; the weapon matrix turns towards the player on its own, and shots leave
// from it. A hit takes the shield first; at zero health the enemy spins, explodes, brings
// out its drop and tells the mission and the music through the bus.
#pragma once

#include <map>

#include "objects/EnemyServices.h"
#include "objects/Ship.h"
#include "render/ParticleEmitterHandle.h"
#include "render/StreakType.h"
#include "shell/Matrix33.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class Model;
class ParticleEmitter;
class ParticleEmitterDescription;
class SoundEffectInstance;
class StreakTrail;

class WaypointList;

class Enemy : public Ship {
public:
    // Effect kinds (keys of the emitters).
    static constexpr int kEffectHit = 0;
    static constexpr int kEffectFirstExplosion = 1;
    static constexpr int kEffectLastExplosion = 2;
    static constexpr int kEffectDeathTrail = 3;
    static constexpr int kEffectSpawn = 5;
    // Sound kinds (keys of the sounds).
    static constexpr int kSoundHit = 0;
    static constexpr int kSoundFirstExplosion = 1;
    static constexpr int kSoundLastExplosion = 2;
    static constexpr int kSoundMovement = 4;
    static constexpr int kSoundSpawn = 5;
    // Degrees to radians, applied to angles already in radians: the turn rates of the data
    // are gains on the remaining angle.
    static constexpr float kTurnFactor = 0.017453333f;

    // The trail, its look and the enemy's red point light are made here; the services
    // (kept) give sounds, effects, the trail's effect and the weapons.
    explicit Enemy(Model* model, const EnemyServices& services = EnemyServices());
    // Deletes what Release has not (the trail, the light and the weapons) and the shield.
    ~Enemy() override;

    // Hands the sounds back and deletes the trail, the light and the weapons.
    void Release() override;
    // One frame: the dying step, the hit memory, the AI step, firing, the shield's
    // recharge, the trail and the light. False once the enemy has died.
    bool Update(float dt) override;
    // The model instance's world matrix.
    const Matrix44& GetMatrix() const override;
    // True from the first dying frame on.
    bool IsDead() const override;
    // The translation's x, y, z only; its w is left.
    void SetPosition(const Vector4& newPosition) override;
    // Stops the movement sound, whatever the argument; the next AI step starts it again.
    void SetActive(bool active) override;
    // Shield first, then the hull; hit effect and sound at the shot, the shot's impulse,
    // and the hit marker.
    void CollideWithProjectile(Projectile* projectile) override;
    // The death messages, the last explosion, the drop, the engaged-enemy count, and the
    // sounds, effects and trail wound down.
    void OnDeath() override;
    void SetMaxHealth(float value) override;
    // World mounts 0 and 1 from the weapon matrix, then the primary and secondary weapons.
    void UpdateWeapons(float dt) override;
    // One AI step: decide, steer, move.
    void Move(float dt) override;
    // Fires the primary weapon when a burst runs or the player is engaged, in range and in
    // front of the nose.
    void Shoot(float dt) override;

    void CheckAggro();
    void CloseRange(float dt);
    void StartEvasion(float dt);
    void Attack(float dt);
    void Flank(float dt, float squaredDistance);
    void Roam(float dt);
    // 1 when the loop manoeuvre moved the enemy itself this frame, else 0.
    int Manoeuvre(float dt);
    void ManoeuvreTurn(int kind, float dt);
    void ManoeuvreLoop(float dt, float angularRate);
    void DeathSpin(float dt, float spinRate);
    void Steer(float dt);

    // Creates the primary and secondary weapon by name (an unknown name leaves the slot
    // empty), marks their shots as enemy shots and places the mounts.
    void SetWeapons(const std::string& primaryName, const std::string& secondaryName);
    // Turns the model matrix, the entity matrix and the weapon matrix by R.
    void SetOrientation(const Matrix33& rotation);
    // The effects of the first dying frame.
    void StartDying();
    // The spawn effect (first activation only) and the spawn sound; the level calls it
    // whenever it adds the enemy as active.
    void StartSpawnEffects();

    // The emitter of a kind while it is still the enemy's; null otherwise.
    ParticleEmitter* GetEmitter(int kind) const;
    // Keeps an emitter under its kind (replacing and not giving back an earlier one).
    void SetEmitter(int kind, ParticleEmitter* emitter);
    bool HasEmitter(int kind) const { return emitters.count(kind) != 0; }
    // The description the enemy's effect of a kind was started from. The Hit effect plays
    // at every hit: when the particle manager has taken the enemy's Hit emitter back (its
    // life ended), the next hit starts a new one from this description.
    void SetEffectDescription(int kind, const ParticleEmitterDescription* description);
    SoundEffectInstance* GetSound(int kind) const;
    // The enemy owns the instance from now on and hands it back to the sound engine.
    void SetSound(int kind, SoundEffectInstance* instance);
    int GetSoundCount() const { return static_cast<int>(sounds.size()); }
    StreakTrail* GetTrail() const { return trail; }
    StreakType& GetTrailType() { return trailType; }
    const Matrix44& GetWeaponMatrix() const { return weaponMatrix; }
    void SetWeaponMatrix(const Matrix44& m) { weaponMatrix = m; }
    const EnemyServices& GetServices() const { return services; }
    // The forward axis of the entity matrix.
    Vector3 Forward() const;

    // The AI's state and the type's values (the catalogue sets the latter).
    bool engaged = false;
    Vector3 desiredDirection;
    Vector3 currentDirection;
    int attackBehaviour = 0;  // 0 charge, 1 flank
    float roamElapsed = 0.0f;
    Vector3 roamTarget;
    Vector3 roamCentre;                 // (0, 0, 0): none chosen yet
    WaypointList* waypoints = nullptr;  // the level's, handed in by the level builder; not owned
    float roamTimer = 0.0f;
    float aggroRange = 0.0f;
    float fireRange = 0.0f;
    float speed = 0.0f;  // not above 0: a stationary enemy
    float currentSpeed = 0.0f;
    float rotationSpeed = 0.0f;
    float weaponRotationSpeed = 0.0f;
    float angleOfAttack = 10.0f;
    float flankRadius = 0.0f;
    float flankTime = 0.0f;
    float flankElapsed = 0.0f;
    float minFlankTimer = 0.0f;
    float maxFlankTimer = 0.0f;
    bool flanking = true;  // true: break away, false: attack
    float closestDistance = 40.0f;
    float fleeTime = 3.0f;
    float fleeElapsed = 0.0f;
    float turnRate = 10.0f;
    int dropId = -1;
    Entity* drop = nullptr;  // the level's
    Vector3 weaponDirection;
    float dyingTime = 1.5f;
    float dyingElapsed = 0.0f;
    bool dying = false;
    float spinSpeed = 2.0f;
    float hitMemory = 4.0f;
    float hitElapsed = 0.0f;
    bool recentlyHit = false;
    float evasionTime = 1.5f;
    float evasionElapsed = 1.5f;
    bool evading = false;
    int manoeuvre = 0;
    float manoeuvreElapsed = 0.0f;
    bool manoeuvreStarting = false;
    bool spinAxesPending = true;
    int spinAxes[3] = {0, 0, 0};  // X, Y, Z: 0 none, 1 negative, 2 positive

private:
    // Squared distance from the current position to the player.
    float PlayerDistanceSquared() const;
    // Orientation := orientation × R, then forward flight at the current speed with every
    // matrix brought in step (the loop manoeuvre and the death spin).
    void TurnAndFly(const Matrix33& rotation, float dt);
    // Switches an emitter on at a matrix.
    static void SwitchOn(ParticleEmitter* emitter, const Matrix44& at);
    void PlayAt(int soundKind, const Vector3& at);
    // Gives back the emitter of the kind (when it is still ours) and forgets it.
    void ReleaseEmitter(int kind);
    void ReleaseSounds();
    void DeleteWeapons();

    EnemyServices services;
    std::map<int, ParticleEmitterHandle> emitters;
    std::map<int, const ParticleEmitterDescription*> effectDescriptions;
    std::map<int, SoundEffectInstance*> sounds;
    Matrix44 weaponMatrix;
    StreakType trailType;
    StreakTrail* trail = nullptr;  // owned
};

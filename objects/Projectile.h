// A shot in flight: flies straight, or homes on a target ship after a moment of straight
// flight, carries a point light and a ribbon trail, and dies when its age passes its
// type's life time. When it meets a ship or a prop it hands itself to that entity, which
// applies the damage; its Hit emitter then plays out where it struck. The pool builds
// every projectile once and re-initialises one for each shot; none is deleted in play.
#pragma once

#include "objects/VisibleEntity.h"
#include "render/ParticleEmitterHandle.h"
#include "render/StreakType.h"
#include "shell/GrowingArray.h"

class EffectManager;
class Light;
class Model;
class ParticleEmitter;
class ParticleManager;
class ProjectileData;
class Ship;
class StreakTrail;

class Projectile : public VisibleEntity {
public:
    static constexpr float kTrailInterval = 0.025f;
    static constexpr float kTrailPointLifetime = 0.8f;
    // Degrees to radians, applied to an angle already in radians: the type's "rotation"
    // thus acts as a turn gain.
    static constexpr float kTurnFactor = 0.017453333f;

    // Kind 2, everything else zero or empty; the trail type is loaded through the effect
    // manager (none: trails draw nothing) and set to the shots' interval and lifetime.
    explicit Projectile(Model* model, EffectManager* effects = nullptr);
    // Leaves its target's incoming list and deletes its trail.
    ~Projectile() override;

    // The light and the emitters belong to the pool and the particle manager.
    void Release() override;
    // Moves the model, the light and the trail's head, then the straight or the homing
    // step; false (after OnDeath) once the age has passed the life time.
    bool Update(float dt) override;
    // The type's speed, also while a homing shot flies faster: the swept collision test
    // measures this frame's path with it.
    float GetSpeed() const override;
    void CollideWithShip(Ship* ship) override;
    // A prop's side of the pair dispatched it: the same hit as a ship's.
    void CollideWithProp(Prop* prop) override;
    // From the shot's side of the pair: the other entity takes the shot; the shot neither
    // dies nor starts its Hit emitter.
    void Collide(Entity* other) override;
    // Gives the remaining emitters back and stops the trail emitting; no message.
    void OnDeath() override;
    // A player's shot (collision type 5) of a piercing type.
    bool IsPiercingShot() const override;

    // Prepares a shot along the matrix's forward axis at the type's speed.
    void Init(const Matrix44& shotMatrix, ProjectileData* type);
    // Sets the trail's look by the shot's collision type, behaviour and piercing flag, and
    // restarts the trail with one point at the shot's position.
    void ResetTrail();
    // Gives every emitter back to the particle manager and empties the list.
    void ReleaseEmitters();
    // A ship or a prop met the shot: a shot that does not pierce dies at its next update;
    // the other entity takes the shot; the Hit emitter, at its first hit, wakes up at the
    // shot's matrix and is left to the particle manager.
    void OnHit(Entity* other);

    // The pool's reset of a slot: back to the state of construction, bound to the model,
    // keeping what the projectile owns (trail, trail effect and layout, the storage of its
    // accept and emitter lists). Emitters still held are not given back here.
    void ResetForSpawn(Model* model);
    // Keeps an emitter under its kind, in kind order.
    void AddEmitter(int kind, ParticleEmitter* emitter);
    // The emitter of the kind while it is still this shot's; null otherwise.
    ParticleEmitter* GetEmitter(int kind) const;
    int GetEmitterCount() const { return emitters.count; }

    ProjectileData* GetData() const { return data; }
    Ship* GetTarget() const { return target; }
    // Only the target; the ship's incoming list is its owner's business.
    void SetTarget(Ship* ship) { target = ship; }
    float GetAge() const { return age; }
    float GetHomingSpeed() const { return speed; }
    bool IsLockLost() const { return lockLost; }
    float GetInactiveTime() const { return inactiveTime; }
    StreakType& GetTrailType() { return trailType; }
    StreakTrail* GetTrail() const { return trail; }
    // The projectile owns the trail from now on (an earlier one is deleted).
    void SetTrail(StreakTrail* newTrail);
    // The pool's light of the slot; not owned.
    void SetLight(Light* slotLight) { light = slotLight; }
    void SetParticleManager(ParticleManager* manager) { particles = manager; }

private:
    struct EmitterEntry {
        int kind = 0;
        ParticleEmitterHandle handle;
    };

    bool StraightStep(float dt);
    bool HomingStep(float dt);
    void TurnToward(const Vector3& direction, float dt);
    void RestoreTrailType();

    ProjectileData* data = nullptr;  // the type; not owned
    float age = 0.0f;
    Ship* target = nullptr;  // not owned
    float speed = 0.0f;      // current speed of a homing shot
    bool lockLost = false;
    float inactiveTime = 0.0f;  // the homing shot's own clock for its straight start
    // By kind, in kind order; the storage stays from shot to shot.
    GrowingArray<EmitterEntry> emitters;
    StreakType trailType;  // one per shot: its own look and interval timer
    // The trail type's values right after construction, which every spawn starts from.
    StreakType constructedTrailType;
    StreakTrail* trail = nullptr;  // owned
    ParticleManager* particles = nullptr;
};

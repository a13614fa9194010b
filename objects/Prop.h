// A world object of a level: a rock, a crate, a wreck, a station part. It has a model and
// a collision sphere, may carry a point light, may be destructible (health, a hit effect,
// an explosion and a drop), may drift when pushed, and may show a continuous effect and an
// effect while a solar flare strikes. Its type comes from the prop catalogue.
#pragma once

#include <map>

#include "objects/PropData.h"
#include "objects/VisibleEntity.h"
#include "render/ParticleEmitterHandle.h"

class Model;
class ParticleEmitter;
class ParticleManager;
class SoundEffectInstance;

class Prop : public VisibleEntity {
public:
    // The model belongs to the model cache; emitters are taken from and given back to the
    // particle manager (null: the prop has no effects to give back).
    Prop(Model* model, ParticleManager* particles);
    ~Prop() override;

    // Solar flares: 41 shows the SolarFlare effect at the prop, 40 switches it off.
    void Notify(Message message) override;
    // Leaves the flare messages, frees the light, hands back the sounds and the emitters.
    void Release() override;
    // As Entity's (the type decides isMovable); the record's health when it is not -1, and
    // collision type 8 when the record says the prop does not collide with props.
    void InitFromSpawnRecord(EntityData& spawnRecord) override;
    // The kept record's orientation and health.
    void WriteSpawnRecord() override;
    // Dies (once) when destructible and below 0 health; otherwise moves the model and the
    // Constant effect, and drifts when movable (a fixed prop swallows every push).
    bool Update(float dt) override;
    // Switches the Constant effect with the prop's activity.
    void SetActive(bool active) override;
    // A shot's hit with the damage of its type (TakeHit).
    void CollideWithProjectile(Projectile* projectile) override;
    // A ship's side of the pair: answered like Collide.
    void CollideWithShip(Ship* ship) override;
    // Pushed out of the other prop and bounced off it.
    void CollideWithProp(Prop* other) override;
    // other->CollideWithProp(this).
    void Collide(Entity* other) override;
    // Death messages, the explosion, the drop's activation; the sounds go back.
    void OnDeath() override;

    // A shot struck the prop with this damage: a destructible prop loses the health (and a
    // player's shot tells the HUD), the prop takes the shot's push, the Hit effect plays at
    // the shot and the hit sound at its position.
    void TakeHit(Entity* shot, int damage);
    // The Constant effect on or off (the event engine's prop switches).
    void SetEmittersActive(bool on);
    // The drop: the type's pick-up name id until the level builder replaces it with the
    // id of the drop it created; -1 for none.
    int GetDropPickUpId() const { return dropId; }
    void SetDropPickUpId(int id) { dropId = id; }

    float GetHealth() const { return health; }
    void SetHealth(float value) { health = value; }
    bool IsDamagable() const { return isDamagable; }
    void SetDamagable(bool value) { isDamagable = value; }
    bool HasDied() const { return died; }
    // The emitter of the kind while the prop still holds it and it is still its own.
    ParticleEmitter* GetEmitter(int kind) const;
    SoundEffectInstance* GetSound(int kind) const;
    void SetEmitter(int kind, ParticleEmitter* emitter);
    void SetSound(int kind, SoundEffectInstance* instance);
    // The catalogue gives the type's light (the prop frees it in Release).
    void SetLight(Light* typeLight) { light = typeLight; }
    // Whether the prop listens to the solar-flare messages.
    void ListenToSolarFlares();

private:
    void ReleaseSounds();
    // The emitter of the kind, or null; a handle whose emitter the manager took back is
    // dropped from the map on the way.
    ParticleEmitter* Live(int kind);

    float health = 0.0f;
    bool isDamagable = false;
    std::map<int, ParticleEmitterHandle> emitters;
    std::map<int, SoundEffectInstance*> sounds;
    int dropId = -1;
    ParticleManager* particles;
    bool flareListener = false;
    // OnDeath has run: a dead prop brought back by an activation must not die twice.
    bool died = false;
};

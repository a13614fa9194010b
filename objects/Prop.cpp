// Props: damage, death with its explosion and drop, drifting, and the solar-flare effect.
#include "objects/Prop.h"

#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/Ship.h"
#include "render/Light.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "shell/Message.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"

namespace {

Vector3 Translation(const Matrix44& m)
{
    // Elements 12 to 14 hold the x, y and z of the translation, the same layout that Prop::Update
    // writes.
    return Vector3(m.m[12], m.m[13], m.m[14]);
}

void PlayAt(SoundEffectInstance* sound, const Vector3& where)
{
    // Callers pass the result of GetSound directly, which is null when the type names no such
    // sound or the sounds have already gone back.
    if (!sound) return;
    sound->position = where;
    sound->Play();
}

}  // namespace

Prop::Prop(Model* model, ParticleManager* particleManager) : VisibleEntity(model), particles(particleManager)
{
    record.kind = ENTITY_KIND_PROP;
    collisionObject.SetType(COLLISION_TYPE_PROP);
}

Prop::~Prop()
{
    // Release normally ran first; a prop deleted without it must not leak its light.
    delete light;
    light = nullptr;
}

// Use this rather than a kept pointer: the manager can take an emitter back by itself, and then
// the handle yields null. GetEmitter makes the same lookup but is const and leaves the stale
// handle in the map.
ParticleEmitter* Prop::Live(int kind)
{
    auto found = emitters.find(kind);
    if (found == emitters.end()) return nullptr;
    ParticleEmitter* emitter = found->second.Get();
    if (!emitter) emitters.erase(found);
    return emitter;
}

ParticleEmitter* Prop::GetEmitter(int kind) const
{
    auto found = emitters.find(kind);
    return found == emitters.end() ? nullptr : found->second.Get();
}

SoundEffectInstance* Prop::GetSound(int kind) const
{
    auto found = sounds.find(kind);
    return found == sounds.end() ? nullptr : found->second;
}

void Prop::SetEmitter(int kind, ParticleEmitter* emitter)
{
    if (emitter) emitters[kind] = ParticleEmitterHandle(emitter);
}

void Prop::SetSound(int kind, SoundEffectInstance* instance)
{
    if (instance) sounds[kind] = instance;
}

void Prop::ListenToSolarFlares()
{
    Subscribe(MSG_SOLAR_FLARE_STRIKES);
    Subscribe(MSG_INACTIVATE_SOLAR_FLARE);
    flareListener = true;
}

void Prop::Notify(Message message)
{
    if (message.type == MSG_SOLAR_FLARE_STRIKES) {
        if (ParticleEmitter* flare = Live(PROP_EFFECT_SOLAR_FLARE)) {
            // The flare is placed once per strike. Update carries only the Constant effect along
            // with the prop.
            flare->attachment = matrix;
            flare->SetActive(true);
        }
    } else if (message.type == MSG_INACTIVATE_SOLAR_FLARE) {
        if (ParticleEmitter* flare = Live(PROP_EFFECT_SOLAR_FLARE)) flare->SetActive(false);
    }
}

void Prop::ReleaseSounds()
{
    for (auto& [kind, sound] : sounds)
        if (sound->owner) sound->owner->ReleaseSound(sound);
    // The instances now belong to the engine again. Clearing the map makes a second call harmless,
    // as when OnDeath has run before Release.
    sounds.clear();
}

// Each part resets what it frees, so calling this again, or deleting the prop afterwards, frees
// nothing twice.
void Prop::Release()
{
    if (flareListener) {
        Unsubscribe(MSG_SOLAR_FLARE_STRIKES);
        Unsubscribe(MSG_INACTIVATE_SOLAR_FLARE);
        flareListener = false;
    }
    delete light;
    light = nullptr;
    ReleaseSounds();
    // The emitters still held go back too; a handle whose emitter the manager has already
    // taken back releases nothing.
    if (particles)
        for (auto& [kind, handle] : emitters) particles->Release(handle);
    emitters.clear();
}

void Prop::InitFromSpawnRecord(EntityData& spawnRecord)
{
    VisibleEntity::InitFromSpawnRecord(spawnRecord);
    // -1 means the record gives no health, so the value from the type stays: with a type health of
    // 100, a record of 250 gives 250 and a record of -1 leaves 100.
    if (spawnRecord.health != -1.0f) health = spawnRecord.health;
    if (!spawnRecord.collidesWithProps) collisionObject.SetType(COLLISION_TYPE_PROP_NO_PROPS);
}

void Prop::WriteSpawnRecord()
{
    record.orientation = matrix;
    record.health = health;
}

bool Prop::Update(float dt)
{
    if (died) return false;
    // Death is strictly below 0 and is noticed here, not in TakeHit. A prop with health 10 that
    // takes 10 damage stands at 0 and lives; 1 more damage makes it -1, and the next update kills
    // it.
    if (isDamagable && health < 0.0f) {
        OnDeath();
        return false;
    }
    VisibleEntity::Update(dt);
    if (ParticleEmitter* constant = Live(PROP_EFFECT_CONSTANT)) constant->attachment = matrix;
    if (record.isMovable) {
        position = position + velocity * dt;
        // The position and the matrix translation must stay equal, since effects are placed by the
        // matrix and the explosion sound by the position.
        matrix.m[12] = position.x;
        matrix.m[13] = position.y;
        matrix.m[14] = position.z;
    } else {
        // Clearing the velocity stops pushes from adding up on a fixed prop over several updates.
        velocity = Vector3(0.0f, 0.0f, 0.0f);
    }
    return true;
}

void Prop::SetActive(bool active)
{
    SetEmittersActive(active);
}

void Prop::SetEmittersActive(bool on)
{
    if (ParticleEmitter* constant = Live(PROP_EFFECT_CONSTANT)) constant->SetActive(on);
}

void Prop::CollideWithProjectile(Projectile* projectile)
{
    const ProjectileData* data = projectile->GetData();
    TakeHit(projectile, data ? data->damage : 0);
}

void Prop::CollideWithShip(Ship* ship)
{
    // Hands the pair to the ship's CollideWithProp, so the bounce is worked out there whichever
    // side started it.
    Collide(ship);
}

void Prop::CollideWithProp(Prop* other)
{
    BounceAndSeparate(other);
}

void Prop::Collide(Entity* other)
{
    other->CollideWithProp(this);
}

void Prop::TakeHit(Entity* shot, int damage)
{
    // An indestructible prop keeps its health and sends no hit message, but the push, the effect
    // and the sound below still happen.
    if (isDamagable) {
        health -= static_cast<float>(damage);
        if (shot->GetCollisionObject()->GetType() == COLLISION_TYPE_PLAYER_SHOT)
            Subscriber::Send(Message(MSG_PLAYER_HIT_TARGET));
    }
    BounceSelf(shot);
    if (ParticleEmitter* hit = Live(PROP_EFFECT_HIT)) {
        hit->local = shot->GetMatrix();
        hit->SetActive(true);
    }
    PlayAt(GetSound(PROP_SOUND_HIT), Translation(shot->GetMatrix()));
}

void Prop::OnDeath()
{
    // Update tests this flag first, so a dead prop neither moves nor comes back here.
    died = true;
    Entity::OnDeath();
    if (ParticleEmitter* explosion = Live(PROP_EFFECT_EXPLOSION)) {
        explosion->attachment = matrix;
        explosion->SetActive(true);
        // It runs out on its own; the manager takes it back.
        emitters.erase(PROP_EFFECT_EXPLOSION);
    }
    PlayAt(GetSound(PROP_SOUND_EXPLOSION), position);
    // Looked up directly rather than through Live, because the manager's Release takes the handle
    // itself. Unlike the explosion, this effect is given back at once; Hit and SolarFlare emitters
    // stay held until Release.
    auto constant = emitters.find(PROP_EFFECT_CONSTANT);
    if (constant != emitters.end()) {
        if (particles) particles->Release(constant->second);
        emitters.erase(constant);
    }
    if (dropId != -1) Subscriber::Send(Message(MSG_ACTIVATE, dropId));
    ReleaseSounds();
}

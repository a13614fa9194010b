// Pick-ups: the pull toward the player, the collection and its messages.
#include "objects/PickUp.h"

#include "objects/Ship.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "shell/Message.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"

PickUp::PickUp(Model* model, ParticleManager* particleManager)
    : VisibleEntity(model), pickUpSphere(this), particles(particleManager)
{
    record.kind = ENTITY_KIND_PICK_UP;
}

PickUp::~PickUp() = default;

// Looks up the emitter of the kind for use in this frame. An entry whose handle no longer leads to
// an emitter is erased on the way, so later calls find nothing; GetEmitter does the same look-up
// but leaves the map as it is.
ParticleEmitter* PickUp::Live(int kind)
{
    auto found = emitters.find(kind);
    if (found == emitters.end()) return nullptr;
    ParticleEmitter* emitter = found->second.Get();
    if (!emitter) emitters.erase(found);
    return emitter;
}

ParticleEmitter* PickUp::GetEmitter(int kind) const
{
    auto found = emitters.find(kind);
    return found == emitters.end() ? nullptr : found->second.Get();
}

void PickUp::SetEmitter(int kind, ParticleEmitter* emitter)
{
    if (emitter) emitters[kind] = ParticleEmitterHandle(emitter);
}

void PickUp::Release()
{
    // The instance goes back to the engine that owns it instead of being deleted here. The pointer
    // is then cleared, so a second Release has no sound to hand back.
    if (pickUpSound && pickUpSound->owner) pickUpSound->owner->MarkForRelease(pickUpSound);
    pickUpSound = nullptr;
    // A pick-up that was never collected still holds its emitters.
    if (particles)
        for (auto& [kind, handle] : emitters) particles->Release(handle);
    emitters.clear();
}

bool PickUp::Update(float dt)
{
    modelInstance.SetWorld(matrix);
    if (delivered) return false;
    if (collected) {
        OnCollected();
        delivered = true;
        auto constant = emitters.find(PICK_UP_EFFECT_CONSTANT);
        if (constant != emitters.end()) {
            if (particles) particles->Release(constant->second);
            emitters.erase(constant);
        }
        if (ParticleEmitter* burst = Live(PICK_UP_EFFECT_PICK_UP)) {
            burst->attachment = matrix;
            burst->SetActive(true);
            // It plays out where the pick-up was; the manager takes it back.
            emitters.erase(PICK_UP_EFFECT_PICK_UP);
        }
        return false;
    }
    // One touch pays for one step: the flag is cleared here, so the drift stops as soon as Touch
    // no longer asks for it. With a pull speed of 20 and a dt of 0.05 the pick-up moves 1 unit
    // along the unit direction.
    if (pullPending) {
        position = Vector3(matrix.m[12], matrix.m[13], matrix.m[14]) + pullDirection * (dt * pullSpeed);
        matrix.m[12] = position.x;
        matrix.m[13] = position.y;
        matrix.m[14] = position.z;
        pullPending = false;
    }
    if (ParticleEmitter* constant = Live(PICK_UP_EFFECT_CONSTANT)) constant->local = matrix;
    return true;
}

void PickUp::SetActive(bool active)
{
    if (ParticleEmitter* constant = Live(PICK_UP_EFFECT_CONSTANT)) constant->SetActive(active);
}

void PickUp::CollideWithShip(Ship* ship)
{
    Collide(ship);
}

void PickUp::Collide(Entity* other)
{
    other->CollideWithPickUp(this);
}

void PickUp::Touch(Entity* by)
{
    if (collected) return;
    // The inner sphere is tested first. Reaching it only marks the pick-up; the messages wait for
    // the next Update, which calls OnCollected.
    if (pickUpSphere.CollidesWith(*by->GetCollisionObject())) {
        collected = true;
        if (pickUpSound) {
            pickUpSound->position = position;
            pickUpSound->Play();
            if (pickUpSound->owner) pickUpSound->owner->MarkForRelease(pickUpSound);
            pickUpSound = nullptr;
        }
        return;
    }
    // Outside the inner sphere the direction is taken afresh at each touch, so the drift follows a
    // moving player.
    const Vector4 at = by->GetPosition();
    pullDirection = Vector3(at.x - position.x, at.y - position.y, at.z - position.z).GetNormalized();
    pullPending = true;
}

void PickUp::OnCollected()
{
    Subscriber::Send(Message::WithFloat(MSG_PICK_UP_COLLECTED, type, value));
    // An id of -1 means there is none, and its message is then not sent.
    if (spawnId != -1) Subscriber::Send(Message::WithFloat(MSG_PICKED_UP, spawnId, value));
    if (deathEventId != -1) Subscriber::Send(Message::WithFloat(MSG_TRIGGER_EVENT, deathEventId, value));
}

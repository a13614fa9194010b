// A collectable floating in the level: health, ammunition, resources or shield energy.
// Within its pull radius it drifts toward the player; within its pick-up radius it is
// collected: at the next update it sends the messages that credit the player and complete
// "Pick up" objectives, plays out its pick-up effect and leaves the level.
#pragma once

#include <map>

#include "objects/PickUpData.h"
#include "objects/VisibleEntity.h"
#include "render/ParticleEmitterHandle.h"

class Model;
class ParticleEmitter;
class ParticleManager;
class SoundEffectInstance;

class PickUp : public VisibleEntity {
public:
    // The model belongs to the model cache; the emitters to the particle manager (null:
    // none to give back).
    PickUp(Model* model, ParticleManager* particles);
    ~PickUp() override;

    // Hands back the pick-up sound (heard to its end when playing) and the emitters held.
    void Release() override;
    // Moves the model; once collected sends the messages, lets the PickUp effect play
    // out and answers false; otherwise takes the drift step a touch asked for.
    bool Update(float dt) override;
    // The Constant effect follows the pick-up's activity.
    void SetActive(bool active) override;
    // other->CollideWithPickUp(this), whichever operation the pair arrives through.
    void CollideWithShip(Ship* ship) override;
    void Collide(Entity* other) override;
    // The player's sphere overlaps the pull sphere: collected when it also reaches the
    // pick-up sphere, else the pick-up drifts toward it at the next update.
    void Touch(Entity* by) override;

    // MSG_PICK_UP_COLLECTED (value: the type), MSG_PICKED_UP (the spawn id, when there is
    // one) and MSG_TRIGGER_EVENT (the event, when there is one), each with the amount as
    // its float datum.
    void OnCollected();

    void SetType(int pickUpType) { type = pickUpType; }
    int GetType() const { return type; }
    void SetValue(float amount) { value = amount; }
    float GetValue() const { return value; }
    void SetPullSpeed(float speed) { pullSpeed = speed; }
    float GetPullSpeed() const { return pullSpeed; }
    bool IsCollected() const { return collected; }
    bool IsPullPending() const { return pullPending; }
    const Vector3& GetPullDirection() const { return pullDirection; }
    CollisionObject* GetPickUpSphere() { return &pickUpSphere; }
    void SetPickUpSound(SoundEffectInstance* sound) { pickUpSound = sound; }
    SoundEffectInstance* GetPickUpSound() const { return pickUpSound; }
    void SetEmitter(int kind, ParticleEmitter* emitter);
    // The emitter of the kind while the pick-up still holds it and it is still its own.
    ParticleEmitter* GetEmitter(int kind) const;

private:
    ParticleEmitter* Live(int kind);

    int type = PICK_UP_UNSET;
    float value = 0.0f;
    bool collected = false;
    // The collection has been delivered: a pick-up brought back by an activation must not
    // credit the player twice.
    bool delivered = false;
    std::map<int, ParticleEmitterHandle> emitters;
    CollisionObject pickUpSphere;
    Vector3 pullDirection;
    float pullSpeed = 10.0f;
    bool pullPending = false;
    SoundEffectInstance* pickUpSound = nullptr;
    ParticleManager* particles;
};

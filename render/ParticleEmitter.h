// One running instance of an emitter description: counts down its start delay, ages,
// spins and emits particles into its description's batch, and runs one child emitter per
// child description. Emitters live in the particle manager's pool.
#pragma once

#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class ParticleEmitterDescription;
struct ParticleEmitterDescriptionPart;
struct Particle;

class ParticleEmitter {
public:
    explicit ParticleEmitter(bool kept = false);

    void Start(const ParticleEmitterDescription* description);
    // Takes the start values from the description, pre-warms and builds the children.
    void Restart();
    // One step; false when the emitter's life is over and it is to be given back.
    bool Update(float dt);
    void SetActive(bool active);
    void SetBatchFlag(bool updating);
    void ReleaseChildren();
    void RemoveChild(int index);

    // Back to the state of a new emitter with this kept flag, keeping the storage of the
    // children array so that taking an emitter from the pool allocates nothing.
    void Reset(bool kept);

    const ParticleEmitterDescription* description = nullptr;
    float startTimer = 0.0f;
    float age = 0.0f;
    float emissionCarry = 0.0f;
    bool active = true;
    bool revivable = false;
    bool kept = false;
    Matrix44 world;
    Matrix44 local;
    Matrix44 attachment;  // the owner's world matrix, or the parent's world for a child
    Vector3 spin;         // radians per second about the local axes
    GrowingArray<ParticleEmitter*> children;
    // Raised every time the pool takes the emitter back, so that a handle can tell that
    // the emitter it was given has since gone to someone else.
    unsigned generation = 0;

private:
    void RandomizeRotation();
    void CreateChildren();
    void Spin(float dt);
    void Emit(float dt);
    Vector3 SpawnPositionSphere() const;
    Vector3 SpawnPositionBox() const;
    void SpawnVelocity(Particle& particle, const ParticleEmitterDescriptionPart& part) const;
    void SpawnRotation(Particle& particle, const ParticleEmitterDescriptionPart& part) const;
};

// The game's one particle system: the emitter library, the pool of emitters that owners
// take and give back, the list of top-level emitters stepped every frame, and one particle
// batch per pair of particle texture and colour texture.
#pragma once

#include <map>
#include <string>

#include "render/ParticleBatch.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleEmitterDescription.h"
#include "render/ParticleEmitterHandle.h"
#include "shell/GrowingArray.h"
#include "shell/ObjectPool.h"

class Camera;
class EffectManager;
class TextureManager;

class ParticleManager {
public:
    static constexpr int EmitterLimit = 8192;
    static constexpr int BatchLimit = 128;

    // Textures and effects come from these managers; without them (unit tests) the
    // library loads no textures and batches draw nothing.
    explicit ParticleManager(TextureManager* textures = nullptr, EffectManager* effects = nullptr);
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Loads every emitter file the list file names into the library.
    void Load(const std::string& path);
    // The library entry of the id, or null when no file named it.
    ParticleEmitterDescription* FindDescription(int id);
    // The library entry of the id, inserted (inert: it emits nothing) when missing.
    ParticleEmitterDescription* GetDescription(int id);

    // A fresh emitter on the manager's list, not started; null when 8192 are live.
    ParticleEmitter* Acquire(bool kept);
    ParticleEmitter* Spawn(const ParticleEmitterDescription* description, bool kept);
    // Gives the emitter and all its children back to the pool.
    void Release(ParticleEmitter* emitter);
    // Gives the handle's emitter back only while it is still the handle's own; empties it.
    void Release(ParticleEmitterHandle& handle);

    // Steps the emitters, gives back the dead ones, then updates every batch.
    void Update(float dt);
    // Gives back every top-level emitter that is not kept; emitted particles stay.
    void ReleaseAllButKept();
    // Empties every batch of its particles (a level change).
    void ClearBatches();
    // Draws every batch that has particles, seen through the camera.
    void Render(const Camera& camera);

    ParticleBatch* GetBatch(const ParticleEmitterDescription* description);
    ParticleBatch* FindBatch(const ParticleEmitterDescription* description);
    // The particle texture of a description, requested as sRGB; null without a texture manager.
    Texture* LoadTexture(const std::string& path);

    std::map<int, ParticleEmitterDescription> library;
    GrowingArray<ParticleEmitter*> emitters;  // the top-level emitters, in the order taken
    ObjectPool<ParticleEmitter, EmitterLimit> emitterPool;
    ObjectPool<ParticleBatch, BatchLimit> batchPool;

private:
    TextureManager* textures;
    EffectManager* effects;
    bool reportedBatchLimit = false;
};

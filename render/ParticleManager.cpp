// The particle manager: library loading, the emitter pool and the batches.
#include "render/ParticleManager.h"

#include <cstdio>

#include "render/Camera.h"
#include "render/Effect.h"
#include "render/TextureManager.h"
#include "shell/XMLReader.h"

namespace {

// Child descriptions are made with new while loading; only the library entry that
// finally holds their pointers deletes them.
void DeleteChildren(ParticleEmitterDescription& description)
{
    // Depth first: a child's own children are freed before the child, because their pointers are
    // held only in its array.
    for (int i = 0; i < description.children.count; ++i) {
        DeleteChildren(*description.children.items[i]);
        delete description.children.items[i];
    }
    // The count goes to zero so that nothing later walks the freed pointers, for example when a
    // reloaded entry is cleared again.
    description.children.count = 0;
}

}  // namespace

ParticleManager::ParticleManager(TextureManager* textureManager, EffectManager* effectManager)
    : textures(textureManager), effects(effectManager)
{
    emitters.Init(512);
    emitterPool.Init(ParticleEmitter(false));
    batchPool.Init(ParticleBatch());
}

ParticleManager::~ParticleManager()
{
    // The map destroys the descriptions it holds by value, but their children are plain pointers
    // and have to be deleted by hand first.
    for (auto& entry : library) DeleteChildren(entry.second);
}

void ParticleManager::Load(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.GoToChild("Emitter")) {
        std::fprintf(stderr, "Particle emitter list %s: no \"Emitter\" element\n", path.c_str());
        return;
    }
    do {
        const std::string file = reader.GetString("path");
        if (file.empty()) {
            std::fprintf(stderr, "Particle emitter list %s: an \"Emitter\" element has no \"path\"\n",
                         path.c_str());
            // In a do-while loop, continue still evaluates the condition, so the reader moves on
            // to the next "Emitter" element and the loop cannot stick on this one.
            continue;
        }
        // Each file is read into a local description, so one that fails halfway leaves the library
        // untouched; the children it had already made are deleted below.
        ParticleEmitterDescription local;
        if (!local.LoadFile(file, this)) {
            DeleteChildren(local);
            continue;
        }
        // The id comes from the loaded file, so the entry can be looked up only now. It is either
        // newly inserted or the one an earlier file filled. Copying the local over it passes on
        // the child pointers, and from then on the entry alone is responsible for deleting them.
        ParticleEmitterDescription* entry = GetDescription(local.id);
        // A later file of the same name replaces the earlier one, children included.
        DeleteChildren(*entry);
        *entry = local;
    } while (reader.GoToNextSameName());
}

ParticleEmitterDescription* ParticleManager::FindDescription(int id)
{
    const auto it = library.find(id);
    return it == library.end() ? nullptr : &it->second;
}

// The pointer stays valid while further ids are inserted, since std::map never moves its elements.
// A description can therefore be referred to before its file is read, and is filled in place
// later.
ParticleEmitterDescription* ParticleManager::GetDescription(int id)
{
    return &library[id];
}

Texture* ParticleManager::LoadTexture(const std::string& path)
{
    if (textures == nullptr) return nullptr;
    Texture* texture = textures->Get(path, true);
    if (texture == nullptr) std::fprintf(stderr, "Particle texture %s cannot be loaded\n", path.c_str());
    return texture;
}

// Null is returned before the list is touched, so the list never receives a null entry. Reset runs
// on each emitter taken, since a pooled one may have served another owner.
ParticleEmitter* ParticleManager::Acquire(bool kept)
{
    ParticleEmitter* emitter = emitterPool.Acquire();
    if (emitter == nullptr) return nullptr;
    emitter->Reset(kept);
    emitters.Add(emitter);
    return emitter;
}

ParticleEmitter* ParticleManager::Spawn(const ParticleEmitterDescription* description, bool kept)
{
    ParticleEmitter* emitter = Acquire(kept);
    if (emitter != nullptr) emitter->Start(description);
    return emitter;
}

// Takes the emitter as it is, without a generation check, so the caller must still own it; owners
// that may be late go through the handle overload.
void ParticleManager::Release(ParticleEmitter* emitter)
{
    if (emitter == nullptr) return;
    emitter->ReleaseChildren();
    emitters.RemoveCyclic(emitter);
    // Raised before the emitter returns to the pool, so older handles stop matching. A handle made
    // at generation 4 compares against 5 from here on and answers null, even when the same emitter
    // is handed out again.
    ++emitter->generation;
    emitterPool.Release(emitter);
}

// When the emitter was already taken back, Get answers null and only the handle is emptied; the
// emitter's new owner is not disturbed.
void ParticleManager::Release(ParticleEmitterHandle& handle)
{
    if (ParticleEmitter* emitter = handle.Get()) Release(emitter);
    handle.Reset();
}

void ParticleManager::Update(float dt)
{
    // Walks from the end because Release takes entries out of this same list during the loop.
    for (int i = emitters.count - 1; i >= 0; --i) {
        ParticleEmitter* emitter = emitters.items[i];
        if (!emitter->Update(dt)) Release(emitter);
    }
    // Batches are stepped from their own list, so particles live on after the emitter that made
    // them has been given back.
    for (int i = 0; i < batchPool.live.count; ++i) batchPool.live.items[i]->Update(dt);
}

void ParticleManager::ReleaseAllButKept()
{
    for (int i = emitters.count - 1; i >= 0; --i) {
        ParticleEmitter* emitter = emitters.items[i];
        if (emitter->kept) continue;
        Release(emitter);
    }
}

void ParticleManager::ClearBatches()
{
    for (int i = 0; i < batchPool.live.count; ++i) batchPool.live.items[i]->Clear();
}

// More than a lookup: a match may also be enlarged. Two null textures count as a pair too, so
// descriptions without textures share one batch.
ParticleBatch* ParticleManager::FindBatch(const ParticleEmitterDescription* d)
{
    for (int i = 0; i < batchPool.live.count; ++i) {
        ParticleBatch* batch = batchPool.live.items[i];
        if (batch->texture != d->texture || batch->colourTexture != d->colourTexture) continue;
        // Room is added only when a description asks for more than the batch's step. With step 100
        // and capacity 100, a description of 300 passes 400 to Init; one of 80 finds the batch as
        // it is.
        if (batch->step < d->maxParticles) {
            batch->step = d->maxParticles;
            // The sum is made in 64 bits, so it cannot overflow an int before it is limited to
            // MostParticles.
            const long long grown = static_cast<long long>(batch->capacity) + d->maxParticles;
            batch->Init(grown > ParticleBatch::MostParticles ? ParticleBatch::MostParticles
                                                             : static_cast<int>(grown));
        }
        return batch;
    }
    return nullptr;
}

ParticleBatch* ParticleManager::GetBatch(const ParticleEmitterDescription* d)
{
    if (ParticleBatch* batch = FindBatch(d)) return batch;
    ParticleBatch* batch = batchPool.Acquire();
    if (batch == nullptr) {
        // Emitters without a batch emit nothing; say so once rather than per file.
        if (!reportedBatchLimit) {
            std::fprintf(stderr, "Particle emitters use more than %d texture pairs; the rest are not drawn\n",
                         BatchLimit);
            reportedBatchLimit = true;
        }
        return nullptr;
    }
    batch->Clear();
    batch->effects = effects;
    // These two pointers are the key FindBatch compares; with them set, the next description with
    // the same pair finds this batch and takes no second pool slot.
    batch->texture = d->texture;
    batch->colourTexture = d->colourTexture;
    batch->Init(d->maxParticles);
    return batch;
}

void ParticleManager::Render(const Camera& camera)
{
    // Every batch draws with the one particle effect: the camera is set on it once.
    for (int i = 0; i < batchPool.live.count; ++i) {
        Effect* effect = batchPool.live.items[i]->effect;
        // The loop skips batches without an effect and stops at the first that has one. If none
        // has, no camera is set.
        if (effect == nullptr) continue;
        effect->SetCamera(camera.world);
        effect->GetProjectionVariable().SetMatrix(camera.projection.m);
        break;
    }
    for (int i = batchPool.live.count - 1; i >= 0; --i) batchPool.live.items[i]->Render();
}

// Descriptions built in code for the particle tests, bound to a manager without textures.
#pragma once

#include "render/ParticleManager.h"

// A distinct texture identity for batch grouping: batches compare texture pointers and the
// CPU side never reads through them.
inline Texture* FakeTexture(int n)
{
    alignas(16) static unsigned char identities[256 * 16];
    return reinterpret_cast<Texture*>(&identities[n * 16]);
}

// One particle type living `life` seconds, emitted at `rate` per second from the origin.
inline void MakeDescription(ParticleEmitterDescription& d, ParticleManager& manager, float rate, float life,
                            float lifeTime = -1.0f)
{
    d.library = &manager;
    d.lifeTime = lifeTime;
    d.emissionRate = rate;
    d.particles.count = 0;
    ParticleEmitterDescriptionPart part;
    part.minLife = part.maxLife = life;
    d.particles.Add(part);
    d.maxParticles = static_cast<int>(life * rate) > 0 ? static_cast<int>(life * rate) : 10;
    d.batch = manager.GetBatch(&d);
}

// Handles compare the emitter's release count with the one they were made at.
#include "render/ParticleEmitterHandle.h"

#include "render/ParticleEmitter.h"

ParticleEmitterHandle::ParticleEmitterHandle(ParticleEmitter* e)
    : emitter(e), generation(e != nullptr ? e->generation : 0)
{
}

ParticleEmitter* ParticleEmitterHandle::Get() const
{
    if (emitter == nullptr || emitter->generation != generation) return nullptr;
    return emitter;
}

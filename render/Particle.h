// One live particle as its batch keeps it. The first eight floats (position to rotation)
// are its vertex at emission; from then on the batch's vertex array holds the live values
// and the particle keeps what moves them.
#pragma once

#include "shell/Vector2.h"
#include "shell/Vector3.h"

struct ParticleEmitterDescriptionPart;

struct Particle {
    Vector3 position;
    Vector2 size;
    float alpha = 0.0f;
    float colourPosition = 0.0f;
    float rotation = 0.0f;
    Vector3 velocity;
    Vector3 orbitSpeed;
    Vector3 orbitCentre;
    float life = 0.0f;
    const ParticleEmitterDescriptionPart* part = nullptr;
};

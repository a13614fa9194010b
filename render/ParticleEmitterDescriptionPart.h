// One particle type of an emitter description: the ranges a new particle is drawn from
// and the per-second changes applied to it while it lives. Held by value in its
// description; live particles point at it, so it never moves once loading is over.
#pragma once

#include "shell/Vector2.h"
#include "shell/Vector3.h"

struct ParticleEmitterDescriptionPart {
    float minLife = -1.0f;
    float maxLife = -1.0f;
    Vector2 minStartSize = Vector2(1.0f, 1.0f);
    Vector2 maxStartSize = Vector2(1.0f, 1.0f);
    Vector2 sizeDelta;
    float minStartAlpha = 1.0f;
    float maxStartAlpha = 1.0f;
    float alphaDelta = 0.0f;
    Vector3 minVelocity;
    Vector3 maxVelocity;
    Vector3 velocityDelta;
    Vector3 minVelocityRotation;  // radians
    Vector3 maxVelocityRotation;  // radians
    float colourDelta = 0.0f;
    float minColourStart = 0.0f;
    float maxColourStart = 0.0f;
    bool orbits = false;
    Vector3 minRotationAroundEmitter;  // radians per second
    Vector3 maxRotationAroundEmitter;  // radians per second
    float minRotation = 0.0f;          // sprite rotation, radians
    float maxRotation = 0.0f;
    float rotationDelta = 0.0f;  // radians per second
};

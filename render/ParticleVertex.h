// The 32-byte vertex of one particle, drawn as a point and expanded to a sprite on the GPU.
#pragma once

#include "shell/Vector2.h"
#include "shell/Vector3.h"

struct ParticleVertex {
    Vector3 position;             // POSITION
    Vector2 size;                 // SIZE
    float alpha = 0.0f;           // ALPHA
    float colourPosition = 0.0f;  // COL_POS
    float rotation = 0.0f;        // ROTATION
};

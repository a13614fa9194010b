// One point of a ribbon trail as the GPU reads it (104 bytes): its own values and those
// of the point it joins, so that the geometry shader can build the segment between them.
#pragma once

#include "shell/Vector3.h"

struct StreakVertex {
    Vector3 position;                                     // POSITION
    Vector3 nextPosition = Vector3(-1.0f, -1.0f, -1.0f);  // NEXTPOSITION
    Vector3 normal;                                       // NORMAL
    Vector3 nextNormal;                                   // NEXTNORMAL
    Vector3 up;                                           // UP
    Vector3 nextUp;                                       // NEXTUP
    float width = 0.0f;                                   // WIDTH
    float nextWidth = 0.0f;                               // NEXTWIDTH
    float time = 0.0f;                                    // TIME
    float alpha = 0.0f;                                   // ALPHA
    float nextAlpha = 0.0f;                               // NEXTALPHA
    Vector3 colour;                                       // COLOR
};

// The per-instance record of an instanced draw and the layout of the GPU instance buffer
// (input slot 1): the world matrix, up to four point-light upload indexes and their count.
// Records follow each other without gaps, 84 bytes each.
#pragma once

#include <cstdint>

struct InstanceData {
    float world[16];                // WORLD 0 to 3, row 0 first
    uint32_t pointLightIndexes[4];  // POINT_LIGHT_INDEXES; entries beyond the count are 0
    uint32_t nrOfPointLights;       // NR_OF_POINT_LIGHTS, 0 to 4
};

static_assert(sizeof(InstanceData) == 84, "the instance buffer stride is 84 bytes");

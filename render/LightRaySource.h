// Where the light rays of a scene come from: a world position (the sun) and the bright
// sky drawn behind the occluders that the rays stream past. Filled by the level builder.
#pragma once

#include "shell/Vector3.h"

class Texture;

struct LightRaySource {
    Vector3 position;
    Texture* cubeMap = nullptr;  // owned by the texture manager
};

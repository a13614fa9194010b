// A level's sky: its cube-map texture and the skybox effect with the effect's "SkyMap"
// variable, set up by the level builder. The scene moves it with the camera.
#pragma once

#include "platform/gpu/FxEffect.h"
#include "shell/Matrix44.h"

class Effect;
class Texture;

class Skybox {
public:
    Skybox() = default;
    // The effect and the cube map belong to their managers and are not released here.
    ~Skybox() = default;

    Effect* effect = nullptr;        // "Assets\Graphics\Shaders\Skybox.fx"
    Texture* cubeMap = nullptr;      // requested as sRGB
    gpu::FxVariable skyMapVariable;  // "SkyMap" of the effect; invalid until set
    Matrix44 world;                  // its position row follows the camera
};

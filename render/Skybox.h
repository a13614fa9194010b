// A level's sky: its cube-map texture and the skybox effect with the effect's "SkyMap"
// variable, set up by the level builder. The scene moves it with the camera.
#pragma once

#include "shell/Matrix44.h"

class Effect;
class EffectShaderResourceVariable;
class Texture;

class Skybox {
public:
    Skybox() = default;
    // The effect and the cube map belong to their managers and are not released here.
    ~Skybox() = default;

    Effect* effect = nullptr;                            // "Assets\Graphics\Shaders\Skybox.fx"
    Texture* cubeMap = nullptr;                          // requested as sRGB
    EffectShaderResourceVariable* skyMapVariable = nullptr;  // "SkyMap" of the effect
    Matrix44 world;                                      // its position row follows the camera
};

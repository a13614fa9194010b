// One placement of a model in the world, embedded in every visible entity: its world
// matrix, the techniques of the four passes and the four point lights that light it most
// (slot 3 the strongest). The model tree is not owned.
#pragma once

#include <string>

#include "render/PointLightSlot.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class Light;
class Model;
class RenderQueue;

class ModelInstance {
public:
    static constexpr const char* kMotionBlurSuffix = "_MB";
    static constexpr const char* kCreateShadowSuffix = "_CreateShadow";
    static constexpr const char* kDrawShadowSuffix = "_DrawShadowMB";

    explicit ModelInstance(Model* model);

    // Queues the model for the pass with that pass's technique (the shadow technique goes
    // along for the shadow pass); passes other than 0 to 3 use the effects' own techniques.
    void Render(RenderQueue& queue, int pass);
    // World = the matrix; position = its position row.
    void SetWorld(const Matrix44& matrix);
    // Technique ids of passes 0 to 3: the base name alone and with the three suffixes.
    void SetTechnique(const std::string& baseName);
    // Offers a point light: its influence (a - (d - r)) / a in [0, 1] from its intensity a,
    // range r and distance d decides whether it takes one of the four slots.
    void AddPointLight(Light* light);
    // Empties the four slots (the scene does so after every pass but the shadow pass).
    void ClearPointLights();

    Model* model;
    Matrix44 world;
    Vector3 position;
    int techniqueIds[4] = {-1, -1, -1, -1};  // -1: the effect's own technique of the pass
    PointLightSlot pointLights[4];
};

// Everything the frame renderer draws in one frame: a camera, at most one directional
// light, the point lights (the first 750 by id reach the shaders), the model instances,
// the skyboxes, the ribbon trails and the particle manager. The scene owns only its
// skybox list; the rest belongs to the level, the entities and the projectile pool.
// Its operations are virtual so that a cutscene can replace them.
#pragma once

#include <cstdint>
#include <map>

#include "platform/gpu/Device.h"
#include "shell/GrowingArray.h"
#include "shell/Vector2.h"
#include "shell/Vector4.h"

class Camera;
class EffectManager;
class Light;
class ModelInstance;
class ParticleManager;
class RenderQueue;
class Skybox;
class StreakTrail;
struct CameraConstants;
struct LightRaySource;

class Scene {
public:
    static constexpr int kMaxPointLights = 750;
    static constexpr const char* kPointLightEffect =
        "Assets\\Graphics\\Shaders\\VertexTypePosNormUVTanBiNorm.fx";

    // Render passes: the technique suffix each selects in the model effects.
    static constexpr int kPassPlain = 0;           // "Render"
    static constexpr int kPassVelocity = 1;        // "Render_MB"
    static constexpr int kPassShadow = 2;          // "Render_CreateShadow"
    static constexpr int kPassShadowVelocity = 3;  // "Render_DrawShadowMB"

    // Effects and the render queue are the engine's; tests hand in their own. The new
    // camera block becomes the render queue's current one.
    Scene();
    Scene(EffectManager* effects, RenderQueue* queue);
    // A copy refers to the same camera, lights, instances, trails, skyboxes and camera
    // block and gets copies of the lists and the map; the skyboxes stay the original's
    // to delete.
    Scene(const Scene& other);
    Scene& operator=(const Scene& other);
    virtual ~Scene();

    virtual void Update(float dt);
    virtual void Render(const Camera* view, int32_t pass);
    virtual void RenderEffects(const Camera* view, int32_t pass);
    virtual void RenderOverlay();

    void RenderLitModels(const Camera* view, int32_t pass);
    void RenderQueued(const Camera* view, int32_t pass);
    void UploadPointLights();

    // Takes the light's id out of the map; the light is not deleted.
    void RemovePointLight(Light* light);
    // The camera's previous world becomes its world; the block keeps its projection and view.
    void UpdateCameraConstants(Camera* camera);
    void SetLightRadiusUV(const Vector2& radius);
    void BindShadowMap(gpu::TextureHandle shadowMap);
    void UnbindShadowMap();
    void DeleteSkyboxes();

    EffectManager* GetEffectManager() const { return effects; }
    RenderQueue* GetRenderQueue() const { return queue; }

    LightRaySource* lightRaySource = nullptr;
    Camera* camera = nullptr;
    Light* directionalLight = nullptr;
    GrowingArray<ModelInstance*> modelInstances;
    ParticleManager* particleManager = nullptr;
    Skybox* skybox = nullptr;
    GrowingArray<Skybox*> skyboxes;  // owned
    GrowingArray<StreakTrail*> streakTrails;
    CameraConstants* cameraConstants = nullptr;
    std::map<int32_t, Light*> pointLights;
    Vector4 positionsAndRanges[kMaxPointLights];
    Vector4 colours[kMaxPointLights];

private:
    void RenderTrailsAndParticles(const Camera* view);

    EffectManager* effects = nullptr;
    RenderQueue* queue = nullptr;
    bool ownsSkyboxes = true;
};

// Volumetric light rays: the scene as an occluder image with the light source's bright sky
// behind it, masked to where nothing was drawn, marched towards the light's place on the
// screen and added onto the scene. Also draws the scene's own sky behind the scene.
#pragma once

#include <memory>

#include "render/RenderTarget.h"

class Camera;
class Effect;
class FullscreenQuad;
class Skybox;
struct LightRaySource;

class LightRayStage {
public:
    static constexpr float kExposure = 0.2f;
    static constexpr float kDecay = 0.92f;
    static constexpr float kDensity = 0.4f;

    LightRayStage() = default;

    void Init(int width, int height, FullscreenQuad* quad, Effect* computeEffect);
    // A scene without a light-ray source still gets its sky; only the rays need one.
    void Prepare(const LightRaySource* source, const Skybox* skybox, const Camera& camera,
                 RenderTarget& sceneTarget);
    void Render(gpu::TargetView depth, const LightRaySource* source, const Camera& camera,
                RenderTarget& sceneTarget);

    const RenderTarget* GetOccluders() const { return occluders.get(); }
    const RenderTarget* GetMask() const { return mask.get(); }
    const RenderTarget* GetRays() const { return rays.get(); }

    const float exposure = kExposure;
    const float decay = kDecay;
    const float density = kDensity;

private:
    int width = 0;
    int height = 0;
    std::unique_ptr<RenderTarget> occluders;
    std::unique_ptr<RenderTarget> mask;
    std::unique_ptr<RenderTarget> rays;
    FullscreenQuad* quad = nullptr;
    Effect* computeEffect = nullptr;  // kept, never run
};

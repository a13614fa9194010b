// The directional light's shadow map and the light camera it is drawn from: an
// orthographic box 750 units wide and 900 deep, centred 50 units ahead of the game camera
// and looking along the light's base direction.
#pragma once

#include "platform/gpu/Device.h"
#include "render/Camera.h"
#include "shell/Vector2.h"

class FullscreenQuad;
class Scene;

class ShadowMapStage {
public:
    ShadowMapStage() = default;
    ~ShadowMapStage();
    ShadowMapStage(const ShadowMapStage&) = delete;
    ShadowMapStage& operator=(const ShadowMapStage&) = delete;

    // The depth texture and its views at the frame size, the light camera's first
    // projection and the light size. A failed creation skips the rest, unreported.
    void Init(int width, int height, FullscreenQuad* quad);
    // Aims the light camera for the next frame's shadow pass.
    void Update(const Camera& viewCamera, const Scene& scene);

    gpu::TargetView GetDepthView() const { return depthView; }
    gpu::TextureHandle GetShaderResourceView() const { return shaderResourceView; }
    Camera& GetLightCamera() { return lightCamera; }
    const Vector2& GetLightRadius() const { return lightRadius; }

private:
    void Release();

    int width = 0;
    int height = 0;
    // One 32-bit float depth texture serves as both views: the layer below has no
    // separate typeless storage.
    gpu::TextureHandle texture;
    gpu::TargetView depthView;
    gpu::TextureHandle shaderResourceView;
    Camera lightCamera;
    Vector2 lightRadius{0.0f, 0.0f};
    Vector2 lightSize{0.0f, 0.0f};
    gpu::Device* device = nullptr;
};

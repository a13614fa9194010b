// Turns the engine's current scene into one finished frame, always in this order: clear,
// shadow pass from the directional light, the scene with velocities into the
// high-dynamic-range target, the sky and light rays, eye adaptation and tone map, bloom,
// the effects again, the final tone map, motion blur (or motion and radial blur), and the
// sprite and text overlay on top. Owned by the engine, which resizes it with the back buffer.
#pragma once

#include <memory>

#include "platform/gpu/Device.h"
#include "render/BloomStage.h"
#include "render/Effect.h"
#include "render/FullscreenQuad.h"
#include "render/LightRayStage.h"
#include "render/LuminanceStage.h"
#include "render/MotionBlurStage.h"
#include "render/RenderTarget.h"
#include "render/ShadowMapStage.h"

class Scene;

class FrameRenderer {
public:
    static constexpr const char* kComputeEffectPath = "Assets\\Graphics\\Shaders\\Compute_Shader.fx";

    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Rebuilds every target and stage at the new size (a side below one pixel counts as
    // one); the eye adaptation starts again from zero.
    void Resize(int width, int height);
    // One frame into the output views. Without a scene or before the first resize only
    // the output is cleared.
    void Render(gpu::TargetView output, gpu::TargetView outputDepth);
    // Clears what the frame does not draw over whole: the scene and velocity targets to
    // 0, the shadow map and the output depth to 1 with stencil 0.
    void ClearTargets();

    void SetScene(Scene* newScene) { scene = newScene; }
    Scene* GetScene() const { return scene; }

    int Width() const { return width; }
    int Height() const { return height; }
    RenderTarget* GetSceneTarget() const { return sceneTarget.get(); }
    RenderTarget* GetBloomSource() const { return bloomSource.get(); }
    RenderTarget* GetToneMappedTarget() const { return toneMapped.get(); }
    RenderTarget* GetBlurredTarget() const { return blurred.get(); }
    FullscreenQuad& GetQuad() { return quad; }
    Effect* GetComputeEffect() const { return computeEffect.get(); }
    BloomStage& GetBloomStage() { return bloom; }
    LuminanceStage& GetLuminanceStage() { return luminance; }
    MotionBlurStage& GetMotionBlurStage() { return motionBlur; }
    ShadowMapStage& GetShadowMapStage() { return shadowMap; }
    LightRayStage& GetLightRayStage() { return lightRays; }

    // Written by the player's flight code every frame; anything but exactly 0 makes the
    // last step a radial blur.
    float radialBlurStrength = 0.0f;

    // Called around the named steps of a frame (the benchmark times each step); the
    // effects step runs twice in a frame with a camera.
    enum class Step {
        Shadow,
        Scene,
        SkyAndOccluders,
        Effects,
        Adaptation,
        Bloom,
        LightRays,
        FinalToneMap,
        MotionBlur,
        Overlay
    };
    static constexpr int kStepCount = 10;
    using StepHook = void (*)(Step step, bool begin, void* context);
    void SetStepHook(StepHook hook, void* context)
    {
        stepHook = hook;
        stepContext = context;
    }

private:
    void Mark(Step step, bool begin)
    {
        if (stepHook) stepHook(step, begin, stepContext);
    }

    Scene* scene = nullptr;
    int width = 0;
    int height = 0;
    std::unique_ptr<RenderTarget> sceneTarget;
    std::unique_ptr<RenderTarget> bloomSource;
    std::unique_ptr<RenderTarget> toneMapped;
    std::unique_ptr<RenderTarget> blurred;
    gpu::TargetView output;
    gpu::TargetView outputDepth;
    FullscreenQuad quad;
    std::unique_ptr<Effect> computeEffect;
    BloomStage bloom;
    LuminanceStage luminance;
    MotionBlurStage motionBlur;
    ShadowMapStage shadowMap;
    LightRayStage lightRays;
    StepHook stepHook = nullptr;
    void* stepContext = nullptr;
};

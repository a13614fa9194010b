// The frame's fixed order of passes.
#include "render/FrameRenderer.h"

#include <algorithm>

#include "render/Scene.h"

// Owns the intermediate targets and post-processing stages and runs them in sequence on the
// current scene. Resize builds everything that depends on the frame size and has to come before
// the first full Render. Within a frame the image travels from the scene target through the
// tone-mapped target to the output, with a detour over the blurred target when a radial blur is
// wanted. The output views are stored in members at the start of Render, and ClearTargets reads
// the depth view from there.
void FrameRenderer::Resize(int w, int h)
{
    width = std::max(1, w);
    height = std::max(1, h);
    gpu::Device* device = gpu::GetDevice();
    // A floating-point format keeps brightness above 1 until the tone mapping; the 8-bit bloom
    // source below can only hold 0 to 1.
    sceneTarget =
        std::make_unique<RenderTarget>(device, width, height, gpu::Format::R16G16B16A16_FLOAT, true);
    bloomSource =
        std::make_unique<RenderTarget>(device, width, height, gpu::Format::R8G8B8A8_UNORM_SRGB, false);
    toneMapped =
        std::make_unique<RenderTarget>(device, width, height, gpu::Format::R16G16B16A16_FLOAT, false);
    blurred = std::make_unique<RenderTarget>(device, width, height, gpu::Format::R16G16B16A16_FLOAT, false);
    quad.Init(width, height);
    // Loaded at every resize as the stages expect, though no pass ever runs it.
    computeEffect = std::make_unique<Effect>();
    computeEffect->Load(kComputeEffectPath);
    // The previous compute effect was destroyed when the new one was assigned, so the three stages
    // that take it are given the new pointer here, along with the quad initialised above.
    lightRays.Init(width, height, &quad, computeEffect.get());
    luminance.Init(width, height, &quad, computeEffect.get());
    bloom.Init(width, height, &quad, computeEffect.get());
    motionBlur.Init(width, height, &quad);
    shadowMap.Init(width, height, &quad);
}

// Needs the targets that Resize makes; Render checks for sceneTarget before it calls this.
void FrameRenderer::ClearTargets()
{
    gpu::Device* device = gpu::GetDevice();
    if (!device) return;
    // The bloom source, the tone-mapped and blurred targets and the output are drawn
    // over whole before anything reads them, so clearing them would only cost time.
    const float zero[4] = {0, 0, 0, 0};
    device->ClearColour(sceneTarget->renderTargetView, zero);
    device->ClearColour(motionBlur.GetVelocityTarget()->renderTargetView, zero);
    device->ClearDepthStencil(shadowMap.GetDepthView(), true, 1.0f, true, 0);
    device->ClearDepthStencil(outputDepth, true, 1.0f, true, 0);
}

void FrameRenderer::Render(gpu::TargetView outputView, gpu::TargetView outputDepthView)
{
    gpu::Device* device = gpu::GetDevice();
    if (!device) return;
    // Stored before anything else because ClearTargets, and the early exit below, clear through
    // these members.
    output = outputView;
    outputDepth = outputDepthView;
    if (!scene || !sceneTarget) {
        const float zero[4] = {0, 0, 0, 0};
        device->ClearColour(output, zero);
        device->ClearDepthStencil(outputDepth, true, 1.0f, true, 0);
        return;
    }
    ClearTargets();
    Camera* camera = scene->camera;
    // The 3D passes cover the whole frame (the shadow map has the frame's size too),
    // whatever viewport the last frame's overlay left.
    gpu::Viewport full;
    full.width = static_cast<float>(width);
    full.height = static_cast<float>(height);
    device->SetViewport(full);

    // The early returns lie above the first Mark, so a hook sees each begin matched by an end. A
    // frame without a camera sends no marks for the sky, adaptation, bloom and light ray steps.
    Mark(Step::Shadow, true);
    // Depth only: with no colour target bound, the pass leaves nothing but the distances seen from
    // the light.
    device->SetRenderTargets(nullptr, 0, shadowMap.GetDepthView());
    if (camera && scene->directionalLight) {
        scene->Render(&shadowMap.GetLightCamera(), Scene::kPassShadow);
        shadowMap.Update(*camera, *scene);
    }
    Mark(Step::Shadow, false);

    Mark(Step::Scene, true);
    // Slot 0 takes the colour and slot 1 the velocity, both filled by the same draw calls; the
    // motion blur step works from the velocities later.
    const gpu::TargetView sceneViews[2] = {sceneTarget->renderTargetView,
                                           motionBlur.GetVelocityTarget()->renderTargetView};
    device->SetRenderTargets(sceneViews, 2, outputDepth);
    quad.Variable("VelocityTexture").SetResource(motionBlur.GetVelocityTarget()->shaderResourceView);
    scene->SetLightRadiusUV(shadowMap.GetLightRadius());
    if (!scene->directionalLight) {
        scene->Render(camera, Scene::kPassVelocity);
    } else {
        scene->BindShadowMap(shadowMap.GetShaderResourceView());
        scene->Render(camera, Scene::kPassShadowVelocity);
        // Released straight after the pass, since the next frame draws depth into this map again
        // and it must not still be bound as a shader input then.
        scene->UnbindShadowMap();
    }
    Mark(Step::Scene, false);

    if (camera) {
        Mark(Step::SkyAndOccluders, true);
        lightRays.Prepare(scene->lightRaySource, scene->skybox, *camera, *sceneTarget);
        Mark(Step::SkyAndOccluders, false);
        Mark(Step::Effects, true);
        // Bound anew with the colour target alone, so the effects are tested against the scene's
        // depth but leave the velocities untouched.
        device->SetRenderTargets(&sceneTarget->renderTargetView, 1, outputDepth);
        scene->RenderEffects(camera, Scene::kPassShadowVelocity);
        Mark(Step::Effects, false);
        Mark(Step::Adaptation, true);
        luminance.ToneMap(bloomSource->renderTargetView, *sceneTarget, true);
        Mark(Step::Adaptation, false);
        Mark(Step::Bloom, true);
        bloom.Render(sceneTarget->renderTargetView, *bloomSource);
        Mark(Step::Bloom, false);
        Mark(Step::LightRays, true);
        lightRays.Render(outputDepth, scene->lightRaySource, *camera, *sceneTarget);
        Mark(Step::LightRays, false);
    }

    // Without a camera this is the only time the effects are drawn; with one, it follows the bloom
    // and light ray steps.
    Mark(Step::Effects, true);
    device->SetRenderTargets(&sceneTarget->renderTargetView, 1, outputDepth);
    scene->RenderEffects(camera, Scene::kPassShadowVelocity);
    Mark(Step::Effects, false);

    Mark(Step::FinalToneMap, true);
    device->SetRenderTargets(&sceneTarget->renderTargetView, 1, gpu::TargetView{});
    device->SetRenderTargets(&output, 1, gpu::TargetView{});
    scene->UpdateCameraConstants(camera);
    luminance.ToneMap(toneMapped->renderTargetView, *sceneTarget, false);
    Mark(Step::FinalToneMap, false);
    Mark(Step::MotionBlur, true);
    if (radialBlurStrength == 0.0f) {
        motionBlur.TrueMotionBlur(output, *toneMapped);
    } else {
        // The radial pass reads its source while it writes the output, so the motion blur has to
        // land in a target of its own first.
        motionBlur.TrueMotionBlur(blurred->renderTargetView, *toneMapped);
        motionBlur.RadialBlur(radialBlurStrength, output, *blurred);
    }
    Mark(Step::MotionBlur, false);

    Mark(Step::Overlay, true);
    // The post stages leave no target bound; the overlay goes straight onto the output.
    device->SetRenderTargets(&output, 1, gpu::TargetView{});
    // Set again so that the overlay does not depend on the viewport the post stages leave behind.
    device->SetViewport(full);
    scene->RenderOverlay();
    Mark(Step::Overlay, false);
}

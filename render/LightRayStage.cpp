// Light-ray passes and the sky behind the scene.
#include "render/LightRayStage.h"

#include "render/Camera.h"
#include "render/FullscreenQuad.h"
#include "render/LightRaySource.h"

// Draws the sky and adds light rays in two steps. Prepare takes the occluder image from the scene
// and then draws the skies; Render turns that image into a mask, the mask into rays, and adds the
// rays to the scene. Init must come first, as both steps return early without the quad and the
// targets. Prepare must come before Render, which reads the occluders and relies on the cleared
// mask.
void LightRayStage::Init(int w, int h, FullscreenQuad* q, Effect* compute)
{
    width = w;
    height = h;
    quad = q;
    computeEffect = compute;
    gpu::Device* device = gpu::GetDevice();
    occluders = std::make_unique<RenderTarget>(device, w, h, gpu::Format::R8G8B8A8_UNORM_SRGB, false);
    mask = std::make_unique<RenderTarget>(device, w, h, gpu::Format::R8G8B8A8_UNORM_SRGB, false);
    rays = std::make_unique<RenderTarget>(device, w, h, gpu::Format::R8G8B8A8_UNORM_SRGB, false);
}

void LightRayStage::Prepare(const LightRaySource* source, const Skybox* skybox, const Camera& camera,
                            RenderTarget& sceneTarget)
{
    gpu::Device* device = gpu::GetDevice();
    if (!device || !quad || !occluders) return;
    // The occluder image and the rays are drawn over whole; only the mask, which the
    // depth test leaves unwritten where the scene drew, needs its clear.
    const float clear[4] = {0, 0, 0, 0};
    device->ClearColour(mask->renderTargetView, clear);

    // Taken before the scene gets its sky, so the occluders hold the scene without it; the
    // source's own cube map is drawn there instead.
    quad->RunPass(occluders->renderTargetView, width, height, sceneTarget, "Render");
    quad->RenderSkybox(skybox, camera, sceneTarget.renderTargetView);
    if (source) quad->RenderSkyboxTexture(source->cubeMap, camera, occluders->renderTargetView);
}

void LightRayStage::Render(gpu::TargetView depth, const LightRaySource* source, const Camera& camera,
                           RenderTarget& sceneTarget)
{
    if (!quad || !occluders || source == nullptr) return;
    const float lightPos[4] = {source->position.x, source->position.y, source->position.z, 1.0f};
    quad->Variable("LightPos").SetFloatVector(lightPos);
    quad->Variable("Exposure").SetFloat(exposure);
    quad->Variable("Decay").SetFloat(decay);
    quad->Variable("Density").SetFloat(density);
    quad->GetEffect().SetCamera(camera.world);
    quad->GetEffect().GetProjectionVariable().SetMatrix(camera.projection.m);

    // Each pass reads the target written by the one before, so the three cannot change places.
    quad->RunPassWithDepth(mask->renderTargetView, depth, width, height, *occluders, "StencilMask");
    quad->RunPass(rays->renderTargetView, width, height, *mask, "VolumetricLigth");
    quad->RunPass(sceneTarget.renderTargetView, width, height, *rays, "AddLightRays");
}

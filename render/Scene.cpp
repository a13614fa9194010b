// Scene update and the passes it renders.
#include "render/Scene.h"

#include <memory>
#include <vector>

#include "render/Camera.h"
#include "render/CameraConstants.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Light.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/OverlayServices.h"
#include "render/ParticleManager.h"
#include "render/RenderQueue.h"
#include "render/Skybox.h"
#include "render/SpriteBatch.h"
#include "render/StreakTrail.h"
#include "render/TextList.h"
#include "shell/Engine.h"
#include "shell/TimerManager.h"

namespace {

// Render-queue batches keep a pointer to the camera block of the scene that was current
// when they were made, and may outlive that scene; the blocks are therefore kept until
// the end of the run (a few hundred bytes per scene).
CameraConstants* NewCameraConstants()
{
    // The vector may move its unique_ptrs as it grows, but the blocks themselves stay put, so
    // pointers given out earlier remain valid.
    static std::vector<std::unique_ptr<CameraConstants>> blocks;
    blocks.push_back(std::make_unique<CameraConstants>());
    return blocks.back().get();
}

// The techniques UnbindShadowMap applies once more after clearing "DepthMap".
const char* const kShadowTechniques[] = {
    "Render_DrawShadowMB", "RenderProjectile_DrawShadowMB", "RenderProjectileRed_DrawShadowMB",
    "RenderProjectileGreen_DrawShadowMB", "RenderProjectileBlue_DrawShadowMB"};

Effect* EffectOf(const ModelInstance* instance)
{
    return instance && instance->model ? instance->model->GetFirstEffect() : nullptr;
}

}  // namespace

// Without an engine both pointers are null; the methods below test them, so such a scene can be
// built and updated but queues no models.
Scene::Scene()
    : Scene(Engine::GetInstance() ? &Engine::GetInstance()->effectManager : nullptr,
            Engine::GetInstance() ? &Engine::GetInstance()->renderQueue : nullptr)
{
}

Scene::Scene(EffectManager* effectManager, RenderQueue* renderQueue)
    : effects(effectManager), queue(renderQueue)
{
    modelInstances.Init(128);
    skyboxes.Init(10);
    streakTrails.Init(64);
    cameraConstants = NewCameraConstants();
    // The newest scene wins: batches made from now on point at this block, while existing batches
    // keep the one they were given.
    if (queue) queue->SetCameraConstants(cameraConstants);
}

Scene::Scene(const Scene& other)
{
    *this = other;
}

// A copy shares everything it points at, including the camera block, so UpdateCameraConstants on
// either scene writes the same matrices.
Scene& Scene::operator=(const Scene& other)
{
    // Without this test, a scene that owns its skyboxes would delete them and then copy its own
    // emptied list.
    if (this == &other) return *this;
    // Owned skyboxes are freed before the list is overwritten, since their pointers would be lost
    // afterwards.
    if (ownsSkyboxes && skyboxes.count > 0) DeleteSkyboxes();
    lightRaySource = other.lightRaySource;
    camera = other.camera;
    directionalLight = other.directionalLight;
    modelInstances = other.modelInstances;
    particleManager = other.particleManager;
    skybox = other.skybox;
    skyboxes = other.skyboxes;
    streakTrails = other.streakTrails;
    cameraConstants = other.cameraConstants;
    pointLights = other.pointLights;
    for (int i = 0; i < kMaxPointLights; ++i) {
        positionsAndRanges[i] = other.positionsAndRanges[i];
        colours[i] = other.colours[i];
    }
    effects = other.effects;
    queue = other.queue;
    // The pointers are now in two scenes, and the copy must not delete them. Skyboxes taken from
    // an owning scene are valid only until that scene deletes them.
    ownsSkyboxes = false;
    return *this;
}

Scene::~Scene()
{
    if (ownsSkyboxes) DeleteSkyboxes();
}

void Scene::DeleteSkyboxes()
{
    for (int i = skyboxes.count - 1; i >= 0; --i) delete skyboxes[i];
    skyboxes.count = 0;
}

void Scene::Update(float dt)
{
    if (directionalLight) directionalLight->UpdateDirection();
    if (particleManager) particleManager->Update(dt);
    // Skyboxes are centred on the camera; without one they stay where they are.
    if (camera) {
        for (Skybox* box : skyboxes) {
            // Row 3 of the world matrix is the translation; the other rows, and with them the
            // box's rotation and scale, are left alone.
            for (int c = 0; c < 4; ++c) box->world(3, c) = camera->world(3, c);
        }
    }
    for (StreakTrail* trail : streakTrails) trail->Update(dt);
}

// The order matters: RenderLitModels sets the effect variables and lets the instances append their
// records, and RenderQueued then draws what was queued.
void Scene::Render(const Camera* view, int32_t pass)
{
    RenderLitModels(view, pass);
    RenderQueued(view, pass);
}

// Draws trails and particles without the models. Render already includes them, through
// RenderQueued, in passes other than the shadow pass.
void Scene::RenderEffects(const Camera* view, int32_t pass)
{
    if (pass == kPassShadow) return;
    RenderTrailsAndParticles(view);
}

void Scene::RenderOverlay()
{
    // Layer by layer, sprites under texts; the engine empties both lists after presenting.
    DrawOverlayLayers(Overlay().sprites, Overlay().texts);
}

void Scene::RenderLitModels(const Camera* view, int32_t pass)
{
    if (effects) {
        // Read once, so every effect advances by the same step.
        const float frameTime = GetFrameTime();
        for (int i = 0; i < effects->Count(); ++i) {
            Effect* effect = effects->GetEffect(i);
            if (directionalLight) {
                effect->GetVariableByName("DirectionalLightDirection")
                    .SetFloatVector(&directionalLight->direction.x);
                effect->GetVariableByName("DirectionalLightColor")
                    .SetFloatVector(&directionalLight->colour.x);
            }
            if (view) {
                effect->SetCamera(view->world);
                effect->GetProjectionVariable().SetMatrix(view->projection.m);
            }
            // The shadow pass does not advance the effect clocks, and neither does a scene without
            // model instances. Otherwise an accumulated time of 2.0 with a frame time of 0.016 is
            // stored and sent as 2.016.
            if (pass != kPassShadow && modelInstances.count > 0) {
                effect->SetAccumulatedTime(effect->GetAccumulatedTime() + frameTime);
                effect->GetElapsedTimeVariable().SetFloat(effect->GetAccumulatedTime());
                effect->GetElapsedTimeSinceUpdateVariable().SetFloat(frameTime);
            }
        }
    }
    // Comes before the instances are rendered, so that they meet lights whose uploadIndex already
    // matches the uploaded arrays.
    UploadPointLights();
    for (ModelInstance* instance : modelInstances) {
        // This only appends records. The light matrices below can therefore still be set
        // afterwards, as the drawing waits for RenderQueued.
        if (queue) instance->Render(*queue, pass);
        if (pass == kPassShadow) {
            Effect* effect = EffectOf(instance);
            if (effect && view) {
                const Matrix44 lightView = view->GetView();
                effect->GetVariableByName("LightView").SetMatrix(lightView.m);
                effect->GetVariableByName("LightProjection").SetMatrix(view->projection.m);
            }
        } else {
            // An instance's light slots survive the shadow pass, so a lit pass after it still has
            // them, and are emptied once a lit pass has queued the instance.
            instance->ClearPointLights();
        }
    }
}

// Numbers the lights 0, 1, 2 and so on in map order and fills both arrays at the same index.
// Lights past kMaxPointLights get -1. The numbering is done even when there are no effects to
// upload to.
void Scene::UploadPointLights()
{
    int n = 0;
    for (auto& [id, light] : pointLights) {
        if (n < kMaxPointLights) {
            light->uploadIndex = n;
            colours[n] = light->colour;
            positionsAndRanges[n] =
                Vector4(light->position.x, light->position.y, light->position.z, light->range);
            ++n;
        } else {
            light->uploadIndex = -1;
        }
    }
    if (!effects) return;
    Effect* effect = effects->Get(kPointLightEffect);
    if (!effect) return;
    // Only the first n entries are passed; those above may still hold lights from an earlier call.
    // The address of the first component stands for the whole array, so the elements must be
    // tightly packed floats.
    effect->GetVariableByName("PointLightColors").SetFloatVectorArray(&colours[0].x, 0, n);
    effect->GetVariableByName("PointLightPositionsAndRanges")
        .SetFloatVectorArray(&positionsAndRanges[0].x, 0, n);
}

void Scene::RenderQueued(const Camera* view, int32_t pass)
{
    if (queue) queue->Render(pass);
    // The shadow pass ends here: trails and particles cast no shadow.
    if (pass == kPassShadow) return;
    RenderTrailsAndParticles(view);
}

void Scene::RenderTrailsAndParticles(const Camera* view)
{
    // There is no increment in the loop header: when a trail is dropped, the last one moves into
    // its place and must be looked at too. With A, an empty B and C, index 1 receives C, the count
    // becomes 2, and C is handled next.
    for (int i = 0; i < streakTrails.count;) {
        StreakTrail* trail = streakTrails[i];
        if (trail->points.count == 0) {
            // Dropped, not deleted; the owner may restart it and list it again. Its buffer
            // goes until then.
            trail->listed = false;
            trail->ReleaseVertexBuffer();
            streakTrails[i] = streakTrails[streakTrails.count - 1];
            --streakTrails.count;
            continue;
        }
        // Trails and particles are seen through a camera; a scene without one (a menu)
        // keeps them but draws none.
        if (view) trail->Render(*view);
        ++i;
    }
    if (particleManager && view && particleManager->batchPool.live.count > 0) particleManager->Render(*view);
}

void Scene::RemovePointLight(Light* light)
{
    // The entry is found by the light's id, so the light must still exist when it is removed. An
    // id that is not listed changes nothing.
    if (light) pointLights.erase(light->GetId());
}

void Scene::UpdateCameraConstants(Camera* view)
{
    if (!view) return;
    // Right after this, previousWorld equals world, so the call has to wait until everything that
    // needs the earlier camera position has run. A null view leaves the recorded matrices as they
    // were.
    view->previousWorld = view->world;
    cameraConstants->matrices[2] = view->projection;
    cameraConstants->matrices[3] = view->GetView();
}

void Scene::SetLightRadiusUV(const Vector2& radius)
{
    // Padded to four floats, because SetFloatVector receives only an address and no length.
    const float value[4] = {radius.x, radius.y, 0.0f, 0.0f};
    for (ModelInstance* instance : modelInstances) {
        if (Effect* effect = EffectOf(instance))
            effect->GetVariableByName("lightRadiusUV").SetFloatVector(value);
    }
}

void Scene::BindShadowMap(gpu::TextureHandle shadowMap)
{
    if (!effects) return;
    for (int i = 0; i < effects->Count(); ++i)
        effects->GetEffect(i)->GetVariableByName("DepthMap").SetResource(shadowMap);
}

// Clearing the variable does not by itself change what the device has bound; applying a pass does.
// Each shadow technique is therefore applied once with the empty "DepthMap", which lets go of the
// texture before it is drawn into again.
void Scene::UnbindShadowMap()
{
    if (!effects) return;
    for (int i = 0; i < effects->Count(); ++i) {
        Effect* effect = effects->GetEffect(i);
        effect->GetVariableByName("DepthMap").SetResource({});
        for (const char* name : kShadowTechniques) {
            gpu::FxTechnique technique = effect->GetTechniqueByName(name);
            // Effects that lack the technique report no passes and are skipped.
            if (technique.PassCount() > 0) technique.GetPassByIndex(0).Apply();
        }
    }
}

// Model instances: the pass's techniques and the four strongest point lights.
#include "render/ModelInstance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/Light.h"
#include "render/Model.h"
#include "shell/NameId.h"

ModelInstance::ModelInstance(Model* model) : model(model), position(0.0f, 0.0f, 0.0f) {}

void ModelInstance::Render(RenderQueue& queue, int pass)
{
    if (!model) return;
    int t = -1;
    int s = -1;
    if (pass >= 0 && pass <= 3) {
        t = techniqueIds[pass];
        s = techniqueIds[2];
    }
    model->Render(queue, world, t, s, pointLights);
}

void ModelInstance::SetWorld(const Matrix44& matrix)
{
    world = matrix;
    position = Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
}

void ModelInstance::SetTechnique(const std::string& baseName)
{
    techniqueIds[0] = NameToId(baseName);
    techniqueIds[1] = NameToId(baseName + kMotionBlurSuffix);
    techniqueIds[2] = NameToId(baseName + kCreateShadowSuffix);
    techniqueIds[3] = NameToId(baseName + kDrawShadowSuffix);
}

void ModelInstance::ClearPointLights()
{
    for (PointLightSlot& slot : pointLights) slot = PointLightSlot();
}

void ModelInstance::AddPointLight(Light* light)
{
    if (!light) return;
    const float a = light->colour.w;
    if (a == 0.0f) return;
    const Vector3 delta = light->position - position;
    const float d = std::sqrt(delta.Dot(delta));
    float influence = (a - (d - light->range)) / a;
    if (!(influence >= 0.0f)) influence = 0.0f;  // also a NaN from a bad intensity
    influence = std::min(influence, 1.0f);

    if (pointLights[0].light && pointLights[0].influence > influence) return;
    // A light already held keeps its one slot.
    for (const PointLightSlot& slot : pointLights)
        if (slot.light == light) return;

    PointLightSlot offered{light, influence};
    for (int i = 3; i >= 0; --i) {
        PointLightSlot& slot = pointLights[i];
        if (!slot.light) {
            slot = offered;
            return;
        }
        // The displaced light is offered again to the slots below; one pushed out of
        // slot 0 drops out.
        if (offered.influence > slot.influence) std::swap(slot, offered);
    }
}

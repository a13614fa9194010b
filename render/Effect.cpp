// Effects: load, the technique table and the common variables, the camera.
#include "render/Effect.h"

#include <cstdio>

#include "platform/MessageBox.h"

namespace {

// Compiles an effect and looks up its technique and variable handles once, so later code works
// with stored handles instead of names. Load has to succeed before those handles refer to
// anything; SetCamera then writes through two of them and keeps the eye position for callers to
// read back. The order of this table is the index GetTechnique takes, so moving a name here
// changes which technique a pass number selects.
const char* const kTechniqueNames[Effect::kTechniqueCount] = {"Render", "Render_MB", "Render_CreateShadow",
                                                              "Render_DrawShadowMB", "Render_Dummy"};

}  // namespace

Effect::Effect() = default;

Effect::~Effect() = default;

bool Effect::Load(const std::string& effectPath)
{
    return Load(effectPath, gpu::GetDevice());
}

bool Effect::Load(const std::string& effectPath, gpu::Device* device)
{
    path = effectPath;
    // This preset text is what gets printed for a null device, because Create is then not called
    // to fill in a reason.
    std::string error = "no GPU device";
    std::unique_ptr<gpu::FxEffect> compiled = device ? gpu::FxEffect::Create(*device, path, error) : nullptr;
    if (!compiled) {
        std::fprintf(stderr, "%s\n", error.c_str());
        MessageBox::Show("Cant Create Effect", "Error");
        return false;
    }
    effect = std::move(compiled);

    defaultTechnique = effect->GetTechniqueByName("Render");
    for (int i = 0; i < kTechniqueCount; ++i) techniques[i] = effect->GetTechniqueByName(kTechniqueNames[i]);

    worldVariable = effect->GetVariableByName("World");
    viewVariable = effect->GetVariableByName("View");
    projectionVariable = effect->GetVariableByName("Projection");
    eyePositionVariable = effect->GetVariableByName("EyePosition");
    lightDirectionsVariable = effect->GetVariableByName("LightDirections");
    lightColoursVariable = effect->GetVariableByName("LightColours");
    textureSizeVariable = effect->GetVariableByName("TextureSize");
    elapsedTimeVariable = effect->GetVariableByName("ElapsedTime");
    directionalLightIndexVariable = effect->GetVariableByName("DirectionalLightIndex");
    pointLightIndexVariable = effect->GetVariableByName("PointLightIndex");
    elapsedTimeSinceUpdateVariable = effect->GetVariableByName("ElapsedTimeSinceUpdate");
    panSpeedVariable = effect->GetVariableByName("PanSpeed");
    ambientCubeMapVariable = effect->GetVariableByName("AmbientCubeMap");
    reflectionCubeMapVariable = effect->GetVariableByName("ReflectionCubeMap");
    return true;
}

gpu::FxTechnique Effect::GetTechnique(int pass) const
{
    if (pass < 0 || pass >= kTechniqueCount) return {};
    return techniques[pass];
}

gpu::FxTechnique Effect::GetTechniqueByName(const std::string& name) const
{
    return effect ? effect->GetTechniqueByName(name) : gpu::FxTechnique{};
}

gpu::FxVariable Effect::GetVariableByName(const std::string& name) const
{
    return effect ? effect->GetVariableByName(name) : gpu::FxVariable{};
}

void Effect::SetCamera(const Matrix44& world)
{
    eyePosition = Vector3(world(3, 0), world(3, 1), world(3, 2));
    const float eye[4] = {eyePosition.x, eyePosition.y, eyePosition.z, 1.0f};
    eyePositionVariable.SetFloatVector(eye);

    // For perpendicular axes of unit length the inverse of the rotation is its transpose. Row 3 is
    // cleared first because Transpose turns it into column 3, which has to end up as 0, 0, 0, 1.
    Matrix44 view = world;
    view(3, 0) = 0.0f;
    view(3, 1) = 0.0f;
    view(3, 2) = 0.0f;
    view(3, 3) = 1.0f;
    view.Transpose();
    const Vector3 right(world(0, 0), world(0, 1), world(0, 2));
    const Vector3 up(world(1, 0), world(1, 1), world(1, 2));
    const Vector3 forward(world(2, 0), world(2, 1), world(2, 2));
    // The translation is the eye measured along each camera axis, negated. With unrotated axes and
    // the eye at (0, 0, -10) the row becomes 0, 0, 10, so the world origin lies 10 units in front
    // of the camera.
    view(3, 0) = -eyePosition.Dot(right);
    view(3, 1) = -eyePosition.Dot(up);
    view(3, 2) = -eyePosition.Dot(forward);
    view(3, 3) = 1.0f;
    viewVariable.SetMatrix(view.m);
}

// One effect file compiled for the GPU, with the handles of the techniques and variables
// the renderer uses on every effect: the technique table by render pass and the fourteen
// common variables. A handle the file does not declare is invalid and ignores every call.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/FxEffect.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class Effect {
public:
    static constexpr int kTechniqueCount = 5;  // passes 0 to 3 and "Render_Dummy"

    Effect();
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Compiles path on the current device (gpu::GetDevice()) or on the given one. On any
    // failure (missing file, a parse or GLSL error) shows "Cant Create Effect" / "Error",
    // writes the reasons to stderr and leaves the effect unloaded.
    bool Load(const std::string& path);
    bool Load(const std::string& path, gpu::Device* device);

    // Eye position, "EyePosition" and "View" from the camera's world matrix.
    void SetCamera(const Matrix44& cameraWorld);

    const std::string& GetPath() const { return path; }
    bool IsLoaded() const { return effect != nullptr; }
    // The compiled effect, for variables and techniques by name; null until loaded.
    gpu::FxEffect* GetEffect() const { return effect.get(); }

    gpu::FxTechnique GetDefaultTechnique() const { return defaultTechnique; }
    void SetDefaultTechnique(gpu::FxTechnique technique) { defaultTechnique = technique; }
    // Entry `pass` of the technique table (0 "Render" ... 4 "Render_Dummy"); invalid
    // outside 0..4.
    gpu::FxTechnique GetTechnique(int pass) const;
    gpu::FxTechnique GetTechniqueByName(const std::string& name) const;
    gpu::FxVariable GetVariableByName(const std::string& name) const;

    const Vector3& GetEyePosition() const { return eyePosition; }
    float GetAccumulatedTime() const { return accumulatedTime; }
    void SetAccumulatedTime(float seconds) { accumulatedTime = seconds; }

    gpu::FxVariable GetProjectionVariable() const { return projectionVariable; }
    gpu::FxVariable GetViewVariable() const { return viewVariable; }
    gpu::FxVariable GetWorldVariable() const { return worldVariable; }
    gpu::FxVariable GetEyePositionVariable() const { return eyePositionVariable; }
    gpu::FxVariable GetLightColoursVariable() const { return lightColoursVariable; }
    gpu::FxVariable GetLightDirectionsVariable() const { return lightDirectionsVariable; }
    gpu::FxVariable GetDirectionalLightIndexVariable() const { return directionalLightIndexVariable; }
    gpu::FxVariable GetPointLightIndexVariable() const { return pointLightIndexVariable; }
    gpu::FxVariable GetElapsedTimeVariable() const { return elapsedTimeVariable; }
    gpu::FxVariable GetElapsedTimeSinceUpdateVariable() const { return elapsedTimeSinceUpdateVariable; }
    gpu::FxVariable GetPanSpeedVariable() const { return panSpeedVariable; }
    gpu::FxVariable GetTextureSizeVariable() const { return textureSizeVariable; }
    gpu::FxVariable GetAmbientCubeMapVariable() const { return ambientCubeMapVariable; }
    gpu::FxVariable GetReflectionCubeMapVariable() const { return reflectionCubeMapVariable; }

private:
    Vector3 eyePosition;
    std::string path;
    std::unique_ptr<gpu::FxEffect> effect;
    gpu::FxTechnique defaultTechnique;
    gpu::FxTechnique techniques[kTechniqueCount];
    gpu::FxVariable projectionVariable, viewVariable, worldVariable;
    gpu::FxVariable eyePositionVariable, lightColoursVariable, lightDirectionsVariable;
    gpu::FxVariable directionalLightIndexVariable, pointLightIndexVariable, elapsedTimeVariable,
        elapsedTimeSinceUpdateVariable, panSpeedVariable;
    gpu::FxVariable textureSizeVariable;
    gpu::FxVariable ambientCubeMapVariable, reflectionCubeMapVariable;
    float accumulatedTime = 0.0f;
};

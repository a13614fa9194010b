// Motion blur along each pixel's screen velocity (written by the scene pass into the
// velocity target) and the radial blur of boosting.
#pragma once

#include <memory>

#include "render/RenderTarget.h"

class FullscreenQuad;

class MotionBlurStage {
public:
    void Init(int width, int height, FullscreenQuad* quad);
    void TrueMotionBlur(gpu::TargetView target, const Texture& source);
    void RadialBlur(float strength, gpu::TargetView target, const Texture& source);

    RenderTarget* GetVelocityTarget() const { return velocity.get(); }

private:
    void SetResolution();

    int width = 0;
    int height = 0;
    std::unique_ptr<RenderTarget> velocity;
    FullscreenQuad* quad = nullptr;
};

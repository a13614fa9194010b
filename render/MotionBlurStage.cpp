// Motion blur and radial blur passes.
#include "render/MotionBlurStage.h"

#include "render/FullscreenQuad.h"

// Creates the velocity target and runs two blur passes over a source image. Init must come first,
// as both blurs do nothing without the quad.
void MotionBlurStage::Init(int w, int h, FullscreenQuad* q)
{
    width = w;
    height = h;
    quad = q;
    velocity = std::make_unique<RenderTarget>(gpu::GetDevice(), w, h, gpu::Format::R16G16B16A16_FLOAT, false);
}

void MotionBlurStage::SetResolution()
{
    const int resolution[2] = {quad->FrameWidth(), quad->FrameHeight()};
    quad->Variable("Resolution").SetIntVector(resolution);
}

void MotionBlurStage::TrueMotionBlur(gpu::TargetView target, const Texture& source)
{
    if (!quad) return;
    SetResolution();
    quad->RunPass(target, width, height, source, "TrueMotionBlur");
    // SetResource only changes the effect's variable; applying the pass again carries the empty
    // binding to the device, so the velocity texture is free to be a render target.
    quad->Variable("VelocityTexture").SetResource({});
    quad->ApplyFirstPass("TrueMotionBlur");
}

void MotionBlurStage::RadialBlur(float strength, gpu::TargetView target, const Texture& source)
{
    if (!quad) return;
    SetResolution();
    quad->Variable("RadialBlurStrength").SetFloat(strength);
    quad->RunPass(target, width, height, source, "RadialBlur");
}

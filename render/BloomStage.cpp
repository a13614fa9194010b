// Bloom downsampling, blur and composite.
#include "render/BloomStage.h"

#include "render/FullscreenQuad.h"

// Builds six shrinking render targets and runs the bloom passes over them. Render relies on Init
// having stored the quad and targets. It fills level 0 with the high-pass image, shrinks that into
// 2 and 4, blurs each even level through its odd partner and back, then composites the three even
// levels with the source.
void BloomStage::Init(int w, int h, FullscreenQuad* q, Effect* compute)
{
    width = w;
    height = h;
    quad = q;
    computeEffect = compute;
    gpu::Device* device = gpu::GetDevice();
    for (int i = 0; i < kLevelCount; ++i) {
        // Integer division pairs the levels: i = 2 and 3 both give 2 << 1 = 4, a quarter of each
        // side.
        const int divisor = 2 << (i / 2);
        levels[i] = std::make_unique<RenderTarget>(device, w / divisor, h / divisor,
                                                   gpu::Format::R8G8B8A8_UNORM_SRGB, false);
    }
}

void BloomStage::Render(gpu::TargetView target, const Texture& source)
{
    gpu::Device* device = gpu::GetDevice();
    if (!device || !quad || !levels[0]) return;
    // No clear of the levels: every pass below draws its target over whole.
    quad->RunPass(*levels[0], source, "DownsamplePointHiPass");
    quad->RunPass(*levels[2], *levels[0], "DownsamplePoint");
    quad->RunPass(*levels[4], *levels[2], "DownsamplePoint");
    for (int size = 0; size < 3; ++size) {
        quad->RunPass(*levels[2 * size + 1], *levels[2 * size], "HorBlur");
        quad->RunPass(*levels[2 * size], *levels[2 * size + 1], "VertBlur");
    }
    quad->Variable("SecondaryDiffuseTexture").SetResource(levels[0]->shaderResourceView);
    quad->Variable("TertiaryDiffuseTexture").SetResource(levels[2]->shaderResourceView);
    quad->Variable("QuartaryDiffuseTexture").SetResource(levels[4]->shaderResourceView);
    quad->RunPass(target, width, height, source, "Bloom");
    // Levels 0, 2 and 4 are drawn into again next frame, and a texture cannot be shader input and
    // render target at once. Applying the pass again carries the emptied variables through.
    quad->Variable("SecondaryDiffuseTexture").SetResource({});
    quad->Variable("TertiaryDiffuseTexture").SetResource({});
    quad->Variable("QuartaryDiffuseTexture").SetResource({});
    quad->ApplyFirstPass("Bloom");
}

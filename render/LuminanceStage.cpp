// The luminance chain, eye adaptation and tone map.
#include "render/LuminanceStage.h"

#include <algorithm>

#include "render/FullscreenQuad.h"
#include "shell/TimerManager.h"

// Reduces an image to its mean luminance, adapts a stored value to it and tone maps with the
// result. ChainLength sizes the chain that Init builds; ToneMap fills it from the largest level
// down to the single texel, then writes one of two 1 x 1 targets while reading the other. Init
// must run first, since ToneMap returns on an empty chain.
int LuminanceStage::ChainLength(int w, int h)
{
    const int side = std::max(1, std::min(w, h));
    // For 1280 x 720 the side is 720: 2 << 8 = 512 still fits and 2 << 9 = 1024 does not, so there
    // are 10 levels, the largest 512 x 512.
    int levels = 1;
    while ((2 << (levels - 1)) <= side && levels < 30) ++levels;
    return levels;
}

void LuminanceStage::Init(int w, int h, FullscreenQuad* q, Effect* compute)
{
    width = w;
    height = h;
    quad = q;
    computeEffect = compute;
    chain.clear();
    gpu::Device* device = gpu::GetDevice();
    const int n = ChainLength(w, h);
    for (int i = 0; i < n; ++i)
        chain.push_back(
            std::make_unique<RenderTarget>(device, 1 << i, 1 << i, gpu::Format::R32_FLOAT, false));
    const float zero[4] = {0, 0, 0, 0};
    for (auto& a : adapted) {
        a = std::make_unique<RenderTarget>(device, 1, 1, gpu::Format::R32_FLOAT, false);
        if (device) device->ClearColour(a->renderTargetView, zero);
    }
    current = 0;
}

void LuminanceStage::ToneMap(gpu::TargetView target, const Texture& source, bool adapt)
{
    gpu::Device* device = gpu::GetDevice();
    if (!device || !quad || chain.empty()) return;
    if (adapt) {
        // The chain's mean only feeds the adaptation, so a tone map that does not adapt
        // skips it. No clear of the chain: every level is drawn over whole.
        const int n = static_cast<int>(chain.size());
        quad->RunPass(*chain[static_cast<size_t>(n - 1)], source, "RenderLum");
        for (int i = n - 2; i >= 0; --i)
            quad->RunPass(*chain[static_cast<size_t>(i)], *chain[static_cast<size_t>(i + 1)],
                          "DownsampleLog");

        // Swapped first, so adapted[1 - current] is the last result to read and adapted[current]
        // the target to write; no pass samples its own target.
        current = 1 - current;
        quad->Variable("SecondaryDiffuseTexture").SetResource(adapted[1 - current]->shaderResourceView);
        quad->Variable("ElapsedTime").SetFloat(GetFrameTime());
        quad->RunPass(*adapted[current], *chain[0], "AdaptLuminance");
    }
    // Unbinds the targets, because adapted[current] was just written as one and is read as a
    // texture next.
    device->SetRenderTargets(nullptr, 0, gpu::TargetView{});
    quad->Variable("SecondaryDiffuseTexture").SetResource(adapted[current]->shaderResourceView);
    quad->Draw(target, gpu::TargetView{}, source.shaderResourceView, "ToneMap", source.info.width,
               source.info.height, source.info.width, source.info.height);
}

// Eye adaptation and tone mapping: the image's log luminance reduced by powers of two to
// one texel, the adapted luminance carried from frame to frame, and the tone map that
// brings the high-dynamic-range image to the screen's range.
#pragma once

#include <memory>
#include <vector>

#include "render/RenderTarget.h"

class Effect;
class FullscreenQuad;

class LuminanceStage {
public:
    // Levels of the chain for a frame: one per power of two from 1 up to the largest not
    // above the smaller side. A side below one pixel (a zero-height window) counts as one
    // pixel, so the chain is never empty and no log of zero is taken.
    static int ChainLength(int width, int height);

    void Init(int width, int height, FullscreenQuad* quad, Effect* computeEffect);
    void ToneMap(gpu::TargetView target, const Texture& source, bool adapt);

    int LevelCount() const { return static_cast<int>(chain.size()); }
    const RenderTarget* GetLevel(int i) const { return chain[static_cast<size_t>(i)].get(); }
    // The adapted luminance the last tone map used, and the one before it.
    const RenderTarget* CurrentAdapted() const { return adapted[current].get(); }
    const RenderTarget* PreviousAdapted() const { return adapted[1 - current].get(); }

private:
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<RenderTarget>> chain;  // level i is 2^i x 2^i
    std::unique_ptr<RenderTarget> adapted[2];
    int current = 0;
    FullscreenQuad* quad = nullptr;
    Effect* computeEffect = nullptr;  // kept, never run
};

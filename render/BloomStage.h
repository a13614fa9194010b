// Bloom: the bright parts of the tone-mapped image, blurred at half, quarter and eighth
// size and added back onto the scene image.
#pragma once

#include <memory>

#include "render/RenderTarget.h"

class Effect;
class FullscreenQuad;

class BloomStage {
public:
    static constexpr int kLevelCount = 6;  // two per size: half, quarter, eighth

    void Init(int width, int height, FullscreenQuad* quad, Effect* computeEffect);
    void Render(gpu::TargetView target, const Texture& source);

    // Level 2k is the first (blurred result) and 2k + 1 the second target of size k.
    const RenderTarget* GetLevel(int index) const { return levels[index].get(); }

private:
    int width = 0;
    int height = 0;
    std::unique_ptr<RenderTarget> levels[kLevelCount];
    FullscreenQuad* quad = nullptr;
    Effect* computeEffect = nullptr;  // kept, never run
};

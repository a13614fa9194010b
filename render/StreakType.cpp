// The standard look and timing of a ribbon trail, and the vertex layout its effect reads.
#include "render/StreakType.h"

#include <cstdio>
#include <vector>

#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/StreakVertex.h"

namespace {

const std::vector<gpu::VertexElement>& VertexLayout()
{
    using gpu::Format;
    static const std::vector<gpu::VertexElement> elements = {
        {"POSITION", 0, Format::R32G32B32_FLOAT, 0, 0, false, 0},
        {"NEXTPOSITION", 0, Format::R32G32B32_FLOAT, 12, 0, false, 0},
        {"NORMAL", 0, Format::R32G32B32_FLOAT, 24, 0, false, 0},
        {"NEXTNORMAL", 0, Format::R32G32B32_FLOAT, 36, 0, false, 0},
        {"UP", 0, Format::R32G32B32_FLOAT, 48, 0, false, 0},
        {"NEXTUP", 0, Format::R32G32B32_FLOAT, 60, 0, false, 0},
        {"WIDTH", 0, Format::R32_FLOAT, 72, 0, false, 0},
        {"NEXTWIDTH", 0, Format::R32_FLOAT, 76, 0, false, 0},
        {"TIME", 0, Format::R32_FLOAT, 80, 0, false, 0},
        {"ALPHA", 0, Format::R32_FLOAT, 84, 0, false, 0},
        {"NEXTALPHA", 0, Format::R32_FLOAT, 88, 0, false, 0},
        {"COLOR", 0, Format::R32G32B32_FLOAT, 92, 0, false, 0},
    };
    return elements;
}

}  // namespace

static_assert(sizeof(StreakVertex) == 104, "the trail vertex is twelve elements in 104 bytes");

class StreakType::OwnedLayout {
public:
    OwnedLayout(gpu::Device* device, gpu::LayoutHandle layout) : device(device), layout(layout) {}
    ~OwnedLayout()
    {
        // A device that is no longer the current one may be gone (tests replace theirs,
        // the engine's goes at shutdown before pools that outlive it).
        if (device != nullptr && device == gpu::GetDevice()) device->DestroyLayout(layout);
    }
    OwnedLayout(const OwnedLayout&) = delete;
    OwnedLayout& operator=(const OwnedLayout&) = delete;

private:
    gpu::Device* device;
    gpu::LayoutHandle layout;
};

bool StreakType::Load(const std::string& /*name*/, EffectManager* effects)
{
    effectPath = "Assets\\Graphics\\Shaders\\Streaks.fx";
    effect = effects != nullptr ? effects->Get(effectPath) : nullptr;
    interval = 0.05f;
    intervalTimer = 0.05f;
    pointLifetime = 2.0f;
    maxPoints = 200.0f;
    colour = Vector3(1.0f, 0.58f, 1.0f);
    startWidth = 2.0f;
    startAlpha = 0.25f;
    // The layout of an earlier load goes with it, unless a copy still draws with it.
    layoutOwner.reset();
    inputLayout = {};
    gpu::Device* device = gpu::GetDevice();
    if (device != nullptr && effect != nullptr && effect->IsLoaded()) {
        std::string error;
        const gpu::InputSignature signature =
            effect->GetDefaultTechnique().GetPassByIndex(0).GetInputSignature();
        inputLayout = device->CreateLayout(VertexLayout(), signature, &error);
        if (inputLayout.IsValid())
            layoutOwner = std::make_shared<const OwnedLayout>(device, inputLayout);
        else
            std::fprintf(stderr, "Streaks: %s\n", error.c_str());
    }
    return true;
}

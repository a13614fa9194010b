// The look and timing of a family of ribbon trails; each owner holds one by value and may
// retune it after loading. Copies are cheap and draw alike: the vertex layout a load makes
// is shared by the type and its copies, and freed when the last of them goes or loads again.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Device.h"
#include "shell/Vector3.h"

class Effect;
class EffectManager;

class StreakType {
public:
    StreakType() = default;

    // Sets the standard values and loads "Assets\Graphics\Shaders\Streaks.fx" from the
    // effect manager (none: the type draws nothing). The name is not used.
    bool Load(const std::string& name, EffectManager* effects);

    Effect* effect = nullptr;
    std::string effectPath;
    float interval = 0.0f;       // seconds between two points of a trail
    float intervalTimer = 0.0f;  // seconds since a trail of this type last laid a point
    float maxPoints = 0.0f;      // most points a trail holds
    float startWidth = 0.0f;
    float pointLifetime = 0.0f;
    float startAlpha = 0.0f;
    gpu::LayoutHandle inputLayout;  // the StreakVertex layout; invalid before a load
    Vector3 colour;

private:
    // The one owner of a loaded layout, on the device that made it.
    class OwnedLayout;
    std::shared_ptr<const OwnedLayout> layoutOwner;
};

// The standard look and timing of a ribbon trail.
#include "render/StreakType.h"

bool StreakType::Load(const std::string& /*name*/, EffectManager* effects)
{
    effectPath = "Assets\\Graphics\\Shaders\\Streaks.fx";
    (void)effects;
    interval = 0.05f;
    intervalTimer = 0.05f;
    pointLifetime = 2.0f;
    maxPoints = 200.0f;
    colour = Vector3(1.0f, 0.58f, 1.0f);
    startWidth = 2.0f;
    startAlpha = 0.25f;
    return true;
}

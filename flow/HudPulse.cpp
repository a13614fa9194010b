// The HUD's alpha flash.
#include "flow/HudPulse.h"

#include <algorithm>

// Start rewinds the timer; Step then lowers each alpha during the first half of the length and
// raises it during the second, held between 0.5 and 1.
void HudPulse::Start(float newLength)
{
    timer = 0.0f;
    length = newLength;
}

bool HudPulse::Step(float dt, float* const* alphas, int count)
{
    if (!(timer < length)) return false;
    timer += dt;
    if (timer < length) {
        const float slope = 0.5f / length;
        for (int i = 0; i < count; ++i) {
            float& alpha = *alphas[i];
            const float candidate = timer < length / 2.0f ? alpha - slope * timer : alpha + slope * timer;
            alpha = std::clamp(candidate, 0.5f, 1.0f);
        }
    }
    // Also true on the step that ends the pulse, which leaves the alphas as they were.
    return true;
}

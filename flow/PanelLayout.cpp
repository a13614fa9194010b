// Re-placing a sliding HUD element between new ends (see PanelLayout.h).
#include "flow/PanelLayout.h"

#include <cmath>

Vector2 RelocateOnSlide(const Vector2& position, const Vector2& oldMin, const Vector2& oldMax,
                        const Vector2& newMin, const Vector2& newMax)
{
    // The share is measured along the axis the slide mostly moves on; a slide of no
    // length counts as resting at its minimum.
    const Vector2 span = oldMax - oldMin;
    float share = 0.0f;
    if (std::fabs(span.x) >= std::fabs(span.y)) {
        if (span.x != 0.0f) share = (position.x - oldMin.x) / span.x;
    } else {
        share = (position.y - oldMin.y) / span.y;
    }
    if (share >= 1.0f) return newMax;
    if (share <= 0.0f) return newMin;
    return newMin + (newMax - newMin) * share;
}

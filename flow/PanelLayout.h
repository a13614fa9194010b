// Where a sliding HUD element stands after a resize: one at an end of its slide stays at
// that end, one between the ends keeps the share of the way it had covered.
#pragma once

#include "shell/Vector2.h"

// The point between the new ends that matches `position` between the old ends.
Vector2 RelocateOnSlide(const Vector2& position, const Vector2& oldMin, const Vector2& oldMax,
                        const Vector2& newMin, const Vector2& newMax);

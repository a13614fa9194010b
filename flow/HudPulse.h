// The HUD's flash: an alpha that dips to 0.5 and climbs back to 1.0 over a set length.
// The bars use it on pick-ups and damage. Each step moves the alpha by an amount that
// grows with the elapsed time, so the curve depends on the frame times, not on the time
// alone; the clamp to [0.5, 1.0] keeps it in range whatever the steps were.
#pragma once

class HudPulse {
public:
    // Elapsed 0, the given length: the pulse runs from the next step on.
    void Start(float newLength);
    bool IsRunning() const { return timer < length; }
    // One frame: while running, the time advances by dt and, if the pulse is still running
    // after that, each of the count alphas takes the step. False when the pulse was not
    // running at the start of the step.
    bool Step(float dt, float* const* alphas, int count);
    bool Step(float dt, float& alpha)
    {
        float* one[1] = {&alpha};
        return Step(dt, one, 1);
    }

    float length = 0.0f;  // seconds
    float timer = 0.0f;   // seconds elapsed
};

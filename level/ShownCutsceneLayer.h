// A layer on screen during a play: where it is now, whether it still travels, and the scale
// and shake offset that the events give it.
#pragma once

#include "shell/Vector2.h"

class CutsceneLayer;

struct ShownCutsceneLayer {
    CutsceneLayer* layer = nullptr;
    // The layer centre as a fraction of the viewport.
    Vector2 position;
    bool moving = false;
    float scale = 1.0f;
    // Fraction of the viewport added to the position.
    Vector2 shakeOffset;
};

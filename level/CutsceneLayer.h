// One picture of a cutscene as its file describes it: where it starts and stops (fractions
// of the design resolution), how fast it travels, its size in design pixels and its sprite.
#pragma once

#include "render/Sprite.h"
#include "shell/Vector2.h"

class CutsceneLayer {
public:
    int id = -1;
    Vector2 startPosition;
    Vector2 endPosition;
    Vector2 size;
    // The position of its Layer element in the file: the drawing order.
    int index = 0;
    Vector2 velocity;
    // The velocity scaled to length 1; (0, 0) for a layer that does not move.
    Vector2 direction;
    Sprite sprite;
    // Shown when the cutscene is reset.
    bool active = true;
    Vector2 designResolution;
};

// The sprites queued during one frame, drawn in the order added by the overlay pass and
// emptied by Engine::Present. The renderer is the last sprite added: its effect handles
// draw every instance (all sprites share the one sprite effect).
#pragma once

#include "render/SpriteInstance.h"
#include "shell/GrowingArray.h"

class Sprite;

class SpriteBatch {
public:
    SpriteBatch();

    // Queues one draw of the sprite with its values as they are now.
    void Add(Sprite* sprite);
    // Draws every instance in order with the renderer (nothing when the batch is empty).
    void RenderAll();
    // Count 0, capacity kept; the renderer stays.
    void Clear() { instances.count = 0; }

    Sprite* renderer = nullptr;
    GrowingArray<SpriteInstance> instances;
};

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
    // Draws the instances [begin, end) in order, clipped to the queue.
    void RenderRange(int begin, int end);
    // What is queued from now on belongs to the screen drawn over what was queued so far.
    void StartUpperLayer() { upperLayerStart = instances.count; }
    // Count 0, capacity kept; the renderer stays; one layer again.
    void Clear()
    {
        instances.count = 0;
        upperLayerStart = 0;
    }

    Sprite* renderer = nullptr;
    // The first instance of the upper layer; 0 while the frame has one layer.
    int upperLayerStart = 0;
    GrowingArray<SpriteInstance> instances;
};

// The texts queued during one frame, drawn after every sprite by the overlay pass and
// emptied by Engine::Present. Each entry is a copy of the item as it was when added,
// flags included, so an item may change or go away once it has been added.
#pragma once

#include <cstdint>
#include <string>

#include "render/TextItem.h"
#include "shell/GrowingArray.h"

struct TextEntry {
    text::Font* font = nullptr;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t colour = 0xFFFFFFFF;
    float size = 1.0f;
    uint32_t flags = 0;
};

class TextList {
public:
    TextList();
    ~TextList();

    // Queues a copy of the item for this frame; an item without a font is not queued.
    void Add(TextItem* item);
    void Add(TextItem& item) { Add(&item); }
    // Draws every entry in the order added.
    void DrawAll();
    // Draws the entries [begin, end) in order, clipped to the queue.
    void DrawRange(int begin, int end);
    // What is queued from now on belongs to the screen drawn over what was queued so far.
    void StartUpperLayer() { upperLayerStart = entries.count; }
    // Count 0, capacity kept; one layer again.
    void Clear()
    {
        entries.count = 0;
        upperLayerStart = 0;
    }

    TextItem* lastItem = nullptr;
    // The first entry of the upper layer; 0 while the frame has one layer.
    int upperLayerStart = 0;
    GrowingArray<TextEntry> entries;
};

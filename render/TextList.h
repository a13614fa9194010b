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
    // Count 0, capacity kept.
    void Clear() { entries.count = 0; }

    TextItem* lastItem = nullptr;
    GrowingArray<TextEntry> entries;
};

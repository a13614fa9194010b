// The frame's text queue.
#include "render/TextList.h"

#include "platform/text/FontFactory.h"
#include "platform/text/TextFlags.h"

// Copies each item's text and values into a queue and draws clipped index ranges later; the font
// is held by pointer and must live until then.
TextList::TextList()
{
    entries.Init(20);
}

TextList::~TextList() = default;

void TextList::Add(TextItem* item)
{
    if (!item || !item->font) return;
    lastItem = item;
    entries.Add({item->font, item->text, item->x, item->y, item->colour, item->size, item->flags});
}

void TextList::DrawAll()
{
    DrawRange(0, entries.count);
}

void TextList::DrawRange(int begin, int end)
{
    if (begin < 0) begin = 0;
    if (end > entries.count) end = entries.count;
    for (int i = begin; i < end; ++i) {
        const TextEntry& e = entries.items[i];
        // The extra flag is added only for the call; the entry keeps its own flags.
        e.font->DrawString(e.text, e.size, e.x, e.y, e.colour, e.flags | text::kRestoreState);
    }
}

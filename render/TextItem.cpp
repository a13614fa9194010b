// Colour packing of text items.
#include "render/TextItem.h"

void TextItem::SetColour(const Vector4& c)
{
    auto byte = [](float v) { return static_cast<uint32_t>(static_cast<int>(v)) & 0xFFu; };
    colour = byte(c.w) << 24 | byte(c.z) << 16 | byte(c.y) << 8 | byte(c.x);
}

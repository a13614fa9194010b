// One string an owner wants on screen: font, text, position (top-left of the text box in
// client pixels, unless the flags align it otherwise), colour packed 0xAABBGGRR, size in
// pixels and the draw flags (platform/text/TextFlags.h: 1 centres each line on x).
#pragma once

#include <cstdint>
#include <string>

#include "shell/Vector2.h"
#include "shell/Vector4.h"

namespace text {
class Font;
}

class TextItem {
public:
    TextItem() = default;

    void SetText(const std::string& value) { text = value; }
    void SetPosition(const Vector2& position)
    {
        x = position.x;
        y = position.y;
    }
    // Red, green, blue, alpha on the 0 to 255 scale; each truncated toward zero.
    void SetColour(const Vector4& colour);
    void SetSize(float value) { size = value; }

    text::Font* font = nullptr;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t colour = 0xFFFFFFFF;
    float size = 1.0f;
    uint32_t flags = 0;
};

// Lays a string out against a point anchor the way the game's text calls expect: (x, y)
// is the top-left of the text box unless the flags centre or right-align the lines on x
// or centre or bottom-align the box on y; '\n' starts a new line; nothing ever wraps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/GlyphAtlas.h"

namespace text {

// One glyph on screen: pixel rectangle and texel rectangle (0..1) in its atlas page.
struct PlacedGlyph {
    int page = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    // The text box (every line's advance width, all lines' height), pixels.
    float left = 0, top = 0, right = 0, bottom = 0;
    int lineCount = 0;
};

// The game's text bytes as characters, read through the Western Windows code page
// (ASCII unchanged, 0xA0..0xFF as Latin-1, 0x80..0x9F as that code page's punctuation).
std::u32string DecodeAnsi(const std::string& bytes);

// The raster size an atlas is built at for a requested font size: the nearest whole pixel
// size, 1 to 512. The layout scales the glyphs by size / raster size, so a size that
// changes every frame reuses the few atlases around it.
int RasterSizeFor(float size);

// Lays out text drawn at size pixels with atlas (built at RasterSizeFor(size)).
TextLayoutResult LayoutText(GlyphAtlas& atlas, const std::u32string& text, float size, float x, float y,
                            uint32_t flags);

}  // namespace text

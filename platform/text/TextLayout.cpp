// Line breaking, alignment and glyph placement.
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextFlags.h"

namespace text {

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes keep their C1 code.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Each byte gives exactly one character: 0x80 becomes U+20AC through the table, while 0x41 and
// 0xE9 keep their value. The cast to unsigned matters where char is signed, as high bytes would
// otherwise be negative.
std::u32string DecodeAnsi(const std::string& bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            out.push_back(kCp1252High[b - 0x80]);
        else
            out.push_back(b);
    }
    return out;
}

// Rounds to whole pixels so that nearby sizes share an atlas: 13.4 uses the one for 13. LayoutText
// scales the remainder, and sizes above 512 are enlarged from 512.
int RasterSizeFor(float size)
{
    if (!(size >= 1.0f)) return 1;  // also NaN
    if (size > 512.0f) return 512;
    return static_cast<int>(std::lround(size));
}

TextLayoutResult LayoutText(GlyphAtlas& atlas, const std::u32string& text, float size, float x, float y,
                            uint32_t flags)
{
    TextLayoutResult result;
    // Atlas metrics are in raster pixels and need this factor: size 15 from an atlas of 12 gives
    // 1.25.
    const float scale = size > 0 ? size / static_cast<float>(atlas.GetPixelSize()) : 0.0f;
    const LineMetrics& m = atlas.GetLineMetrics();
    const float lineHeight = m.lineHeight * scale;
    const float inv = 1.0f / static_cast<float>(atlas.GetPageSize());

    // Lines first: their widths decide where each one starts.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t begin = 0;
    // Running one step past the end closes the last line. Empty text therefore counts as one line,
    // and a trailing newline adds an empty one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        float width = 0;
        char32_t previous = 0;
        for (size_t k = begin; k < i; ++k) {
            const char32_t c = text[k];
            // A carriage return has no width and leaves previous alone, so CRLF text measures like
            // LF text.
            if (c == U'\r') continue;
            if (previous) width += atlas.Kerning(previous, c) * scale;
            width += atlas.Get(c).advance * scale;
            previous = c;
        }
        lines.push_back({begin, i, width});
        begin = i + 1;
    }
    result.lineCount = static_cast<int>(lines.size());
    const float height = lineHeight * static_cast<float>(lines.size());

    float top = y;
    if (flags & kAlignBottom)
        top = y - height;
    else if (flags & kAlignVCenter)
        top = y - height * 0.5f;

    float boxLeft = x, boxRight = x;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float start = x;
        if (flags & kAlignRight)
            start = x - line.width;
        else if (flags & kAlignCenter)
            start = x - line.width * 0.5f;
        boxLeft = std::min(boxLeft, start);
        boxRight = std::max(boxRight, start + line.width);
        // With top 50, a line height of 18 and an ascender of 14, the second line's baseline is at
        // 82.
        const float baseline = top + static_cast<float>(li) * lineHeight + m.ascender * scale;
        float pen = start;
        // This pass has to advance the pen exactly as the measuring pass did, with the same skips
        // and kerning, or centred and right-aligned lines would miss their anchor. Resetting
        // previous stops kerning across lines.
        char32_t previous = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            const char32_t c = text[k];
            if (c == U'\r') continue;
            if (previous) pen += atlas.Kerning(previous, c) * scale;
            const AtlasGlyph& g = atlas.Get(c);
            // Blank glyphs produce no quad but still advance the pen below.
            if (g.width > 0 && g.height > 0) {
                PlacedGlyph p;
                p.page = g.page;
                p.x0 = pen + static_cast<float>(g.left) * scale;
                // g.top counts upwards from the baseline while y grows downwards, hence the
                // subtraction.
                p.y0 = baseline - static_cast<float>(g.top) * scale;
                p.x1 = p.x0 + static_cast<float>(g.width) * scale;
                p.y1 = p.y0 + static_cast<float>(g.height) * scale;
                p.u0 = static_cast<float>(g.x) * inv;
                p.v0 = static_cast<float>(g.y) * inv;
                p.u1 = static_cast<float>(g.x + g.width) * inv;
                p.v1 = static_cast<float>(g.y + g.height) * inv;
                result.glyphs.push_back(p);
            }
            pen += g.advance * scale;
            previous = c;
        }
    }
    result.left = boxLeft;
    result.right = boxRight;
    result.top = top;
    result.bottom = top + height;
    return result;
}

}  // namespace text

// One font face loaded from a file through FreeType: its line metrics and glyph bitmaps at
// any pixel size. FreeType stays inside the source file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace text {

struct LineMetrics {
    float ascender = 0;    // pixels above the baseline
    float descender = 0;   // pixels below the baseline (positive)
    float lineHeight = 0;  // baseline to baseline
};

// An 8-bit coverage bitmap of one glyph, rows top first, placed against the pen position.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;        // pen x to the bitmap's left edge
    int top = 0;         // baseline to the bitmap's top edge (up is positive)
    float advance = 0;   // pen movement in pixels
    bool found = false;  // the face has a glyph for the character
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    // Null when the file cannot be read as a font.
    static std::unique_ptr<FontFace> Load(const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& GetPath() const { return path; }
    const std::string& GetFamily() const { return family; }

    LineMetrics GetLineMetrics(int pixelSize);
    // The glyph of a character at a pixel size; a character the face lacks gives its
    // "missing glyph" box with found false.
    GlyphBitmap Rasterise(char32_t character, int pixelSize);
    // Pair adjustment of the pen between two characters, in pixels (0 without a kerning table).
    float Kerning(char32_t left, char32_t right, int pixelSize);

private:
    struct Impl;
    FontFace(std::unique_ptr<Impl> impl, std::string path, std::string family);
    bool SetSize(int pixelSize);

    std::unique_ptr<Impl> impl;
    std::string path;
    std::string family;
    int currentSize = 0;
};

}  // namespace text

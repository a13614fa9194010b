// The glyphs of one face at one pixel size, packed into 8-bit coverage pages that live on
// the GPU. Printable ASCII is rasterised when the atlas is made; any other character when
// it is first asked for. Pages changed on the CPU are uploaded again before a draw.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/text/FontFace.h"

namespace text {

struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0;  // top-left texel in the page
    int width = 0, height = 0;
    int left = 0, top = 0;  // placement against the pen, as GlyphBitmap
    float advance = 0;
};

class GlyphAtlas {
public:
    // device may be null (layout only, nothing uploaded).
    GlyphAtlas(FontFace& face, int pixelSize, gpu::Device* device);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    FontFace& GetFace() const { return face; }
    int GetPixelSize() const { return pixelSize; }
    const LineMetrics& GetLineMetrics() const { return metrics; }
    int GetPageSize() const { return pageSize; }
    int GetPageCount() const { return static_cast<int>(pages.size()); }

    // The glyph of a character, rasterised on first use.
    const AtlasGlyph& Get(char32_t character);
    float Kerning(char32_t left, char32_t right) { return face.Kerning(left, right, pixelSize); }

    // Uploads every page changed since the last call; the page textures are R8_UNORM.
    void Upload();
    gpu::TextureHandle GetPageTexture(int page) const;
    // Coverage texels of a page (rows top first), for tests and tools.
    const std::vector<uint8_t>& GetPagePixels(int page) const
    {
        return pages[static_cast<size_t>(page)].pixels;
    }

    // How many glyph bitmaps this atlas has rasterised.
    int GetRasterisedCount() const { return rasterised; }

private:
    struct Page {
        std::vector<uint8_t> pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = true;
        gpu::TextureHandle texture;
    };
    void Place(const GlyphBitmap& bitmap, AtlasGlyph& glyph);
    void AddPage();

    FontFace& face;
    int pixelSize;
    gpu::Device* device;
    LineMetrics metrics;
    int pageSize;
    std::vector<Page> pages;
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    int rasterised = 0;
};

}  // namespace text

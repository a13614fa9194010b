// Shelf packing of glyph bitmaps into square coverage pages.
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace text {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph so filtering never bleeds
}

GlyphAtlas::GlyphAtlas(FontFace& f, int size, gpu::Device* d)
    : face(f), pixelSize(std::max(1, size)), device(d)
{
    metrics = face.GetLineMetrics(pixelSize);
    // About 16 glyphs of the size across a page, a power of two from 256 to 2048.
    pageSize = 256;
    while (pageSize < pixelSize * 16 && pageSize < 2048) pageSize *= 2;
    // Place packs against pageSize, so that has to be settled before this loop. A pixelSize of 20
    // wants 320 texels and gets a 512 page.
    for (char32_t c = 32; c < 127; ++c) Get(c);
}

GlyphAtlas::~GlyphAtlas()
{
    if (!device) return;
    for (Page& p : pages)
        if (p.texture.IsValid()) device->DestroyTexture(p.texture);
}

// The reference stays valid as more glyphs are added, since unordered_map does not move its
// elements on a rehash. Characters the face lacks are cached as well, each under its own code.
const AtlasGlyph& GlyphAtlas::Get(char32_t character)
{
    auto it = glyphs.find(character);
    if (it != glyphs.end()) return it->second;
    const GlyphBitmap bitmap = face.Rasterise(character, pixelSize);
    ++rasterised;
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.advance = bitmap.advance;
    Place(bitmap, glyph);
    return glyphs.emplace(character, glyph).first->second;
}

void GlyphAtlas::Place(const GlyphBitmap& bitmap, AtlasGlyph& glyph)
{
    // A glyph larger than a page (never at the sizes used) is clipped to the page.
    const int w = std::min(bitmap.width, pageSize - 2 * kPadding);
    // Keeping a border on both sides leaves 254 texels of a 256 page, so a clipped glyph still
    // fits a fresh page exactly.
    const int h = std::min(bitmap.height, pageSize - 2 * kPadding);
    glyph.width = std::max(0, w);
    glyph.height = std::max(0, h);
    // The advance is already set by Get, so a space still moves the pen.
    if (glyph.width == 0 || glyph.height == 0) return;  // blanks take no texels
    const int needW = glyph.width + kPadding, needH = glyph.height + kPadding;
    if (pages.empty()) AddPage();
    Page* page = &pages.back();
    // needW holds the left padding and the extra kPadding keeps the right border empty. On a 256
    // page with shelfX at 240, a width of 14 fits and 15 starts a new shelf.
    if (page->shelfX + needW + kPadding > pageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    // Also reached in mid-shelf by a glyph too tall for the space left. AddPage may move the pages
    // in memory, so the pointer is fetched again.
    if (page->shelfY + needH + kPadding > pageSize) {
        AddPage();
        page = &pages.back();
    }
    glyph.page = static_cast<int>(pages.size()) - 1;
    glyph.x = page->shelfX + kPadding;
    glyph.y = page->shelfY + kPadding;
    // Source rows step by the full bitmap width even when the glyph was clipped.
    for (int row = 0; row < glyph.height; ++row)
        std::memcpy(&page->pixels[static_cast<size_t>(glyph.y + row) * pageSize + glyph.x],
                    &bitmap.coverage[static_cast<size_t>(row) * bitmap.width],
                    static_cast<size_t>(glyph.width));
    page->shelfX += needW;
    page->shelfHeight = std::max(page->shelfHeight, needH);
    page->dirty = true;
}

void GlyphAtlas::AddPage()
{
    Page page;
    // Zeroed texels are what make the padding empty.
    page.pixels.assign(static_cast<size_t>(pageSize) * pageSize, 0);
    pages.push_back(std::move(page));
}

void GlyphAtlas::Upload()
{
    if (!device) return;
    for (Page& p : pages) {
        // A page is uploaded whole, however few glyphs were added to it.
        if (!p.dirty) continue;
        if (!p.texture.IsValid()) {
            gpu::TextureDesc desc;
            desc.format = gpu::Format::R8_UNORM;
            desc.width = desc.height = pageSize;
            p.texture = device->CreateTexture(desc);
        }
        device->UploadTexture(p.texture, 0, 0, p.pixels.data(), p.pixels.size());
        p.dirty = false;
    }
}

gpu::TextureHandle GlyphAtlas::GetPageTexture(int page) const
{
    if (page < 0 || page >= static_cast<int>(pages.size())) return {};
    return pages[static_cast<size_t>(page)].texture;
}

}  // namespace text

// FreeType faces: one library per process, one face per loaded file.
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <mutex>

namespace text {

namespace {

// The library lives for the whole process; faces refer to it until they are closed.
FT_Library Library()
{
    // One thread runs the initialisation while others wait for it. A failure leaves the pointer
    // null for the rest of the process, so Load then returns null each time.
    static std::once_flag once;
    static FT_Library library = nullptr;
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    });
    return library;
}

// FreeType reports these values in 26.6 fixed point, 64 units to a pixel, so 832 becomes 13.0.
float FromFixed(FT_Pos v)
{
    return static_cast<float>(v) / 64.0f;
}

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    ~Impl()
    {
        if (face) FT_Done_Face(face);
    }
};

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, int index)
{
    FT_Library library = Library();
    if (!library || path.empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (FT_New_Face(library, path.c_str(), index, &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    // Bitmap-only faces are refused because SetSize asks for arbitrary pixel sizes. Returning here
    // also closes the face, through Impl's destructor.
    if (!FT_IS_SCALABLE(impl->face)) return nullptr;
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    std::string family = impl->face->family_name ? impl->face->family_name : "";
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl), path, std::move(family)));
}

FontFace::FontFace(std::unique_ptr<Impl> i, std::string p, std::string f)
    : impl(std::move(i)), path(std::move(p)), family(std::move(f))
{
}

FontFace::~FontFace() = default;

// The size is state on the face that later calls share. currentSize starts at 0 and requests are
// raised to at least 1, so the first call reaches FreeType; a failure leaves currentSize as it
// was.
bool FontFace::SetSize(int pixelSize)
{
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize == currentSize) return true;
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize = pixelSize;
    return true;
}

LineMetrics FontFace::GetLineMetrics(int pixelSize)
{
    LineMetrics m;
    if (!SetSize(pixelSize)) return m;
    const FT_Size_Metrics& sm = impl->face->size->metrics;
    m.ascender = FromFixed(sm.ascender);
    m.descender = -FromFixed(sm.descender);
    m.lineHeight = FromFixed(sm.height);
    // An ascender of 14 and a descender of 4 with a height of 17 give 18, which keeps adjacent
    // lines from overlapping.
    if (m.lineHeight < m.ascender + m.descender) m.lineHeight = m.ascender + m.descender;
    return m;
}

GlyphBitmap FontFace::Rasterise(char32_t character, int pixelSize)
{
    GlyphBitmap g;
    if (!SetSize(pixelSize)) return g;
    FT_Face face = impl->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
    g.found = index != 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return g;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = FromFixed(slot->advance.x);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    // The new texels are zero, so a bitmap in another pixel mode comes back with its size and
    // placement but blank.
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    for (int y = 0; y < g.height; ++y) {
        // Rows in FreeType's buffer are pitch bytes apart, which can differ from the width, while
        // coverage is packed without gaps; hence one copy per row.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::memcpy(&g.coverage[static_cast<size_t>(y) * g.width], row, static_cast<size_t>(g.width));
    }
    return g;
}

float FontFace::Kerning(char32_t left, char32_t right, int pixelSize)
{
    FT_Face face = impl->face;
    // A face without kerning returns before its current size is touched.
    if (!FT_HAS_KERNING(face) || !SetSize(pixelSize)) return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0.0f;
    return FromFixed(delta.x);
}

}  // namespace text

// The text layer over fontconfig and FreeType (no GPU): family lookup, never a null font,
// box placement and alignment, several lines, scaled sizes and the bounded atlas cache.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/FontFactory.h"
#include "platform/text/FontFinder.h"
#include "platform/text/TextFlags.h"

using namespace text;

TEST(FontFinderLive, GameFamiliesFindTheirFreeFacesAndUnknownOnesTheDefault)
{
    struct Case {
        const char* asked;
        const char* family;
    } cases[] = {
        {"Consolas", "DejaVu Sans Mono"}, {"consolas", "DejaVu Sans Mono"},         {"Arial", "DejaVu Sans"},
        {"DejaVu Serif", "DejaVu Serif"}, {"No Such Family At All", "DejaVu Sans"}, {"", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const FontFile f = FindFontFile(c.asked);
        EXPECT_FALSE(f.path.empty()) << c.asked;
        EXPECT_EQ(f.family, c.family) << c.asked;
    }
    EXPECT_EQ(AliasFamily("Courier New"), "DejaVu Sans Mono");
    EXPECT_EQ(AliasFamily("Whatever"), "Whatever");
}

TEST(FontFactoryLive, EveryFamilyGivesAFontThatMeasures)
{
    FontFactory factory(nullptr);
    for (const char* family : {"Consolas", "Arial", "Definitely Not Installed", ""}) {
        Font* font = factory.CreateFont(family);
        ASSERT_NE(font, nullptr) << family;
        ASSERT_NE(font->GetFace(), nullptr) << family;
        EXPECT_EQ(font->GetFamily(), family);
        const TextLayoutResult r = font->Measure("Loading", 35, 50, 620, 0);
        EXPECT_EQ(r.glyphs.size(), 7u) << family;
        EXPECT_GT(r.right - r.left, 50.0f) << family;
    }
    // Consolas and Arial are two faces; a monospaced one gives equal advances.
    Font* mono = factory.CreateFont("Consolas");
    Font* sans = factory.CreateFont("Arial");
    EXPECT_NE(mono->GetFace(), sans->GetFace());
    const float wi = mono->Measure("iiii", 20, 0, 0, 0).right;
    const float wm = mono->Measure("MMMM", 20, 0, 0, 0).right;
    EXPECT_FLOAT_EQ(wi, wm);
    EXPECT_LT(sans->Measure("iiii", 20, 0, 0, 0).right, sans->Measure("MMMM", 20, 0, 0, 0).right);
}

TEST(TextLayoutLive, AnchorFlagsPlaceTheBoxAndEveryLine)
{
    FontFactory factory(nullptr);
    Font* font = factory.CreateFont("Arial");
    const float x = 400, y = 300;
    const TextLayoutResult plain = font->Measure("Wide line\nab", 25, x, y, 0);
    ASSERT_EQ(plain.lineCount, 2);
    const float width = plain.right - plain.left, height = plain.bottom - plain.top;
    EXPECT_FLOAT_EQ(plain.left, x);
    EXPECT_FLOAT_EQ(plain.top, y);
    EXPECT_GT(height, 2 * 25.0f);  // two lines of a 25-pixel font, with line gap
    // Glyph ink stays inside the box's rows: the first line's glyphs in the top half, the
    // second line's in the bottom half.
    const size_t firstLine = 8;  // "Wide line" has eight visible glyphs
    ASSERT_EQ(plain.glyphs.size(), firstLine + 2);
    for (size_t i = 0; i < plain.glyphs.size(); ++i) {
        const PlacedGlyph& g = plain.glyphs[i];
        EXPECT_GE(g.y0, plain.top);
        EXPECT_LE(g.y1, plain.bottom);
        if (i < firstLine)
            EXPECT_LT(g.y1, plain.top + height * 0.5f + 6);
        else
            EXPECT_GT(g.y0, plain.top + height * 0.5f - 6);
    }

    struct Case {
        uint32_t flags;
        float left, top;
    } cases[] = {
        {kAlignCenter, x - width / 2, y},
        {kAlignRight, x - width, y},
        {kAlignVCenter, x, y - height / 2},
        {kAlignBottom, x, y - height},
        {kAlignCenter | kAlignVCenter, x - width / 2, y - height / 2},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = font->Measure("Wide line\nab", 25, x, y, c.flags);
        EXPECT_NEAR(r.left, c.left, 0.01f) << c.flags;
        EXPECT_NEAR(r.top, c.top, 0.01f) << c.flags;
    }
    // Centring works per line: the short second line is centred on x too.
    const TextLayoutResult centred = font->Measure("Wide line\nab", 25, x, y, kAlignCenter);
    const PlacedGlyph& a = centred.glyphs[firstLine];
    const PlacedGlyph& b = centred.glyphs[firstLine + 1];
    EXPECT_NEAR((a.x0 + b.x1) / 2, x, 3.0f);
}

TEST(TextLayoutLive, FractionalSizesScaleTheNearestAtlas)
{
    FontFactory factory(nullptr);
    Font* font = factory.CreateFont("Consolas");
    const float w36 = font->Measure("12345", 36, 0, 0, 0).right;
    const float w364 = font->Measure("12345", 36.4f, 0, 0, 0).right;
    EXPECT_NEAR(w364, w36 * 36.4f / 36.0f, 0.01f);
    EXPECT_EQ(RasterSizeFor(36.4f), 36);
    EXPECT_EQ(RasterSizeFor(36.5f), 37);
    EXPECT_EQ(RasterSizeFor(0.0f), 1);
    EXPECT_EQ(RasterSizeFor(std::nanf("")), 1);
    EXPECT_EQ(RasterSizeFor(5000.0f), 512);
}

TEST(GlyphCacheLive, AGrowingSizeReusesAFewAtlasesAndTheCacheStaysBounded)
{
    FontFactory factory(nullptr, 4);
    Font* font = factory.CreateFont("Consolas");
    // The countdown grows from 36 to 38 pixels over a second of frames.
    for (int frame = 0; frame <= 60; ++frame) font->Measure("10", 36.0f + 2.0f * frame / 60.0f, 0, 0, 0);
    EXPECT_EQ(factory.GetAtlasesBuilt(), 3);  // 36, 37 and 38
    // Once more: all cached, nothing new is built.
    for (int frame = 0; frame <= 60; ++frame) font->Measure("10", 36.0f + 2.0f * frame / 60.0f, 0, 0, 0);
    EXPECT_EQ(factory.GetAtlasesBuilt(), 3);
    // Twenty distinct sizes keep only the limit.
    for (int s = 10; s < 30; ++s) font->Measure("x", static_cast<float>(s), 0, 0, 0);
    EXPECT_EQ(factory.GetAtlasCount(), 4);
    // The atlas of a size rasterises each glyph once.
    GlyphAtlas& atlas = factory.AtlasFor(*font->GetFace(), 29);
    const int before = atlas.GetRasterisedCount();
    font->Measure("xxxx", 29, 0, 0, 0);
    font->Measure("\xe9\xe9", 29, 0, 0, 0);  // two é: one new glyph
    EXPECT_EQ(atlas.GetRasterisedCount(), before + 1);
}

TEST(TextDecodingLive, GameBytesReadAsTheWesternCodePage)
{
    const std::u32string s = DecodeAnsi(std::string("A\xe9\x80\x92\x81", 5));
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], U'A');
    EXPECT_EQ(s[1], U'\u00e9');
    EXPECT_EQ(s[2], U'\u20ac');
    EXPECT_EQ(s[3], U'\u2019');
    EXPECT_EQ(s[4], U'\u0081');
}

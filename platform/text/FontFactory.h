// The text layer's factory: it finds faces by family name, keeps the glyph atlases of the
// sizes in use (a bounded cache, least recently used first out) and owns the GPU objects
// that draw strings. Fonts made here live as long as the factory.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace text {

class Font;

class FontFactory {
public:
    // device may be null: fonts then measure and lay out text but draw nothing.
    // atlasLimit is how many (face, raster size) atlases are kept at once.
    explicit FontFactory(gpu::Device* device, int atlasLimit = 16);
    ~FontFactory();
    FontFactory(const FontFactory&) = delete;
    FontFactory& operator=(const FontFactory&) = delete;

    // A new font of that family (aliases and the default face as FindFontFile); never
    // null. The factory owns it.
    Font* CreateFont(const std::string& family);

    // The atlas of a face at a raster size, built on first use; may evict the least
    // recently used atlas beyond the limit.
    GlyphAtlas& AtlasFor(FontFace& face, int rasterSize);
    int GetAtlasCount() const { return static_cast<int>(atlases.size()); }
    int GetAtlasesBuilt() const { return atlasesBuilt; }

    // Draws a laid-out string in colour 0xAABBGGRR into the bound render target, its
    // pixel coordinates relative to the current viewport.
    void Draw(GlyphAtlas& atlas, const TextLayoutResult& layout, uint32_t colour, uint32_t flags);

    gpu::Device* GetDevice() const { return device; }

private:
    struct AtlasEntry {
        FontFace* face;
        int size;
        std::unique_ptr<GlyphAtlas> atlas;
    };
    FontFace* FaceForFile(const std::string& path, int index);
    bool PrepareRenderer();

    gpu::Device* device;
    int atlasLimit;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;  // by file and index
    std::list<AtlasEntry> atlases;                                           // most recently used first
    int atlasesBuilt = 0;
    std::vector<std::unique_ptr<Font>> fonts;

    // Drawing.
    bool rendererTried = false;
    gpu::ProgramHandle program;
    gpu::LayoutHandle layout;
    gpu::SamplerHandle sampler;
    gpu::BufferHandle vertexBuffer;
    size_t vertexCapacity = 0;  // bytes
    gpu::BufferHandle frameBuffer;
    std::vector<uint8_t> vertices;
};

// One font family: what the game's text items hold and draw with.
class Font {
public:
    Font(FontFactory& factory, FontFace* face, std::string family);

    // The family asked for, and the face that draws it (null only on a machine without
    // any font file, where nothing is drawn).
    const std::string& GetFamily() const { return family; }
    FontFace* GetFace() const { return face; }

    // The layout of text (the game's bytes, see DecodeAnsi) at size pixels anchored at
    // (x, y) with the flags.
    TextLayoutResult Measure(const std::string& text, float size, float x, float y, uint32_t flags);
    // Lays out and draws; colour is 0xAABBGGRR.
    void DrawString(const std::string& text, float size, float x, float y, uint32_t colour, uint32_t flags);

private:
    FontFactory& factory;
    FontFace* face;
    std::string family;
};

}  // namespace text

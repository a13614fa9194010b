// Fonts, the atlas cache and the string renderer (one dynamic vertex buffer of glyph
// quads, drawn page by page with alpha blending and no depth).
#include "platform/text/FontFactory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/text/FontFinder.h"
#include "platform/text/TextFlags.h"

namespace text {

namespace {

// Maps pixels with y pointing down to clip space with y pointing up: in an 800 by 600 viewport (0,
// 0) becomes (-1, 1) and (400, 300) becomes (0, 0). The input names have to match those given to
// CreateLayout in PrepareRenderer.
const char* kVertexShader = R"(#version 450
layout(std140, binding = 0) uniform TextFrame { vec4 Target; };  // viewport w, h; aliased
in vec2 POSITION;
in vec2 TEXCOORD;
in vec4 COLOR;
out vec2 uv;
out vec4 colour;
void main()
{
    uv = TEXCOORD;
    colour = COLOR;
    gl_Position = vec4(POSITION.x / Target.x * 2.0 - 1.0, 1.0 - POSITION.y / Target.y * 2.0, 0.0, 1.0);
}
)";

// The atlas holds only coverage, so it scales the alpha and leaves the text colour alone. Draw
// sets Target.z to 1 for kAliased, and each pixel is then either fully covered or empty.
const char* kFragmentShader = R"(#version 450
layout(std140, binding = 0) uniform TextFrame { vec4 Target; };
layout(binding = 0) uniform sampler2D Atlas;
in vec2 uv;
in vec4 colour;
layout(location = 0) out vec4 Result;
void main()
{
    float coverage = texture(Atlas, uv).r;
    if (Target.z > 0.5) coverage = coverage >= 0.5 ? 1.0 : 0.0;
    Result = vec4(colour.rgb, colour.a * coverage);
}
)";

// The byte offsets 0, 8 and 16 of position, texture coordinate and colour are repeated in
// PrepareRenderer's layout, so the two have to change together.
struct Vertex {
    float x, y, u, v;
    uint32_t colour;  // 0xAABBGGRR: bytes R, G, B, A in memory
};
static_assert(sizeof(Vertex) == 20);

}  // namespace

FontFactory::FontFactory(gpu::Device* d, int limit) : device(d), atlasLimit(std::max(1, limit)) {}

// The atlases go first because they destroy their page textures through the device and refer to
// the faces, which are freed later with the members. The device therefore has to outlive the
// factory.
FontFactory::~FontFactory()
{
    fonts.clear();
    atlases.clear();
    if (!device) return;
    if (program.IsValid()) device->DestroyProgram(program);
    if (layout.IsValid()) device->DestroyLayout(layout);
    if (sampler.IsValid()) device->DestroySampler(sampler);
    if (vertexBuffer.IsValid()) device->DestroyBuffer(vertexBuffer);
    if (frameBuffer.IsValid()) device->DestroyBuffer(frameBuffer);
}

// Fonts and atlases keep the raw pointer returned here. It stays valid because entries are not
// removed from the map while the factory lives. A failed load is not stored, so asking again tries
// the file again.
FontFace* FontFactory::FaceForFile(const std::string& path, int index)
{
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second.get();
    std::unique_ptr<FontFace> face = FontFace::Load(path, index);
    FontFace* raw = face.get();
    if (face) faces.emplace(key, std::move(face));
    return raw;
}

Font* FontFactory::CreateFont(const std::string& family)
{
    FontFile file = FindFontFile(family);
    FontFace* face = FaceForFile(file.path, file.index);
    if (!face) {
        // This second attempt covers a file that was found but could not be loaded as a face. If
        // it fails too, the font is still made, with a null face.
        file = DefaultFontFile();
        face = FaceForFile(file.path, file.index);
    }
    if (!face)
        std::fprintf(stderr, "No font file found for \"%s\"; its texts are not drawn\n", family.c_str());
    fonts.push_back(std::make_unique<Font>(*this, face, family));
    return fonts.back().get();
}

// A hit is spliced to the front, which relinks the list node without moving the atlas. A miss is
// built at the front and the back is dropped; as the limit is at least 1, the new atlas survives.
// With a limit of 2, using A, B, A, C evicts B. The returned reference holds only until a later
// call evicts that atlas.
GlyphAtlas& FontFactory::AtlasFor(FontFace& face, int rasterSize)
{
    for (auto it = atlases.begin(); it != atlases.end(); ++it) {
        if (it->face == &face && it->size == rasterSize) {
            if (it != atlases.begin()) atlases.splice(atlases.begin(), atlases, it);
            return *atlases.front().atlas;
        }
    }
    atlases.push_front({&face, rasterSize, std::make_unique<GlyphAtlas>(face, rasterSize, device)});
    ++atlasesBuilt;
    while (static_cast<int>(atlases.size()) > atlasLimit) atlases.pop_back();
    return *atlases.front().atlas;
}

// Creates the GPU objects on the first draw. The attempt is made once: after a failure later calls
// return false at once, so the error is printed a single time and no string is drawn.
bool FontFactory::PrepareRenderer()
{
    if (!device) return false;
    if (rendererTried) return program.IsValid() && layout.IsValid();
    rendererTried = true;
    std::string log;
    program = device->CreateProgram({kVertexShader, "", kFragmentShader}, &log);
    if (!program.IsValid()) {
        std::fprintf(stderr, "Text shader failed: %s\n", log.c_str());
        return false;
    }
    std::string error;
    layout = device->CreateLayout({{"POSITION", 0, gpu::Format::R32G32_FLOAT, 0, 0, false, 0},
                                   {"TEXCOORD", 0, gpu::Format::R32G32_FLOAT, 8, 0, false, 0},
                                   {"COLOR", 0, gpu::Format::R8G8B8A8_UNORM, 16, 0, false, 0}},
                                  device->GetInputSignature(program), &error);
    if (!layout.IsValid()) {
        std::fprintf(stderr, "Text vertex layout failed: %s\n", error.c_str());
        return false;
    }
    gpu::SamplerDesc s;
    s.minFilter = s.magFilter = s.mipFilter = gpu::Filter::Linear;
    sampler = device->CreateSampler(s);
    // The 16 bytes are the single vec4 of TextFrame, filled from frame in Draw.
    frameBuffer = device->CreateBuffer({gpu::BufferKind::Uniform, 16, true}, nullptr);
    return true;
}

void FontFactory::Draw(GlyphAtlas& atlas, const TextLayoutResult& text, uint32_t colour, uint32_t flags)
{
    if (text.glyphs.empty() || !PrepareRenderer()) return;
    // Layout may just have rasterised new characters. Their pages must reach the GPU before
    // drawing, and a page has no texture until its first upload.
    atlas.Upload();

    // Quads grouped by page, one draw per page.
    std::vector<PlacedGlyph> glyphs = text.glyphs;
    // Grouping by page keeps texture changes few, and the stable sort preserves text order within
    // a page. The caller's result is const, so a copy is sorted.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.page < b.page; });
    vertices.resize(glyphs.size() * 6 * sizeof(Vertex));
    Vertex* v = reinterpret_cast<Vertex*>(vertices.data());
    for (const PlacedGlyph& g : glyphs) {
        const Vertex tl{g.x0, g.y0, g.u0, g.v0, colour}, tr{g.x1, g.y0, g.u1, g.v0, colour};
        const Vertex bl{g.x0, g.y1, g.u0, g.v1, colour}, br{g.x1, g.y1, g.u1, g.v1, colour};
        *v++ = tl;
        *v++ = tr;
        *v++ = bl;
        *v++ = bl;
        *v++ = tr;
        *v++ = br;
    }
    // The buffer at least doubles when it must grow, so slowly lengthening strings do not recreate
    // it each time. A glyph takes 120 bytes: going from 10 glyphs to 11 needs 1320 bytes and
    // allocates 2400.
    if (vertices.size() > vertexCapacity) {
        if (vertexBuffer.IsValid()) device->DestroyBuffer(vertexBuffer);
        vertexCapacity = std::max(vertices.size(), vertexCapacity * 2);
        vertexBuffer = device->CreateBuffer({gpu::BufferKind::Vertex, vertexCapacity, true}, nullptr);
    }
    device->UpdateBuffer(vertexBuffer, 0, vertices.data(), vertices.size());

    const gpu::Viewport vp = device->GetViewport();
    // The vertex shader divides by the width and height, so an empty viewport is raised to 1.
    const float frame[4] = {std::max(1.0f, vp.width), std::max(1.0f, vp.height),
                            (flags & kAliased) ? 1.0f : 0.0f, 0.0f};
    device->UpdateBuffer(frameBuffer, 0, frame, sizeof frame);

    gpu::BlendState blend;
    blend.target[0].blendEnable = true;
    blend.target[0].srcBlend = gpu::Blend::SrcAlpha;
    blend.target[0].destBlend = gpu::Blend::InvSrcAlpha;
    // Source alpha is added whole rather than multiplied by itself: 0.5 drawn over 0.5 leaves 0.75
    // in the target.
    blend.target[0].srcBlendAlpha = gpu::Blend::One;
    blend.target[0].destBlendAlpha = gpu::Blend::InvSrcAlpha;
    gpu::DepthStencilState depth;
    depth.depthEnable = false;
    depth.depthWrite = false;
    gpu::RasterState raster;
    raster.cullMode = gpu::CullMode::None;
    raster.depthClip = false;

    device->SetProgram(program);
    device->SetUniformBuffer(0, frameBuffer, 0, sizeof frame);
    device->SetBlendState(blend);
    device->SetDepthStencilState(depth);
    device->SetRasterState(raster);
    device->SetLayout(layout);
    device->SetVertexBuffer(0, vertexBuffer, sizeof(Vertex), 0);
    device->SetTopology(gpu::Topology::TriangleList);
    device->SetSampler(0, sampler);
    size_t first = 0;
    // Each run of equal pages is one draw, at six vertices per glyph. Pages 0, 0, 1 give 12
    // vertices from 0, then 6 from 12.
    while (first < glyphs.size()) {
        size_t last = first;
        while (last < glyphs.size() && glyphs[last].page == glyphs[first].page) ++last;
        device->SetTexture(0, atlas.GetPageTexture(glyphs[first].page));
        device->Draw(static_cast<int>((last - first) * 6), static_cast<int>(first * 6));
        first = last;
    }
    // Whatever draws next sets its own program, layout and buffers; the states changed
    // here go back to the device defaults, which every effect pass states in full anyway.
    if (flags & kRestoreState) {
        device->SetBlendState(gpu::BlendState{});
        device->SetDepthStencilState(gpu::DepthStencilState{});
        device->SetRasterState(gpu::RasterState{});
        device->SetTexture(0, {});
    }
}

Font::Font(FontFactory& f, FontFace* fa, std::string name) : factory(f), face(fa), family(std::move(name)) {}

TextLayoutResult Font::Measure(const std::string& text, float size, float x, float y, uint32_t flags)
{
    // Without a face the box collapses to the anchor point, with no glyphs.
    if (!face) {
        TextLayoutResult empty;
        empty.left = empty.right = x;
        empty.top = empty.bottom = y;
        return empty;
    }
    GlyphAtlas& atlas = factory.AtlasFor(*face, RasterSizeFor(size));
    return LayoutText(atlas, DecodeAnsi(text), size, x, y, flags);
}

void Font::DrawString(const std::string& text, float size, float x, float y, uint32_t colour, uint32_t flags)
{
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!face || text.empty() || !(size > 0)) return;
    // The reference stays good through the draw because neither LayoutText nor Draw asks the
    // factory for another atlas.
    GlyphAtlas& atlas = factory.AtlasFor(*face, RasterSizeFor(size));
    const TextLayoutResult layout = LayoutText(atlas, DecodeAnsi(text), size, x, y, flags);
    factory.Draw(atlas, layout, colour, flags);
}

}  // namespace text

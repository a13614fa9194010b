// Textures on llvmpipe: DDS files uploaded and read back, a textured quad drawn through an
// effect (orientation, sRGB views of plain and block-compressed files), and the skybox
// effect drawing a generated-style cube map with each face where the camera looks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/RenderTarget.h"
#include "render/TextureManager.h"
#include "support/DdsFixture.h"
#include "support/GlTestContext.h"

using gpu::Format;

namespace {

// The channel order is that of an R8G8B8A8 texel in memory, so Texels can write the fields
// straight out and At can read four bytes straight back.
struct Rgba {
    uint8_t r, g, b, a;
};

// A DDS file with the given DX10 format, size, mips and layers; the surfaces as given.
std::vector<uint8_t> Dds(uint32_t dxgi, int width, int height, int mips, bool cube,
                         const std::vector<uint8_t>& data)
{
    // Nothing here checks data against the header. The caller must supply it in DDS order: layer
    // after layer, each with its whole mip chain, largest level first.
    ddsfixture::Header s = ddsfixture::Dx10(dxgi);
    s.width = static_cast<uint32_t>(width);
    s.height = static_cast<uint32_t>(height);
    s.mips = static_cast<uint32_t>(mips);
    // In the DX10 header 4 is the misc flag for a cube map; 0 leaves a plain 2D texture.
    s.misc = cube ? 4 : 0;
    std::vector<uint8_t> file = ddsfixture::Make(s);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Because the texels are all alike, one call can cover several rows or even several mip levels: a
// count of 5 fills a 2x2 level and the 1x1 level after it.
void Texels(std::vector<uint8_t>& out, int count, Rgba c)
{
    for (int i = 0; i < count; ++i) out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

// Positions go straight to clip space, so the quad needs no matrices. Point filtering gives each
// pixel the value of a single texel with no blending, which is what lets the tests compare with a
// tolerance of 0. With culling and depth off, neither winding nor a depth buffer matters.
const char* kQuadEffect = R"(
sampler PointClamp { Filter = Point; AddressU = Clamp; AddressV = Clamp; }
texture2D Map : PointClamp;
glsl vertex {
    in vec2 POSITION;
    in vec2 TEXCOORD;
    out vec2 uv;
    void VS() { gl_Position = vec4(POSITION, 0.5, 1.0); uv = TEXCOORD; }
}
glsl fragment {
    in vec2 uv;
    layout(location = 0) out vec4 Colour;
    void PS() { Colour = texture(Map, uv); }
}
technique Render { pass { VertexShader = VS; PixelShader = PS; CullMode = None; DepthEnable = false; } }
)";

// GoogleTest builds a new fixture object for each test, so the GL context, the effects and the
// directory are never shared between tests. The tests put their files into the directory with
// Write and load them through a TextureManager of their own.
class TextureLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // device without checking it again.
        ASSERT_NE(device, nullptr) << "no GL 4.5 context";
        previous = gpu::GetDevice();
        // The tests build their TextureManager without a device, and such a manager works on the
        // current one, so this has to happen before the first Get.
        gpu::SetDevice(device);
        // The process id keeps parallel runs apart, and the test name keeps the tests of one run
        // apart.
        dir = std::filesystem::temp_directory_path() /
              ("texture_live_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        gpu::SetDevice(previous);
        std::filesystem::remove_all(dir);
    }

    // ASSERT macros need a function returning void, so a failed write is only recorded here and
    // the path is returned anyway; the caller's null check on the loaded texture then ends the
    // test.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(ddsfixture::WriteFile(path, bytes));
        return path;
    }

    // Draws texture over the whole of a size x size RGBA8 target and reads it back.
    std::vector<uint8_t> DrawQuad(const Texture& texture, int size)
    {
        const std::string fx = (dir / "Quad.fx").string();
        FILE* f = std::fopen(fx.c_str(), "wb");
        std::fputs(kQuadEffect, f);
        // The file must be closed before Get reads it, or the text could still sit in the stream's
        // buffer.
        std::fclose(f);
        Effect* effect = effects.Get(fx);
        EXPECT_NE(effect, nullptr);
        // Callers have to check the result for this empty vector before they use At, which indexes
        // without a bounds check.
        if (!effect) return {};
        RenderTarget target(device, size, size, Format::R8G8B8A8_UNORM, false);
        // Top-left, top-right, bottom-left, then top-right, bottom-right, bottom-left.
        const float vertices[] = {-1, 1, 0, 0, 1, 1,  1, 0, -1, -1, 0, 1,
                                  1,  1, 1, 0, 1, -1, 1, 1, -1, -1, 0, 1};
        // The two triangles cover clip space from -1 to 1. Texture coordinate (0, 0) sits at the
        // top-left corner (-1, 1), so the first row of the file should come out as the top row of
        // the target.
        gpu::BufferHandle vb =
            device->CreateBuffer({gpu::BufferKind::Vertex, sizeof vertices, false}, vertices);
        effect->GetVariableByName("Map").SetResource(texture.shaderResourceView);
        const gpu::FxPass pass = effect->GetTechniqueByName("Render").GetPassByIndex(0);
        std::string error;
        gpu::LayoutHandle layout =
            device->CreateLayout({{"POSITION", 0, Format::R32G32_FLOAT, 0, 0, false, 0},
                                  {"TEXCOORD", 0, Format::R32G32_FLOAT, 8, 0, false, 0}},
                                 pass.GetInputSignature(), &error);
        EXPECT_TRUE(layout.IsValid()) << error;
        device->SetRenderTargets(&target.renderTargetView, 1, {});
        device->SetViewport({0, 0, float(size), float(size), 0, 1});
        // Alpha is 0 here while the expected colours have alpha 255, so a pixel the quad failed to
        // cover cannot pass for a black texel.
        const float black[4] = {0, 0, 0, 0};
        device->ClearColour(target.renderTargetView, black);
        EXPECT_TRUE(pass.Apply());
        device->SetLayout(layout);
        // A vertex is four floats, 16 bytes: position at offset 0 and texture coordinate at offset
        // 8, as the layout above declares. The three must change together.
        device->SetVertexBuffer(0, vb, 16, 0);
        device->SetTopology(gpu::Topology::TriangleList);
        device->Draw(6, 0);
        std::vector<uint8_t> out;
        // The two zeros pick mip level 0 and layer 0. A failure does not return early, so the
        // handles below are still destroyed.
        EXPECT_TRUE(device->ReadTexture(target.shaderResourceView, 0, 0, out));
        device->DestroyLayout(layout);
        device->DestroyBuffer(vb);
        return out;
    }

    // Members are initialised in declaration order, and device is taken from context, so context
    // must stay above it.
    GlTestContext context{16, 16};
    gpu::Device* device = context.Device();
    gpu::Device* previous = nullptr;
    std::filesystem::path dir;
    EffectManager effects;
};

// Rows are tightly packed, with width counted in texels. In an 8-wide picture, (7, 0) starts at
// byte 28 and (0, 7) at byte 224.
Rgba At(const std::vector<uint8_t>& texels, int width, int x, int y)
{
    const uint8_t* p = &texels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The tolerance applies to each channel on its own; 0 asks for exact equality.
void ExpectNear(Rgba got, Rgba want, int tolerance)
{
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

}  // namespace

TEST_F(TextureLive, UploadedMipsAndCubeFacesReadBackAsWritten)
{
    // 4x2 with a mip chain (4x2, 2x1, 1x1), every texel distinct.
    std::vector<uint8_t> data;
    // The index is coded into the colour: texel 10, the 1x1 level, is (200, 245, 10, 255). The
    // largest red value is 200, so nothing wraps in a byte.
    for (int i = 0; i < 8 + 2 + 1; ++i)
        data.insert(data.end(), {uint8_t(i * 20), uint8_t(255 - i), uint8_t(i), 255});
    TextureManager manager;
    Texture* texture = manager.Get(Write("mips.dds", Dds(28, 4, 2, 3, false, data)), false);
    ASSERT_NE(texture, nullptr);
    std::vector<uint8_t> out;
    ASSERT_TRUE(device->ReadTexture(texture->shaderResourceView, 0, 0, out));
    // Level 0 is 8 texels of 4 bytes, the first 32 bytes. Level 2 is the last 4 bytes, found only
    // if the upload skips 32 + 8 bytes for the levels before it.
    EXPECT_EQ(out, std::vector<uint8_t>(data.begin(), data.begin() + 32));
    ASSERT_TRUE(device->ReadTexture(texture->shaderResourceView, 2, 0, out));
    EXPECT_EQ(out, std::vector<uint8_t>(data.end() - 4, data.end()));

    // A 2x2 cube, one colour a face, with its 1x1 mips.
    const Rgba faces[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                           {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    data.clear();
    // Five texels are a face's 2x2 level plus its 1x1 level, 20 bytes in all.
    for (const Rgba& c : faces) Texels(data, 5, c);
    Texture* cube = manager.Get(Write("cube.dds", Dds(28, 2, 2, 2, true, data)), true);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetViewFormat(), Format::R8G8B8A8_UNORM_SRGB);
    EXPECT_EQ(device->GetTextureDesc(cube->shaderResourceView).kind, gpu::TextureKind::TextureCube);
    for (int f = 0; f < 6; ++f) {
        // Reading the small mip of each face checks the step from face to face: a wrong step would
        // land in a neighbour's colour. The channels are all 0 or 255, values that sRGB decoding
        // leaves unchanged.
        ASSERT_TRUE(device->ReadTexture(cube->shaderResourceView, 1, f, out)) << f;
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0], faces[f].r);
        EXPECT_EQ(out[1], faces[f].g);
        EXPECT_EQ(out[2], faces[f].b);
    }
}

TEST_F(TextureLive, TexturedQuadShowsTexelsInPlaceAndSrgbDecoded)
{
    // Quadrants: top-left red, top-right green, bottom-left blue, bottom-right sRGB grey 188.
    std::vector<uint8_t> data;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each quadrant has its own colour, so a picture flipped either way or transposed puts
            // a wrong colour in at least one corner.
            const Rgba c = y < 2 ? (x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
                                 : (x < 2 ? Rgba{0, 0, 255, 255} : Rgba{188, 188, 188, 255});
            data.insert(data.end(), {c.r, c.g, c.b, c.a});
        }
    const auto file = Dds(28, 4, 4, 1, false, data);
    TextureManager manager;
    Texture* plain = manager.Get(Write("plain.dds", file), false);
    Texture* srgb = manager.Get(Write("srgb.dds", file), true);
    ASSERT_TRUE(plain && srgb);

    // Each texel of the 4x4 file covers 2x2 pixels. Pixel (7, 7) has its centre at 7.5 / 8 =
    // 0.9375, which falls in texel 3 of both axes, the grey quadrant.
    auto out = DrawQuad(*plain, 8);
    ASSERT_EQ(out.size(), 8u * 8 * 4);
    ExpectNear(At(out, 8, 0, 0), {255, 0, 0, 255}, 0);
    ExpectNear(At(out, 8, 7, 0), {0, 255, 0, 255}, 0);
    ExpectNear(At(out, 8, 0, 7), {0, 0, 255, 255}, 0);
    ExpectNear(At(out, 8, 7, 7), {188, 188, 188, 255}, 0);

    // Through the sRGB view the shader reads linear light: 188 is about half.
    out = DrawQuad(*srgb, 8);
    ASSERT_EQ(out.size(), 8u * 8 * 4);
    ExpectNear(At(out, 8, 0, 0), {255, 0, 0, 255}, 0);
    // 188 / 255 is 0.737, which decodes to about 0.503 and is stored as 128, since the target is
    // not sRGB and does not encode it again. Red stays exact above because 0 and 1 decode to
    // themselves.
    ExpectNear(At(out, 8, 6, 6), {128, 128, 128, 255}, 2);
}

TEST_F(TextureLive, BlockCompressedFilesSampleWithTheirSrgbView)
{
    // One BC1 block, both endpoints the 565 grey nearest 188 (23, 46, 23 → 189, 187, 189).
    const uint16_t grey = static_cast<uint16_t>(23 << 11 | 46 << 5 | 23);
    // A BC1 block is two little-endian 565 colours and then 2-bit indices. All indices are 0 and
    // pick the first colour, which is opaque even though equal endpoints select the mode where
    // index 3 is transparent.
    std::vector<uint8_t> block = {
        uint8_t(grey), uint8_t(grey >> 8), uint8_t(grey), uint8_t(grey >> 8), 0, 0, 0, 0};
    const auto file = Dds(71, 4, 4, 1, false, block);
    TextureManager manager;
    Texture* plain = manager.Get(Write("bc1.dds", file), false);
    Texture* srgb = manager.Get(Write("bc1_srgb.dds", file), true);
    ASSERT_TRUE(plain && srgb);
    EXPECT_EQ(srgb->GetViewFormat(), Format::BC1_UNORM_SRGB);
    auto out = DrawQuad(*plain, 4);
    ASSERT_FALSE(out.empty());
    ExpectNear(At(out, 4, 1, 1), {189, 187, 189, 255}, 2);
    out = DrawQuad(*srgb, 4);
    ASSERT_FALSE(out.empty());
    // 189 decodes to roughly 130, so a view that skipped the decoding would miss by about 60, far
    // beyond the tolerance.
    ExpectNear(At(out, 4, 1, 1), {129, 127, 129, 255}, 3);
}

TEST_F(TextureLive, SkyboxEffectShowsTheFaceTheCameraLooksAt)
{
    Effect* sky = effects.Get("Assets\\Graphics\\Shaders\\Skybox.fx");
    ASSERT_NE(sky, nullptr);
    gpu::FxVariable skyMap = sky->GetVariableByName("SkyMap");
    ASSERT_TRUE(skyMap.IsValid());
    EXPECT_TRUE(skyMap.IsTexture());

    // 4x4 faces; +Z has a white upper half so the test also sees which way is up.
    const Rgba colours[6] = {{255, 0, 0, 255},   {0, 255, 0, 255}, {0, 0, 255, 255},
                             {255, 255, 0, 255}, {0, 0, 0, 255},   {255, 0, 255, 255}};
    std::vector<uint8_t> data;
    for (int f = 0; f < 6; ++f) {
        // Faces follow the usual cube order +X, -X, +Y, -Y, +Z, -Z, so index 4 is +Z, and rows 0
        // and 1 are its upper half.
        for (int y = 0; y < 4; ++y) Texels(data, 4, f == 4 && y < 2 ? Rgba{255, 255, 255, 255} : colours[f]);
    }
    TextureManager manager;
    Texture* cube = manager.Get(Write("sky.dds", Dds(28, 4, 4, 1, true, data)), true);
    ASSERT_NE(cube, nullptr);
    skyMap.SetResource(cube->shaderResourceView);

    // A unit cube around the eye, 36 corners.
    std::vector<float> v;
    const int faces[6][4][3] = {{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
                                {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}},
                                {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
                                {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}},
                                {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
                                {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}};
    // Each quad becomes the triangles 0-1-2 and 0-2-3: 6 faces of 6 corners with 3 floats each,
    // 108 floats or 432 bytes.
    for (const auto& q : faces)
        for (int i : {0, 1, 2, 0, 2, 3})
            for (int k = 0; k < 3; ++k) v.push_back(float(q[i][k]));
    gpu::BufferHandle vb = device->CreateBuffer({gpu::BufferKind::Vertex, v.size() * 4, false}, v.data());
    const gpu::FxPass pass = sky->GetTechniqueByName("Render").GetPassByIndex(0);
    std::string error;
    gpu::LayoutHandle layout = device->CreateLayout(
        {{"POSITION", 0, Format::R32G32B32_FLOAT, 0, 0, false, 0}}, pass.GetInputSignature(), &error);
    ASSERT_TRUE(layout.IsValid()) << error;

    Camera camera;
    // A 90 degree view with a square target sees exactly one face of a cube centred on the eye, so
    // the pixels tested are far from any seam.
    camera.SetPerspective(3.14159265f / 2, 16, 16);
    RenderTarget target(device, 16, 16, Format::R8G8B8A8_UNORM, false);
    // Forward axes (rows: right, up, forward) and the face expected at the centre.
    const struct {
        float right[3], up[3], forward[3];
        int face;
    } views[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 4},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0},
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, 1}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 2},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 3}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 5},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.face);
        Matrix44 world;
        for (int k = 0; k < 3; ++k) {
            // Matrices hold their axes in rows 0 to 2 and the translation in row 3.
            world(0, k) = view.right[k];
            world(1, k) = view.up[k];
            world(2, k) = view.forward[k];
        }
        // The camera stands far from the origin; the sky moves with it.
        world(3, 0) = 500;
        world(3, 2) = -300;
        Matrix44 skyWorld;
        // Only the translation is set, so the rest relies on Matrix44 starting as the identity.
        // The cube reaches just 1 unit from its centre; left at the origin it would be hundreds of
        // units from the eye.
        skyWorld(3, 0) = 500;
        skyWorld(3, 2) = -300;
        sky->GetVariableByName("World").SetMatrix(skyWorld.m);
        sky->GetVariableByName("View").SetMatrix(Camera::ViewFromWorld(world).m);
        sky->GetVariableByName("Projection").SetMatrix(camera.projection.m);
        device->SetRenderTargets(&target.renderTargetView, 1, {});
        device->SetViewport({0, 0, 16, 16, 0, 1});
        // No face has this grey, so a pixel the sky did not cover fails the comparison.
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
        device->ClearColour(target.renderTargetView, grey);
        ASSERT_TRUE(pass.Apply());
        device->SetLayout(layout);
        device->SetVertexBuffer(0, vb, 12, 0);
        device->SetTopology(gpu::Topology::TriangleList);
        device->Draw(36, 0);
        std::vector<uint8_t> out;
        ASSERT_TRUE(device->ReadTexture(target.shaderResourceView, 0, 0, out));
        // On a 16-pixel target the centre lies at the edge between the white and black halves of
        // +Z, so one pixel well inside each half is read instead.
        if (view.face == 4) {
            ExpectNear(At(out, 16, 8, 3), {255, 255, 255, 255}, 0);  // up on screen is up on the face
            ExpectNear(At(out, 16, 8, 12), colours[4], 0);
        } else {
            ExpectNear(At(out, 16, 8, 8), colours[view.face], 0);
        }
    }
    device->DestroyLayout(layout);
    device->DestroyBuffer(vb);
}

TEST_F(TextureLive, EveryFormatTheReaderKnowsUploads)
{
    // 8x4 of each format: 32 texels or two blocks.
    const struct {
        // Four-byte texels take 32 x 4 = 128 bytes and eight-byte ones 256. Two blocks take 16
        // bytes at 8 bytes a block, or 32 at 16.
        uint32_t format;
        size_t bytes;
    } cases[] = {{28, 128}, {29, 128}, {87, 128}, {91, 128}, {10, 256}, {41, 128},
                 {71, 16},  {72, 16},  {74, 32},  {75, 32},  {77, 32},  {78, 32},
                 {80, 16},  {81, 16},  {83, 32},  {84, 32},  {98, 32},  {99, 32}};
    TextureManager manager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The manager caches by name, so each format needs its own file name; a shared one would
        // return the first texture again.
        const std::string name = "f" + std::to_string(c.format) + ".dds";
        Texture* texture =
            manager.Get(Write(name, Dds(c.format, 8, 4, 1, false, std::vector<uint8_t>(c.bytes))), true);
        ASSERT_NE(texture, nullptr);
        // The expected format comes from ToSRGBFormat itself, so this shows that the view was
        // made, not that the mapping is right. Formats without a twin in that mapping keep their
        // own.
        EXPECT_EQ(static_cast<uint32_t>(texture->GetViewFormat()),
                  static_cast<uint32_t>(ToSRGBFormat(static_cast<Format>(c.format))));
    }

    // B8G8R8A8 keeps its channel order: blue, green, red, alpha in memory.
    std::vector<uint8_t> bgra;
    // In memory this is blue 0, green 64, red 255. The shader must see red 255 and blue 0, so
    // swapped channels would show at once.
    for (int i = 0; i < 16; ++i) bgra.insert(bgra.end(), {0, 64, 255, 255});
    Texture* texture = manager.Get(Write("bgra.dds", Dds(87, 4, 4, 1, false, bgra)), false);
    ASSERT_NE(texture, nullptr);
    const auto out = DrawQuad(*texture, 4);
    ASSERT_FALSE(out.empty());
    ExpectNear(At(out, 4, 2, 2), {255, 64, 0, 255}, 0);
}

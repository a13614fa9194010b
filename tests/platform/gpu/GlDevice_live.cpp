// The GL backend on llvmpipe: orientation, winding, clears and sRGB targets read back; the
// objects it holds by kind; errors of earlier calls; a back-buffer size the driver refuses.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "support/GlTestContext.h"

using namespace gpu;

namespace {

const char* kVertex = R"(#version 450
in vec2 POSITION;
void main() { gl_Position = vec4(POSITION, 0.5, 1.0); }
)";
const char* kFragment = R"(#version 450
layout(location = 0) out vec4 Colour;
uniform vec4 unusedSoTheBlockIsEmpty;
void main() { Colour = vec4(1.0, 0.0, 0.0, 1.0); }
)";

struct Rgba {
    uint8_t r, g, b, a;
};

// Rows follow each other without padding, four bytes a texel, row 0 at the top of the picture.
// With width 32, x = 16 and y = 4 the texel starts at byte (4 * 32 + 16) * 4 = 576. x and y are
// not checked against the size.
Rgba Pixel(const std::vector<uint8_t>& texels, int width, int x, int y)
{
    const uint8_t* p = &texels[size_t(y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

class GlDeviceLive : public ::testing::Test {
protected:
    // Declared ahead of device, which is taken from it during member initialisation. Each test
    // gets its own 32 x 32 context, so state set by one does not reach the next.
    GlTestContext context{32, 32};
    Device* device = context.Device();

    TextureHandle Target(Format format)
    {
        TextureDesc d;
        d.format = format;
        d.width = d.height = 32;
        d.renderTarget = true;
        return device->CreateTexture(d);
    }
};

TEST_F(GlDeviceLive, ClockwiseTriangleInTheTopHalfLandsInTheFirstRows)
{
    ASSERT_NE(device, nullptr);
    TextureHandle target = Target(Format::R8G8B8A8_UNORM);
    std::string log;
    ProgramHandle program = device->CreateProgram({kVertex, "", kFragment}, &log);
    ASSERT_TRUE(program.IsValid()) << log;
    // Top-left, top-right, bottom-left of the top half: clockwise on a y-down screen.
    const float vertices[] = {-1, 1, 1, 1, -1, 0, 1, 1, 1, 0, -1, 0};
    BufferHandle vb = device->CreateBuffer({BufferKind::Vertex, sizeof vertices, false}, vertices);
    std::string error;
    // The layout's elements are matched against the inputs of the program's vertex stage, so the
    // program has to be made first.
    LayoutHandle layout = device->CreateLayout({{"POSITION", 0, Format::R32G32_FLOAT, 0, 0, false, 0}},
                                               device->GetInputSignature(program), &error);
    ASSERT_TRUE(layout.IsValid()) << error;

    TargetView view{target, 0, 0};
    device->SetRenderTargets(&view, 1, {});
    device->SetViewport({0, 0, 32, 32, 0, 1});
    const float black[4] = {0, 0, 0, 1};
    device->ClearColour(view, black);
    device->SetProgram(program);
    device->SetLayout(layout);
    device->SetVertexBuffer(0, vb, 8, 0);
    device->SetTopology(Topology::TriangleList);
    RasterState raster;  // culls back faces, clockwise is front
    device->SetRasterState(raster);
    DepthStencilState noDepth;
    noDepth.depthEnable = false;
    device->SetDepthStencilState(noDepth);
    // Three vertices draw the first triangle alone. Its corners map to (0,0), (32,0) and (0,16) in
    // pixels, so texel (16,4) is inside: 16.5/32 + 4.5/16 is about 0.80, below 1.
    device->Draw(3, 0);

    std::vector<uint8_t> texels;
    ASSERT_TRUE(device->ReadTexture(target, 0, 0, texels));
    EXPECT_EQ(Pixel(texels, 32, 16, 4).r, 255);  // top half, inside both triangles
    // In a picture stored upside down this texel would be red and the one in row 4 black.
    EXPECT_EQ(Pixel(texels, 32, 16, 28).r, 0);   // bottom half untouched
    EXPECT_EQ(Pixel(texels, 32, 2, 2).r, 255);   // the top-left corner belongs to the first triangle

    // The same triangles culled as front faces leave nothing.
    device->ClearColour(view, black);
    // Both triangles are clockwise, so both count as front faces. The clear to black just before
    // makes the 0 below prove that this draw wrote nothing there.
    raster.cullMode = CullMode::Front;
    device->SetRasterState(raster);
    device->Draw(6, 0);
    ASSERT_TRUE(device->ReadTexture(target, 0, 0, texels));
    EXPECT_EQ(Pixel(texels, 32, 16, 4).r, 0);
}

TEST_F(GlDeviceLive, ClearsIgnoreWriteMasksAndScissor)
{
    TextureHandle target = Target(Format::R8G8B8A8_UNORM);
    TextureHandle depth = Target(Format::D32_FLOAT);
    // The three states set here would each stop a clear from reaching texel (31,31) if it obeyed
    // them: a write mask of no channels, a scissor of one pixel at the corner, and no depth
    // writes.
    BlendState masked;
    masked.target[0].writeMask = 0;
    device->SetBlendState(masked);
    RasterState scissored;
    scissored.scissorEnable = true;
    device->SetRasterState(scissored);
    device->SetScissor({0, 0, 1, 1});
    DepthStencilState noWrite;
    noWrite.depthWrite = false;
    device->SetDepthStencilState(noWrite);

    const float colour[4] = {0, 1, 0, 1};
    device->ClearColour({target, 0, 0}, colour);
    // The first flag asks for the depth clear and the second leaves stencil alone; D32_FLOAT has
    // no stencil part.
    device->ClearDepthStencil({depth, 0, 0}, true, 0.25f, false, 0);
    std::vector<uint8_t> texels;
    ASSERT_TRUE(device->ReadTexture(target, 0, 0, texels));
    EXPECT_EQ(Pixel(texels, 32, 31, 31).g, 255);
    ASSERT_TRUE(device->ReadTexture(depth, 0, 0, texels));
    float d = 0;
    // The last texel starts at byte (31 * 32 + 31) * 4 = 4092 of 4096. It is copied out because
    // the bytes hold a float, not a colour.
    std::memcpy(&d, &texels[(31 * 32 + 31) * 4], 4);
    EXPECT_FLOAT_EQ(d, 0.25f);
}

TEST_F(GlDeviceLive, SrgbTargetsStoreEncodedValuesAndSrgbViewsDecode)
{
    TextureHandle target = Target(Format::R8G8B8A8_UNORM_SRGB);
    const float half[4] = {0.5f, 0.5f, 0.5f, 1};
    device->ClearColour({target, 0, 0}, half);
    std::vector<uint8_t> texels;
    ASSERT_TRUE(device->ReadTexture(target, 0, 0, texels));
    // The encoding gives 1.055 * 0.5^(1/2.4) - 0.055, about 0.735, and times 255 about 187.5, so
    // rounding may go either way and one step is allowed. Without encoding the byte would be about
    // 128.
    EXPECT_NEAR(texels[0], 188, 1);  // linear 0.5 encoded as sRGB

    TextureDesc d;
    d.width = d.height = 4;
    TextureHandle plain = device->CreateTexture(d);
    // 4 x 4 texels of 4 bytes make 64, exactly level 0. A buffer one byte short is refused, and so
    // is the same buffer aimed at level 1.
    std::vector<uint8_t> bytes(64, 188);
    ASSERT_TRUE(device->UploadTexture(plain, 0, 0, bytes.data(), bytes.size()));
    EXPECT_FALSE(device->UploadTexture(plain, 0, 0, bytes.data(), bytes.size() - 1));
    EXPECT_FALSE(device->UploadTexture(plain, 1, 0, bytes.data(), bytes.size()));
    TextureHandle srgbView = device->CreateTextureView(plain, Format::R8G8B8A8_UNORM_SRGB);
    ASSERT_TRUE(srgbView.IsValid());
    EXPECT_EQ(device->GetTextureDesc(srgbView).format, Format::R8G8B8A8_UNORM_SRGB);
}

TEST_F(GlDeviceLive, CubeMapsArraysMipsAndCompressedUploads)
{
    TextureDesc cube;
    cube.kind = TextureKind::TextureCube;
    cube.width = cube.height = 8;
    // Zero levels asks for the full chain: sizes 8, 4, 2 and 1 make the 4 levels checked below.
    // The cube's six faces are counted as array slices.
    cube.mipLevels = 0;
    TextureHandle c = device->CreateTexture(cube);
    ASSERT_TRUE(c.IsValid());
    EXPECT_EQ(device->GetTextureDesc(c).mipLevels, 4);
    EXPECT_EQ(device->GetTextureDesc(c).arraySize, 6);
    std::vector<uint8_t> face(8 * 8 * 4);
    for (int f = 0; f < 6; ++f) {
        // Each face gets its own byte, 0 to 200 in steps of 40, so a face stored in the wrong
        // slice shows up; face 5 must read 5 * 40 = 200.
        std::fill(face.begin(), face.end(), uint8_t(f * 40));
        ASSERT_TRUE(device->UploadTexture(c, 0, f, face.data(), face.size()));
    }
    std::vector<uint8_t> back;
    ASSERT_TRUE(device->ReadTexture(c, 0, 5, back));
    EXPECT_EQ(back[0], 200);

    TextureDesc bc1;
    bc1.format = Format::BC1_UNORM_SRGB;
    bc1.width = bc1.height = 8;
    TextureHandle b = device->CreateTexture(bc1);
    ASSERT_TRUE(b.IsValid());
    // BC1 stores each 4 x 4 block in 8 bytes, so 8 x 8 texels are four blocks, 32 bytes.
    std::vector<uint8_t> blocks(4 * 8, 0x55);
    EXPECT_TRUE(device->UploadTexture(b, 0, 0, blocks.data(), blocks.size()));
    EXPECT_FALSE(device->UploadTexture(b, 0, 0, blocks.data(), blocks.size() - 1));
    // However the device stores it, the texture keeps its block format to the game: a
    // view in the other colour space works, another block format or a read-back does not.
    EXPECT_EQ(device->GetTextureDesc(b).format, Format::BC1_UNORM_SRGB);
    TextureHandle linear = device->CreateTextureView(b, Format::BC1_UNORM);
    EXPECT_TRUE(linear.IsValid());
    EXPECT_EQ(device->GetTextureDesc(linear).format, Format::BC1_UNORM);
    EXPECT_FALSE(device->CreateTextureView(b, Format::BC3_UNORM).IsValid());
    EXPECT_FALSE(device->ReadTexture(b, 0, 0, back));

    TextureDesc array;
    array.kind = TextureKind::Texture2DArray;
    array.format = Format::R16G16B16A16_FLOAT;
    array.width = array.height = 4;
    array.arraySize = 3;
    array.renderTarget = true;
    TextureHandle a = device->CreateTexture(array);
    ASSERT_TRUE(a.IsValid());
    const float one[4] = {1, 1, 1, 1};
    device->ClearColour({a, 0, 2}, one);
    ASSERT_TRUE(device->ReadTexture(a, 0, 2, back));
    // Little-endian storage puts the low byte 0x00 first, so the 0x3C is byte 1 of the red
    // channel.
    EXPECT_EQ(back[1], 0x3C);  // half-float 1.0 is 0x3C00
}

TEST_F(GlDeviceLive, InvalidHandlesAreHarmless)
{
    // 999 names nothing this test has made. Calls that give a result must answer false or an
    // invalid handle, and the others must be tolerated, including draws while the program or
    // target last set is unknown.
    device->SetTexture(0, TextureHandle{999});
    device->SetProgram(ProgramHandle{999});
    device->UpdateBuffer(BufferHandle{999}, 0, "x", 1);
    device->DestroyTexture(TextureHandle{999});
    device->Draw(3, 0);
    TargetView none{TextureHandle{999}, 0, 0};
    device->SetRenderTargets(&none, 1, {});
    device->DrawIndexed(3, 0, 0);
    std::vector<uint8_t> out;
    EXPECT_FALSE(device->ReadTexture(TextureHandle{}, 0, 0, out));
    std::string log;
    EXPECT_FALSE(
        device->CreateProgram({"#version 450\nvoid main() { nope; }", "", kFragment}, &log).IsValid());
    EXPECT_NE(log.find("vertex"), std::string::npos);
}

namespace {

// Instanced quads: each instance brings its own world matrix (four per-instance columns,
// translation in the last row as the game's matrices have it) and its own colour.
const char* kInstancedVertex = R"(#version 450
in vec2 POSITION;
in mat4 WORLD;
in vec4 COLOR;
out vec4 colour;
void main()
{
    gl_Position = WORLD * vec4(POSITION, 0.5, 1.0);
    colour = COLOR;
}
)";
const char* kInstancedFragment = R"(#version 450
in vec4 colour;
layout(location = 0) out vec4 Colour;
void main() { Colour = colour; }
)";

constexpr int kCells = 4;  // a 4 x 4 grid of 8 x 8 pixel cells on the 32 x 32 target
constexpr int kInstances = kCells * kCells;

// For i from 0 to 15 each channel stays within a byte: red runs from 10 to 235, green from 250
// down to 25, blue from 0 to 240. No two instances share a colour, and alpha 255 differs from the
// cleared 0.
Rgba InstanceColour(int i)
{
    return {uint8_t(10 + i * 15), uint8_t(250 - i * 15), uint8_t(i * 16), 255};
}

}  // namespace

TEST_F(GlDeviceLive, InstancedDrawsGiveEveryInstanceItsOwnData)
{
    TextureHandle target = Target(Format::R8G8B8A8_UNORM);
    std::string log;
    ProgramHandle program = device->CreateProgram({kInstancedVertex, "", kInstancedFragment}, &log);
    ASSERT_TRUE(program.IsValid()) << log;

    // Two unused vertices first, so that a base vertex of 2 is needed to reach the quad
    // (top-left cell: x -1..-0.5, y 1..0.5).
    const float vertices[] = {9, 9, 9, 9, -1, 1, -0.5f, 1, -1, 0.5f, -0.5f, 0.5f};
    const float listVertices[] = {-1, 1, -0.5f, 1, -1, 0.5f, -1, 0.5f, -0.5f, 1, -0.5f, 0.5f};
    // With the base vertex of 2 added, these reach vertices 2 to 5; without it, the first triangle
    // would use the two points at (9, 9), outside the clip volume.
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    float worlds[kInstances][16];
    uint8_t colours[kInstances][4];
    for (int i = 0; i < kInstances; ++i) {
        // Translation sits in elements 12 and 13. Instance 5 is column 1, row 1, so it moves by
        // +0.5 and -0.5 in clip space, which is one cell of 8 pixels right and one down. Each four
        // floats become a GLSL column, which is why WORLD * position applies the shift.
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f * (i % kCells), -0.5f * (i / kCells),
                             0, 1};
        std::memcpy(worlds[i], m, sizeof m);
        const Rgba c = InstanceColour(i);
        colours[i][0] = c.r, colours[i][1] = c.g, colours[i][2] = c.b, colours[i][3] = c.a;
    }
    BufferHandle vb = device->CreateBuffer({BufferKind::Vertex, sizeof vertices, false}, vertices);
    BufferHandle listVb =
        device->CreateBuffer({BufferKind::Vertex, sizeof listVertices, false}, listVertices);
    BufferHandle ib = device->CreateBuffer({BufferKind::Index, sizeof indices, false}, indices);
    BufferHandle worldVb = device->CreateBuffer({BufferKind::Vertex, sizeof worlds, false}, worlds);
    BufferHandle colourVb = device->CreateBuffer({BufferKind::Vertex, sizeof colours, false}, colours);

    struct Case {
        const char* name;
        bool indexed;
        int count;
        int startInstance;
        int colourStepRate;
        // Inclusive range of grid cells. An instance's world matrix picks its cell, so starting at
        // instance 7 with 5 instances lights cells 7 to 11.
        int firstLit, lastLit;  // cells drawn
    } cases[] = {
        {"indexed, all", true, kInstances, 0, 1, 0, kInstances - 1},
        {"vertex list, all", false, kInstances, 0, 1, 0, kInstances - 1},
        {"indexed, from instance 7", true, 5, 7, 1, 7, 11},
        {"vertex list, from instance 3", false, 2, 3, 1, 3, 4},
        {"colour stepped every second instance", true, kInstances, 0, 2, 0, kInstances - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VertexElement> elements = {{"POSITION", 0, Format::R32G32_FLOAT, 0, 0, false, 0}};
        // The matrix is passed as four vec4 elements with semantic indices 0 to 3, 16 bytes apart
        // in slot 1, and moves on by one matrix per instance.
        for (int column = 0; column < 4; ++column)
            elements.push_back({"WORLD", column, Format::R32G32B32A32_FLOAT, 16 * column, 1, true, 1});
        elements.push_back({"COLOR", 0, Format::R8G8B8A8_UNORM, 0, 2, true, c.colourStepRate});
        std::string error;
        // The step rate is part of the layout, so each case needs one of its own, destroyed at the
        // end of the loop body.
        LayoutHandle layout = device->CreateLayout(elements, device->GetInputSignature(program), &error);
        ASSERT_TRUE(layout.IsValid()) << error;

        TargetView view{target, 0, 0};
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, 32, 32, 0, 1});
        const float black[4] = {0, 0, 0, 0};
        device->ClearColour(view, black);
        device->SetProgram(program);
        device->SetLayout(layout);
        device->SetVertexBuffer(1, worldVb, 64, 0);
        device->SetVertexBuffer(2, colourVb, 4, 0);
        device->SetTopology(Topology::TriangleList);
        RasterState raster;
        raster.cullMode = CullMode::None;
        device->SetRasterState(raster);
        DepthStencilState noDepth;
        noDepth.depthEnable = false;
        device->SetDepthStencilState(noDepth);
        device->SetBlendState(BlendState{});
        if (c.indexed) {
            device->SetVertexBuffer(0, vb, 8, 0);
            device->SetIndexBuffer(ib, IndexFormat::UInt16, 0);
            // Six indices from index 0, base vertex 2, then the first instance. That start has to
            // offset both per-instance streams, the matrices and the colours.
            device->DrawIndexedInstanced(6, c.count, 0, 2, c.startInstance);
        } else {
            device->SetVertexBuffer(0, listVb, 8, 0);
            device->DrawInstanced(6, c.count, 0, c.startInstance);
        }

        std::vector<uint8_t> texels;
        ASSERT_TRUE(device->ReadTexture(target, 0, 0, texels));
        for (int i = 0; i < kInstances; ++i) {
            const Rgba got = Pixel(texels, 32, (i % kCells) * 8 + 4, (i / kCells) * 8 + 4);
            const bool lit = i >= c.firstLit && i <= c.lastLit;
            // A stepped element advances once per step rate instances, counted from the
            // first instance of the draw.
            const Rgba want = lit ? InstanceColour(c.startInstance + (i - c.startInstance) / c.colourStepRate)
                                  : Rgba{0, 0, 0, 0};
            // With a step rate of 2, cell 5 is compared with colour 2 because 5 / 2 rounds down;
            // starting at 7 with rate 1, cell 9 takes colour 9.
            EXPECT_EQ(got.r, want.r) << "cell " << i;
            EXPECT_EQ(got.g, want.g) << "cell " << i;
            EXPECT_EQ(got.b, want.b) << "cell " << i;
            EXPECT_EQ(got.a, want.a) << "cell " << i;
        }
        // The quad fills its cell edge to edge: the corners of the first lit cell too.
        const int x0 = (c.firstLit % kCells) * 8, y0 = (c.firstLit / kCells) * 8;
        EXPECT_NE(Pixel(texels, 32, x0, y0).a, 0);
        EXPECT_NE(Pixel(texels, 32, x0 + 7, y0 + 7).a, 0);
        device->DestroyLayout(layout);
    }
}

namespace {

// Leaves a GL error pending, as a call whose result nobody reads would.
void LeaveAnErrorPending()
{
    // 0 is not one of the GL_TEXTUREi names, so GL records GL_INVALID_ENUM and leaves the active
    // unit as it was. The error stays until it is read with glGetError.
    glActiveTexture(0);
}

}  // namespace

TEST_F(GlDeviceLive, ObjectCountsFollowEveryKindAndFramebuffersGoWithTheirTextures)
{
    const ObjectCounts start = device->CountObjects();
    // The device's own: the back buffer, its depth buffer and the raw view it presents
    // from, the present framebuffer and the vertex array of layout-free draws.
    EXPECT_EQ(start.textures, 3);
    EXPECT_EQ(start.framebuffers, 1);
    EXPECT_EQ(start.vertexArrays, 1);

    const TextureHandle colour = Target(Format::R8G8B8A8_UNORM);
    const TextureHandle depth = Target(Format::D32_FLOAT);
    const TextureHandle view = device->CreateTextureView(colour, Format::R8G8B8A8_UNORM_SRGB);
    const BufferHandle buffer = device->CreateBuffer({BufferKind::Vertex, 64, false}, nullptr);
    const SamplerHandle sampler = device->CreateSampler({});
    const ProgramHandle program = device->CreateProgram({kVertex, "", kFragment}, nullptr);
    const LayoutHandle layout = device->CreateLayout({{"POSITION", 0, Format::R32G32_FLOAT, 0, 0, false, 0}},
                                                     device->GetInputSignature(program), nullptr);
    const QueryHandle query = device->CreateTimestampQuery();
    ASSERT_TRUE(view.IsValid() && buffer.IsValid() && program.IsValid() && layout.IsValid() &&
                query.IsValid());
    ObjectCounts made = start;
    // A view counts as a texture of its own beside colour and depth, which makes three.
    made.textures += 3;
    ++made.buffers;
    ++made.samplers;
    ++made.programs;
    ++made.vertexArrays;
    ++made.queries;
    EXPECT_EQ(device->CountObjects(), made);

    // One framebuffer per set of attachments, made once however often the set is bound
    // or cleared.
    const TargetView colours[2] = {{colour, 0, 0}, {view, 0, 0}};
    const float black[4] = {0, 0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        device->SetRenderTargets(colours, 1, {depth, 0, 0});
        device->SetRenderTargets(colours, 2, {});
        device->ClearColour(colours[0], black);
    }
    EXPECT_EQ(device->CountObjects().framebuffers, start.framebuffers + 3);
    // Depth is in one set, the view in another and colour in all three. Destroying depth and the
    // view removes one framebuffer each, and the last goes with colour, so the final count equals
    // the start.
    device->DestroyTexture(depth);
    EXPECT_EQ(device->CountObjects().framebuffers, start.framebuffers + 2);
    device->DestroyTexture(view);
    EXPECT_EQ(device->CountObjects().framebuffers, start.framebuffers + 1);

    device->DestroyTexture(colour);
    device->DestroyBuffer(buffer);
    device->DestroySampler(sampler);
    device->DestroyLayout(layout);
    device->DestroyProgram(program);
    device->DestroyQuery(query);
    EXPECT_EQ(device->CountObjects(), start);
}

TEST_F(GlDeviceLive, ErrorsLeftByEarlierCallsAreNotTakenForTheCallsOwn)
{
    TextureDesc small;
    small.width = small.height = 4;
    const std::vector<uint8_t> texels(4 * 4 * 4, 200);
    TextureHandle texture;
    std::vector<uint8_t> read;
    struct Case {
        const char* call;
        std::function<bool()> run;
    };
    // The order matters: the first case creates the texture that the next three use, and
    // ReadTexture expects the bytes that UploadTexture put there.
    const std::vector<Case> cases = {
        {"CreateTexture", [&] { return (texture = device->CreateTexture(small)).IsValid(); }},
        {"UploadTexture", [&] { return device->UploadTexture(texture, 0, 0, texels.data(), texels.size()); }},
        {"CreateTextureView",
         [&] { return device->CreateTextureView(texture, Format::R8G8B8A8_UNORM_SRGB).IsValid(); }},
        {"ReadTexture", [&] { return device->ReadTexture(texture, 0, 0, read) && read == texels; }},
        {"ResizeBackBuffer", [&] { return device->ResizeBackBuffer(40, 24); }},
    };
    for (const Case& c : cases) {
        // A fresh error precedes each call. A call that checks glGetError without first clearing
        // old errors would take this one for its own and report failure.
        LeaveAnErrorPending();
        EXPECT_TRUE(c.run()) << c.call;
    }
    EXPECT_EQ(device->GetTextureDesc(device->GetBackBuffer()).width, 40);
}

TEST_F(GlDeviceLive, ARefusedBackBufferSizeKeepsTheFrameItHad)
{
    const TextureHandle colour = device->GetBackBuffer(), depth = device->GetDepthBuffer();
    const ObjectCounts before = device->CountObjects();
    // Far past any texture size the driver takes, in either direction.
    for (auto [w, h] : {std::pair{1 << 20, 16}, std::pair{16, 1 << 20}, std::pair{1 << 20, 1 << 20}}) {
        EXPECT_FALSE(device->ResizeBackBuffer(w, h)) << w << " x " << h;
        // Each refusal has to leave the old handles, sizes and object counts as they were, so
        // whatever was made for the new size before the refusal must be released again.
        EXPECT_EQ(device->GetBackBuffer(), colour);
        EXPECT_EQ(device->GetDepthBuffer(), depth);
        EXPECT_EQ(device->GetTextureDesc(colour).width, 32);
        EXPECT_EQ(device->GetTextureDesc(depth).height, 32);
        EXPECT_EQ(device->CountObjects(), before) << "the half-made frame was left behind";
    }

    // The kept frame still takes draws and shows them.
    const float green[4] = {0, 1, 0, 1};
    device->SetRenderTargets(nullptr, 0, {});
    device->ClearColour({colour, 0, 0}, green);
    device->ClearDepthStencil({depth, 0, 0}, true, 1.0f, true, 0);
    device->Present();
    std::vector<uint8_t> texels;
    ASSERT_TRUE(device->ReadTexture(colour, 0, 0, texels));
    EXPECT_EQ(Pixel(texels, 32, 31, 31).g, 255);
    // Framebuffer 0 is the window's. It is read with plain GL calls because ReadTexture takes a
    // texture handle and the window has none. The whole frame is green, so the corner chosen and
    // the direction of the rows make no difference.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    uint8_t shown[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, shown);
    EXPECT_EQ(shown[1], 255) << "the window did not get the kept frame";

    // A size the driver takes replaces both buffers: the old ones go, none pile up.
    ASSERT_TRUE(device->ResizeBackBuffer(24, 16));
    EXPECT_NE(device->GetBackBuffer(), colour);
    EXPECT_EQ(device->GetTextureDesc(colour).format, Format::UNKNOWN);
    EXPECT_EQ(device->GetTextureDesc(depth).format, Format::UNKNOWN);
    EXPECT_EQ(device->GetTextureDesc(device->GetDepthBuffer()).width, 24);
    EXPECT_EQ(device->CountObjects(), before);
}

namespace {

// Vertex arrays of the context whose slot 0 holds a buffer.
int VertexArraysHoldingABuffer()
{
    int n = 0;
    // Names are tried one after another, as GL has no call that lists them. A vertex array with a
    // name of 256 or more would go uncounted.
    for (GLuint name = 1; name < 256; ++name) {
        if (!glIsVertexArray(name)) continue;
        GLint buffer = 0;
        // The indexed query names its vertex array directly, so nothing is bound here and the
        // device's record of the current one stays right.
        glGetVertexArrayIndexediv(name, 0, GL_VERTEX_BINDING_BUFFER, &buffer);
        if (buffer != 0) ++n;
    }
    return n;
}

}  // namespace

TEST_F(GlDeviceLive, ADestroyedBufferIsLetGoByEveryLayoutDrawnWithIt)
{
    // A layout drawn with a buffer and then left for another keeps that buffer's storage
    // alive after its name is deleted, unless the device lets go of it.
    const TextureHandle target = Target(Format::R8G8B8A8_UNORM);
    const TargetView view{target, 0, 0};
    device->SetRenderTargets(&view, 1, {});
    const ProgramHandle program = device->CreateProgram({kVertex, "", kFragment}, nullptr);
    const std::vector<VertexElement> elements = {{"POSITION", 0, Format::R32G32_FLOAT, 0, 0, false, 0}};
    // Two layouts with the same elements are still expected to have a vertex array each, which is
    // what the count of 2 below relies on.
    const LayoutHandle drawnWith =
        device->CreateLayout(elements, device->GetInputSignature(program), nullptr);
    const LayoutHandle other = device->CreateLayout(elements, device->GetInputSignature(program), nullptr);
    const float triangle[6] = {-1, -1, 0, 1, 1, -1};
    const BufferHandle first = device->CreateBuffer({BufferKind::Vertex, sizeof triangle, false}, triangle);
    const BufferHandle second = device->CreateBuffer({BufferKind::Vertex, sizeof triangle, false}, triangle);
    ASSERT_TRUE(program.IsValid() && drawnWith.IsValid() && other.IsValid());
    device->SetProgram(program);
    device->SetLayout(drawnWith);
    device->SetVertexBuffer(0, first, 8, 0);
    device->Draw(3, 0);
    device->SetLayout(other);
    device->SetVertexBuffer(0, second, 8, 0);
    device->Draw(3, 0);
    // Each vertex array keeps the buffer it was last drawn with, so leaving the first layout did
    // not release its buffer.
    EXPECT_EQ(VertexArraysHoldingABuffer(), 2);

    // This buffer is destroyed while the other layout is the current one, so the device has to
    // look beyond the current vertex array to find the reference.
    device->DestroyBuffer(first);
    EXPECT_EQ(VertexArraysHoldingABuffer(), 1) << "the layout left behind still holds the deleted buffer";
    device->DestroyBuffer(second);
    EXPECT_EQ(VertexArraysHoldingABuffer(), 0);
    // The layout draws again with a new buffer as before.
    const BufferHandle third = device->CreateBuffer({BufferKind::Vertex, sizeof triangle, false}, triangle);
    // Slot 0 of this layout was emptied above, so the device has to attach the new buffer rather
    // than assume the layout is still set up.
    device->SetLayout(drawnWith);
    device->SetVertexBuffer(0, third, 8, 0);
    device->Draw(3, 0);
    std::vector<uint8_t> texels;
    ASSERT_TRUE(device->ReadTexture(target, 0, 0, texels));
    EXPECT_EQ(Pixel(texels, 32, 16, 20).r, 255);
}

namespace {

// With kVertex over the whole target: its uniform block's colour times the texel of unit 0.
const char* kTintedTexelFragment = R"(#version 450
layout(std140, binding = 0) uniform Block { vec4 tint; };
layout(binding = 0) uniform sampler2D source;
layout(location = 0) out vec4 Colour;
void main() { Colour = tint * texelFetch(source, ivec2(0), 0); }
)";

}  // namespace

// The device skips state it knows GL holds already; each way the state can change behind
// its back (a clear's masks, the present, an object deleted and its name given to a new
// one) must make it set the state again.
TEST_F(GlDeviceLive, StateSetAgainAfterItChangedBehindTheDevicesBackIsSetAnew)
{
    const TextureHandle target = Target(Format::R8G8B8A8_UNORM);
    const TargetView view{target, 0, 0};
    const float cover[12] = {-1, -1, -1, 1, 1, -1, 1, -1, -1, 1, 1, 1};
    const BufferHandle vb = device->CreateBuffer({BufferKind::Vertex, sizeof cover, false}, cover);
    std::string log;
    ProgramHandle program = device->CreateProgram({kVertex, "", kTintedTexelFragment}, &log);
    ASSERT_TRUE(program.IsValid()) << log;
    const LayoutHandle layout = device->CreateLayout({{"POSITION", 0, Format::R32G32_FLOAT, 0, 0, false, 0}},
                                                     device->GetInputSignature(program), nullptr);
    ASSERT_TRUE(layout.IsValid());
    auto texture = [&](uint8_t r, uint8_t g, uint8_t b) {
        TextureDesc d;
        d.format = Format::R8G8B8A8_UNORM;
        d.width = d.height = 1;
        const TextureHandle t = device->CreateTexture(d);
        const uint8_t texel[4] = {r, g, b, 255};
        device->UploadTexture(t, 0, 0, texel, 4);
        return t;
    };
    auto tint = [&](float r, float g, float b) {
        const float colour[4] = {r, g, b, 1};
        return device->CreateBuffer({BufferKind::Uniform, sizeof colour, true}, colour);
    };
    DepthStencilState noDepth;
    noDepth.depthEnable = false;
    RasterState noCull;
    noCull.cullMode = CullMode::None;
    // Sets the full state on each call, so the result depends on which of these calls the device
    // lets through to GL and which it skips. Gives the texel at (16,16), or zeroes when the
    // read-back is empty.
    auto draw = [&](ProgramHandle p, TextureHandle t, BufferHandle block, const BlendState& blend) {
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, 32, 32, 0, 1});
        device->SetProgram(p);
        device->SetTexture(0, t);
        device->SetUniformBuffer(0, block, 0, 16);
        device->SetBlendState(blend);
        device->SetDepthStencilState(noDepth);
        device->SetRasterState(noCull);
        device->SetLayout(layout);
        device->SetVertexBuffer(0, vb, 8, 0);
        device->SetTopology(Topology::TriangleList);
        device->Draw(6, 0);
        std::vector<uint8_t> texels;
        EXPECT_TRUE(device->ReadTexture(target, 0, 0, texels));
        return texels.empty() ? Rgba{} : Pixel(texels, 32, 16, 16);
    };
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const BlendState opaque;
    BlendState greenOnly;
    // Bit 1 is green; with the other bits clear, red, blue and alpha keep what the target held.
    greenOnly.target[0].writeMask = 0x2;

    // A clear writes every channel; the same masked state set afterwards still masks.
    const TextureHandle white = texture(255, 255, 255);
    const BufferHandle whiteTint = tint(1, 1, 1);
    // Clearing to 0.5 stores about 128. White drawn through the mask must raise green to 255 and
    // leave red at 128; a red of 255 would mean that the mask was not in force.
    device->ClearColour(view, grey);
    Rgba p = draw(program, white, whiteTint, greenOnly);
    EXPECT_EQ(p.g, 255);
    EXPECT_NEAR(p.r, 128, 1) << "the mask was lost";
    device->ClearColour(view, grey);
    // The same blend state is set again here. If the device still believed that it was in force
    // after a clear that opens all channels, it would skip the call and red would become 255.
    p = draw(program, white, whiteTint, greenOnly);
    EXPECT_NEAR(p.r, 128, 1) << "the clear's own masks stayed after it";
    device->Present();
    device->ClearColour(view, grey);
    p = draw(program, white, whiteTint, greenOnly);
    EXPECT_NEAR(p.r, 128, 1) << "the present's own masks stayed after it";

    // Objects deleted while bound, their names free for the next ones made.
    device->DestroyTexture(white);
    // GL may hand a deleted name to the next object of that kind. If the device kept the old name
    // as bound, it would take the new object for the one already in place and skip the bind.
    device->DestroyBuffer(whiteTint);
    device->DestroyProgram(program);
    program = device->CreateProgram({kVertex, "", kTintedTexelFragment}, &log);
    ASSERT_TRUE(program.IsValid()) << log;
    const TextureHandle red = texture(255, 0, 0);
    const BufferHandle halfTint = tint(0.5f, 0.5f, 0.5f);
    // A red texel of 1.0 times a tint of 0.5 gives 127.5, so about 128. The old white texel would
    // show as green above 0, and the old full tint as red at 255.
    p = draw(program, red, halfTint, opaque);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

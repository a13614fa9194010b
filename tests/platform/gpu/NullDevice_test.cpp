// The recording device: what it logs and keeps, layouts checked against inputs.
#include "platform/gpu/NullDevice.h"

#include <gtest/gtest.h>

#include "platform/gpu/VertexInput.h"

using namespace gpu;

// The log is compared as one whole vector, so a call that is added, dropped, reordered or
// formatted differently makes this test fail.
TEST(NullDevice, LogsCallsAndKeepsContents)
{
    NullDevice device;
    const uint8_t bytes[4] = {1, 2, 3, 4};
    BufferHandle b = device.CreateBuffer({BufferKind::Vertex, 4, false}, bytes);
    device.UpdateBuffer(b, 2, bytes, 2);
    device.UpdateBuffer(b, 3, bytes, 2);  // past the end: ignored
    // The first update copies 1, 2 over bytes 2 and 3. The second would end at 3 + 2 = 5 in a
    // 4-byte buffer and is dropped whole; a clipped write would have left 1, 2, 1, 1.
    EXPECT_EQ(device.BufferData(b), (std::vector<uint8_t>{1, 2, 1, 2}));
    device.SetVertexBuffer(0, b, 20, 0);
    device.SetTopology(Topology::TriangleList);
    device.DrawIndexedInstanced(36, 3, 0, 0, 0);
    device.SetTexture(1, TextureHandle{});
    // The refused update is still logged, because the log records what was asked, not what took
    // effect. Buffer ids are read from the handle, so the test doesn't depend on how they are
    // numbered. The topology appears as its numeric value, and a default texture handle as id 0.
    std::vector<std::string> expected = {"CreateBuffer buffer#" + std::to_string(b.id) + " 4",
                                         "UpdateBuffer buffer#" + std::to_string(b.id) + " 2 2",
                                         "UpdateBuffer buffer#" + std::to_string(b.id) + " 3 2",
                                         "SetVertexBuffer 0 buffer#" + std::to_string(b.id) + " 20 0",
                                         "SetTopology 3",
                                         "DrawIndexedInstanced 36 3 0 0 0",
                                         "SetTexture 1 texture#0"};
    EXPECT_EQ(device.Log(), expected);
}

TEST(NullDevice, TexturesUploadByLevelAndReadBack)
{
    NullDevice device;
    TextureDesc d;
    d.kind = TextureKind::TextureCube;
    d.width = d.height = 4;
    // Zero levels asks for the full chain: 4, 2 and 1 texels wide, hence 3. The array size comes
    // back as 6 for a cube although it is never set here.
    d.mipLevels = 0;
    TextureHandle t = device.CreateTexture(d);
    EXPECT_EQ(device.GetTextureDesc(t).mipLevels, 3);
    EXPECT_EQ(device.GetTextureDesc(t).arraySize, 6);
    // Level 1 of a 4 x 4 texture is 2 x 2 texels of 4 bytes, 16 in all.
    std::vector<uint8_t> level(2 * 2 * 4, 7), out;
    EXPECT_TRUE(device.UploadTexture(t, 1, 5, level.data(), level.size()));
    // Slices of a cube run from 0 to 5, so 6 is refused. The next call fails on size: level 0
    // needs 4 * 4 * 4 = 64 bytes and gets 16.
    EXPECT_FALSE(device.UploadTexture(t, 1, 6, level.data(), level.size()));
    EXPECT_FALSE(device.UploadTexture(t, 0, 0, level.data(), level.size()));
    ASSERT_TRUE(device.ReadTexture(t, 1, 5, out));
    EXPECT_EQ(out, level);
    // A view may change how the same texel layout is read, here to sRGB, and can be read back by
    // level and slice like its source. A block-compressed view of 4-byte texels gives an invalid
    // handle.
    TextureHandle view = device.CreateTextureView(t, Format::R8G8B8A8_UNORM_SRGB);
    ASSERT_TRUE(view.IsValid());
    ASSERT_TRUE(device.ReadTexture(view, 1, 5, out));
    EXPECT_FALSE(device.CreateTextureView(t, Format::BC1_UNORM).IsValid());

    TextureDesc bc;
    bc.format = Format::BC3_UNORM;
    bc.width = 6;  // 2 x 2 blocks
    bc.height = 5;
    TextureHandle c = device.CreateTexture(bc);
    // Partial blocks count as whole ones, so 6 x 5 texels need 2 * 2 blocks of 16 bytes, 64 in
    // all.
    std::vector<uint8_t> blocks(64);
    EXPECT_TRUE(device.UploadTexture(c, 0, 0, blocks.data(), blocks.size()));
}

TEST(VertexInput, ScansInputsAndChecksLayoutsLikeAnInputSignature)
{
    InputSignature inputs = ScanVertexInputs(R"(#version 450
        // in vec4 COMMENTED;
        in vec3 POSITION;
        layout(location = 4) in mat4 WORLD;
        in uvec4 POINT_LIGHT_INDEXES;
        in vec2 TEXCOORD1;
        void f() { }
        out vec2 uv;)");
    // The commented-out input and the output are skipped. The mat4 fills four entries, one per
    // column, so the count is 1 + 4 + 1 + 1 = 7.
    ASSERT_EQ(inputs.size(), 7u);
    EXPECT_EQ(inputs[0].semantic, "POSITION");
    EXPECT_EQ(inputs[1].semantic, "WORLD");
    EXPECT_EQ(inputs[1].location, 4);
    // Entries 1 to 4 are the WORLD columns with semantic indexes 0 to 3.
    EXPECT_EQ(inputs[4].semanticIndex, 3);
    EXPECT_EQ(inputs[5].kind, FormatInfo::Kind::UInt);
    // WORLD starts at its explicit location 4 and takes 4 to 7, so the next input without a
    // location gets 8.
    EXPECT_EQ(inputs[5].location, 8);
    // Trailing digits of a name become the semantic index: TEXCOORD1 is TEXCOORD with index 1.
    EXPECT_EQ(inputs[6].semantic, "TEXCOORD");
    EXPECT_EQ(inputs[6].semanticIndex, 1);

    InputSignature posUv;
    AddInput(posUv, "POSITION", "vec3", 0);
    AddInput(posUv, "TEXCOORD", "vec2", 1);
    AddInput(posUv, "BONES", "uvec4", 2);
    using F = Format;
    // Each failing case breaks one rule only, so a wrong result points at that rule. Offsets stay
    // packed in every case and play no part in the outcome.
    struct Case {
        const char* what;
        std::vector<VertexElement> elements;
        bool ok;
    } cases[] = {
        {"all present, extras fine",
         {{"POSITION", 0, F::R32G32B32_FLOAT, 0, 0, false, 0},
          {"NORMAL", 0, F::R32G32B32_FLOAT, 12, 0, false, 0},
          {"TEXCOORD", 0, F::R32G32_FLOAT, 24, 0, false, 0},
          {"BONES", 0, F::R8G8B8A8_UINT, 32, 0, false, 0}},
         true},
        {"input missing",
         {{"POSITION", 0, F::R32G32B32_FLOAT, 0, 0, false, 0},
          {"BONES", 0, F::R8G8B8A8_UINT, 12, 0, false, 0}},
         false},
        {"wrong index",
         {{"POSITION", 0, F::R32G32B32_FLOAT, 0, 0, false, 0},
          {"TEXCOORD", 1, F::R32G32_FLOAT, 12, 0, false, 0},
          {"BONES", 0, F::R8G8B8A8_UINT, 20, 0, false, 0}},
         false},
        {"float for a uint input",
         {{"POSITION", 0, F::R32G32B32_FLOAT, 0, 0, false, 0},
          {"TEXCOORD", 0, F::R32G32_FLOAT, 12, 0, false, 0},
          {"BONES", 0, F::R8G8B8A8_UNORM, 20, 0, false, 0}},
         false},
        {"semantics are case-sensitive",
         {{"position", 0, F::R32G32B32_FLOAT, 0, 0, false, 0},
          {"TEXCOORD", 0, F::R32G32_FLOAT, 12, 0, false, 0},
          {"BONES", 0, F::R8G8B8A8_UINT, 20, 0, false, 0}},
         false},
    };
    // The check alone and layout creation on the device must give the same verdict for every case.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CheckLayout(c.elements, posUv, &error), c.ok) << c.what << ": " << error;
        NullDevice device;
        EXPECT_EQ(device.CreateLayout(c.elements, posUv, &error).IsValid(), c.ok) << c.what;
    }
}

// The signature of an entry is what main() reaches: directly, through called functions,
// or in arithmetic a compiler would fold away. Inputs only other entries use stay out.
TEST(VertexInput, SignatureHoldsWhatTheEntryPointReaches)
{
    // Both entries read POSITION and NORMAL only through Read(), so the scan has to follow calls.
    // DummyVS multiplies NORMAL by zero, which still counts as a use. The WORLDish member only
    // begins like an input name and is no use of WORLD.
    const std::string shared = R"(#version 450
        #line 3 0
        in vec3 POSITION;
        in vec3 NORMAL;
        in mat4 WORLD;
        in uint NR_OF_POINT_LIGHTS;
        void Read(out vec3 p, out vec3 n) { p = POSITION; n = NORMAL; }
        void InstancedVS() { vec3 p, n; Read(p, n); gl_Position = WORLD * vec4(p, 1.0) + float(NR_OF_POINT_LIGHTS); }
        void DummyVS() { vec3 p, n; Read(p, n); gl_Position = vec4(p + n * 0.0, 1.0); }
        struct Unused { vec3 WORLDish; };
    )";
    // A matrix input is listed once per column, hence WORLD four times.
    struct Case {
        const char* entry;
        std::vector<std::string> semantics;
    } cases[] = {
        {"InstancedVS", {"POSITION", "NORMAL", "WORLD", "WORLD", "WORLD", "WORLD", "NR_OF_POINT_LIGHTS"}},
        {"DummyVS", {"POSITION", "NORMAL"}},
    };
    for (const Case& c : cases) {
        const InputSignature inputs = ScanVertexInputs(shared + "void main() { " + c.entry + "(); }\n");
        std::vector<std::string> semantics;
        for (const InputElement& e : inputs) semantics.push_back(e.semantic);
        EXPECT_EQ(semantics, c.semantics) << c.entry;
    }
    // Locations stay those of the whole declaration list.
    const InputSignature instanced = ScanVertexInputs(shared + "void main() { InstancedVS(); }\n");
    ASSERT_EQ(instanced.size(), 7u);
    // POSITION and NORMAL take locations 0 and 1, WORLD takes 2 to 5, and the light count follows
    // at 6.
    EXPECT_EQ(instanced[2].location, 2);
    EXPECT_EQ(instanced[6].location, 6);
}

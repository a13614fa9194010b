// Effects compiled by the real driver: every kind of variable reaches the shaders at the
// offsets our std140 layout gives it, values set once are seen by every technique, a
// variable or texture that no shader reads stays a valid handle, and GLSL errors fail
// the effect with the file and line named.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/gpu/FxEffect.h"
#include "support/GlTestContext.h"

using namespace gpu;

namespace {

// Under std140 the declaration order gives these byte offsets: Unused 0, Direction 16, AfterVec3
// 28, Transform 32, Weights 96 with 16 bytes an element, Pair 144, Size 152, Flag 160 and Turn
// 176. Adding, removing or reordering a declaration can move the ones after it. VS turns vertex
// numbers 0, 1 and 2 into (-1,-1), (3,-1) and (-1,3), a triangle larger than the clip square, so
// each pixel of the target is covered.
const char* kBlock = R"(
float Unused;            // declared, read by no shader
vec3 Direction;
float AfterVec3;         // packed into the last slot of Direction's row
mat4 Transform;
float Weights[3];
vec2 Pair;
ivec2 Size;
bool Flag;
mat3 Turn;
textureCube UnusedSky;   // declared, sampled by no shader
texture2D UnusedMap;

glsl vertex {
    // One triangle over the whole target, without vertex buffers.
    void VS()
    {
        vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
        gl_Position = vec4(p * 2.0 - 1.0, 0.5, 1.0);
    }
}
glsl fragment {
    layout(location = 0) out vec4 Colour;
    void Scalars() { Colour = vec4(AfterVec3, Weights[2], Pair.y, float(Size.y)); }
    void Matrices() { Colour = vec4(Transform[3][0], Transform[1][2], Direction.y, Flag ? 1.0 : 0.0); }
    void Turned() { Colour = vec4(Turn[0][1], Turn[2][0], Turn[1][1], Weights[0]); }
}
technique Render { pass { VertexShader = VS; PixelShader = Scalars; CullMode = None; DepthEnable = false; } }
technique Render_MB { pass { VertexShader = VS; PixelShader = Matrices; CullMode = None; DepthEnable = false; } }
technique Render_Turned { pass { VertexShader = VS; PixelShader = Turned; CullMode = None; DepthEnable = false; } }
)";

std::unique_ptr<FxEffect> Build(Device& device, const std::string& text, std::string& error)
{
    return FxEffect::Create(device, "Shaders/Live.fx", error, [&](const std::string& path, std::string& out) {
        // One path is served and any other fails, so an effect text built here cannot include
        // another file.
        if (path != "Shaders/Live.fx") return false;
        out = text;
        return true;
    });
}

class FxEffectLive : public ::testing::Test {
protected:
    GlTestContext context{4, 4};
    Device* device = context.Device();

    // Draws the technique over a float target and gives the centre texel.
    std::array<float, 4> Draw(FxEffect& effect, const char* technique)
    {
        // Made at the first Draw of a test and kept for the later ones; the clear below keeps an
        // earlier result from passing for a new one. The format holds full floats, so values such
        // as 480 or -3 are read back unclamped.
        if (!target.IsValid()) {
            TextureDesc d;
            d.format = Format::R32G32B32A32_FLOAT;
            d.width = d.height = 4;
            d.renderTarget = true;
            target = device->CreateTexture(d);
        }
        TargetView view{target, 0, 0};
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, 4, 4, 0, 1});
        // None of the expected values is -1 or -2: a -1 read back means that the triangle did not
        // reach the texel, and the -2 set in out means that the read-back gave too little.
        const float clear[4] = {-1, -1, -1, -1};
        device->ClearColour(view, clear);
        EXPECT_TRUE(effect.GetTechniqueByName(technique).GetPassByIndex(0).Apply()) << technique;
        // The empty layout handle fits the vertex shader, which takes no attributes and works from
        // gl_VertexID alone.
        device->SetLayout({});
        device->SetTopology(Topology::TriangleList);
        device->Draw(3, 0);
        std::vector<uint8_t> texels;
        std::array<float, 4> out{-2, -2, -2, -2};
        EXPECT_TRUE(device->ReadTexture(target, 0, 0, texels));
        if (texels.size() >= 16 * (2 * 4 + 2)) std::memcpy(out.data(), &texels[16 * (2 * 4 + 2)], 16);
        return out;
    }

    TextureHandle target;
};

TEST_F(FxEffectLive, EveryKindOfVariableReachesTheShadersAndUnreadOnesStayValid)
{
    ASSERT_NE(device, nullptr);
    std::string error;
    auto effect = Build(*device, kBlock, error);
    ASSERT_NE(effect, nullptr) << error;

    for (const char* name : {"Unused", "UnusedSky", "UnusedMap"}) {
        EXPECT_TRUE(effect->GetVariableByName(name).IsValid()) << name;
    }
    effect->GetVariableByName("Unused").SetFloat(123.0f);
    effect->GetVariableByName("UnusedSky").SetResource({});
    const float direction[4] = {0.25f, 0.5f, 0.75f, 0};
    effect->GetVariableByName("Direction").SetFloatVector(direction);
    effect->GetVariableByName("AfterVec3").SetFloat(7.0f);
    float transform[16];
    // Each element is different, so a read from the wrong row or column gives a value the checks
    // reject: Transform[3][0] must be element 12, which is 12.5, and Transform[1][2] element 6,
    // which is 6.5.
    for (int i = 0; i < 16; ++i) transform[i] = float(i) + 0.5f;  // row-major: row r, column c at 4r + c
    effect->GetVariableByName("Transform").SetMatrix(transform);
    const float weights[3] = {1.5f, 2.5f, 3.5f};
    // The source floats are packed 4 bytes apart while std140 puts the elements 16 apart, so
    // Weights[2] reads 3.5 only if the setter spreads them.
    effect->GetVariableByName("Weights").SetFloatArray(weights, 0, 3);
    const float pair[4] = {8.0f, 9.0f, 0, 0};
    effect->GetVariableByName("Pair").SetFloatVector(pair);
    const int size[4] = {640, 480, 0, 0};
    effect->GetVariableByName("Size").SetIntVector(size);
    effect->GetVariableByName("Flag").SetBool(true);
    // A mat3 is also set from sixteen floats in rows of four; the fourth entry of a row and the
    // fourth row have no place in it. Element 8 is row 2, column 0, which the shader reads as
    // Turn[2][0].
    float turn[16] = {};
    turn[1] = 11.0f;  // row 0, column 1
    turn[8] = 12.0f;  // row 2, column 0
    turn[5] = 13.0f;  // row 1, column 1
    effect->GetVariableByName("Turn").SetMatrix(turn);

    // Set once, read by every technique.
    const auto scalars = Draw(*effect, "Render");
    EXPECT_EQ(scalars[0], 7.0f);
    EXPECT_EQ(scalars[1], 3.5f);
    EXPECT_EQ(scalars[2], 9.0f);
    EXPECT_EQ(scalars[3], 480.0f);
    // Row i of the game's matrix is column i in GLSL.
    const auto matrices = Draw(*effect, "Render_MB");
    EXPECT_EQ(matrices[0], transform[12]);
    EXPECT_EQ(matrices[1], transform[6]);
    EXPECT_EQ(matrices[2], 0.5f);
    EXPECT_EQ(matrices[3], 1.0f);
    const auto turned = Draw(*effect, "Render_Turned");
    EXPECT_EQ(turned[0], 11.0f);
    EXPECT_EQ(turned[1], 12.0f);
    EXPECT_EQ(turned[2], 13.0f);
    EXPECT_EQ(turned[3], 1.5f);

    // A value changed later replaces the old one in every technique.
    effect->GetVariableByName("AfterVec3").SetFloat(-3.0f);
    EXPECT_EQ(Draw(*effect, "Render")[0], -3.0f);
    EXPECT_EQ(Draw(*effect, "Render_MB")[2], 0.5f);
}

TEST_F(FxEffectLive, GlslErrorsFailTheEffectNamingFileAndLine)
{
    ASSERT_NE(device, nullptr);
    const std::string vs = "glsl vertex { void VS() { gl_Position = vec4(0.0); } }\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"undeclared name",
         vs + "glsl fragment {\n layout(location = 0) out vec4 C;\n void PS() { C = Missing; }\n}\n"
              "technique Render { pass { VertexShader = VS; PixelShader = PS; } }",
         "Shaders/Live.fx:4"},
        {"entry function no block defines",
         vs + "technique Render { pass { VertexShader = VS; PixelShader = Nowhere; } }", "Nowhere"},
        {"wrong type",
         vs + "float F;\nglsl fragment {\n layout(location = 0) out vec4 C;\n void PS() { C = F; }\n}\n"
              "technique Render { pass { VertexShader = VS; PixelShader = PS; } }",
         "Shaders/Live.fx:5"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Build(*device, c.text, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace

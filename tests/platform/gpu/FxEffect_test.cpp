// Effect files on the recording device: the parser over good and malformed files, the
// std140 layout, variables shared across techniques, invalid handles, what Apply records.
#include "platform/gpu/FxEffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "platform/gpu/NullDevice.h"

using namespace gpu;

namespace {

// The brace inside the trailing GLSL comment must not end the fragment block. DiffuseMap names two
// samplers and so takes two texture units, 0 and 1, which leaves unit 2 for SkyMap. The include
// comes first, so its variables precede World in the uniform block.
const char* kGood = R"(
// A small but complete effect.
include "Common.fxh";
mat4 World;
vec4 Tint = (1, 0.5, 0.25, 1);
float Scale = 2;
sampler LinearWrap { Filter = Linear; AddressU = Wrap; AddressV = Wrap; }
sampler PointClamp { Filter = Point; }
texture2D DiffuseMap : LinearWrap, PointClamp;
textureCube SkyMap;
glsl vertex {
    in vec3 POSITION;
    in vec2 TEXCOORD;
    out vec2 uv;
    void VS() { gl_Position = World * vec4(POSITION, 1.0); uv = TEXCOORD; }
}
glsl fragment {
    in vec2 uv;
    layout(location = 0) out vec4 Colour;
    void PS() { Colour = Brighten(texture(DiffuseMap, uv)) * Tint; } /* a } in a comment */
}
technique Render {
    pass P0 { VertexShader = VS; PixelShader = PS; }
}
technique Render_MB {
    pass { VertexShader = VS; PixelShader = PS; BlendEnable = true; SrcBlend = SrcAlpha;
           DestBlend = InvSrcAlpha; DepthWriteMask = Zero; CullMode = None; BlendEnable[1] = false; }
    pass { VertexShader = VS; PixelShader = PS; DepthFunc = LessEqual; }
}
)";

// The block names no stage, so its function can be called from the fragment code of the main file.
// Brightness lands at offset 0 of the uniform block when kGood includes this text first.
const char* kCommon = R"(
float Brightness = 1.5;
glsl { vec4 Brighten(vec4 c) { return c * Brightness; } }
)";

struct Files {
    std::map<std::string, std::string> files;
    // The returned function holds a pointer to this object, so the object must outlive each use of
    // the reader. Edits made to the map later are seen by it.
    FxFileReader Reader() const
    {
        return [this](const std::string& path, std::string& text) {
            auto it = files.find(path);
            if (it == files.end()) return false;
            text = it->second;
            return true;
        };
    }
};

std::unique_ptr<FxEffect> Build(NullDevice& device, const std::string& main, std::string& error,
                                const std::string& common = kCommon)
{
    // Static, so the pointer inside the reader stays valid after this function returns. The map is
    // replaced on each call, which means that one effect's text is gone once the next is built.
    static Files files;
    files.files = {{"Shaders/Main.fx", main}, {"Shaders/Common.fxh", common}};
    return FxEffect::Create(device, "Shaders/Main.fx", error, files.Reader());
}

// The offset is in bytes and is not checked: offset + 4 must not pass the end. Copying avoids
// reading a float through a byte pointer, which alignment and aliasing rules forbid.
float FloatAt(const std::vector<uint8_t>& bytes, int offset)
{
    float f;
    std::memcpy(&f, bytes.data() + offset, 4);
    return f;
}

}  // namespace

TEST(FxEffect, GoodFileLoadsWithItsIncludeTechniquesAndVariables)
{
    NullDevice device;
    std::string error;
    auto effect = Build(device, kGood, error);
    ASSERT_NE(effect, nullptr) << error;
    EXPECT_EQ(effect->TechniqueCount(), 2);
    EXPECT_EQ(effect->GetTechniqueByName("Render").PassCount(), 1);
    EXPECT_EQ(effect->GetTechniqueByName("Render").GetPassByIndex(0).Name(), "P0");
    EXPECT_EQ(effect->GetTechniqueByName("Render_MB").PassCount(), 2);
    EXPECT_TRUE(effect->GetVariableByName("Brightness").IsValid());  // from the include
    EXPECT_TRUE(effect->GetVariableByName("SkyMap").IsTexture());
    // One program serves all three passes: they have the same entries.
    EXPECT_EQ(device.LogLines("CreateProgram").size(), 1u);

    InputSignature inputs = effect->GetTechniqueByName("Render").GetPassByIndex(0).GetInputSignature();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].semantic, "POSITION");
    EXPECT_EQ(inputs[1].semantic, "TEXCOORD");
}

TEST(FxEffect, MalformedFilesFailWithTheirReason)
{
    // A block without a stage gives both entry functions, so the cases that start with it get as
    // far as the technique and fail for the state or brace they are about.
    const char* pass = "glsl { void VS() {} void PS() {} }\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"unknown state",
         std::string(pass) + "technique T { pass { VertexShader = VS; PixelShader = PS; Blending = true; } }",
         "unknown pass state \"Blending\""},
        {"unknown sampler state", "sampler S { Filtering = Linear; }", "unknown sampler state \"Filtering\""},
        {"bad state value",
         std::string(pass) +
             "technique T { pass { VertexShader = VS; PixelShader = PS; CullMode = Sideways; } }",
         "\"Sideways\" is not a value of CullMode"},
        {"missing technique brace",
         std::string(pass) + "technique T { pass { VertexShader = VS; PixelShader = PS; }",
         "technique \"T\" has no closing '}'"},
        {"missing GLSL brace", "glsl { void VS() { ", "GLSL block has no closing '}'"},
        {"missing include", "include \"Nowhere.fxh\";", "cannot read include \"Shaders/Nowhere.fxh\""},
        {"pass without shaders", "technique T { pass { } }", "needs a VertexShader and a PixelShader"},
        {"unknown type", "float4 Colour;", "unknown declaration \"float4\""},
        {"twice declared", "float A; vec2 A;", "\"A\" is declared twice"},
        {"undeclared sampler", "texture2D T : Nope;", "undeclared sampler \"Nope\""},
        {"wrong initial count", "vec3 V = (1, 2);", "needs 3 initial values"},
        {"unterminated comment", "/* never ends", "comment without its end"},
        {"missing semicolon", "float A", "expected ';'"},
    };
    for (const Case& c : cases) {
        // A new device and an empty error string for each case, so a message left by one cannot
        // satisfy the next.
        NullDevice device;
        std::string error;
        auto effect = Build(device, c.text, error);
        EXPECT_EQ(effect, nullptr) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.compare(0, 8, "Shaders/"), 0) << c.what << ": " << error;  // names the file
    }
}

TEST(FxEffect, ErrorsNameTheLineAndAMissingFileFails)
{
    NullDevice device;
    std::string error;
    EXPECT_EQ(Build(device, "\n\nfloat A\n", error), nullptr);
    EXPECT_NE(error.find("Main.fx:4:"), std::string::npos) << error;  // the token after the gap
    // An empty map makes the reader fail on the first path, before there is any text to parse.
    Files none;
    EXPECT_EQ(FxEffect::Create(device, "Missing.fx", error, none.Reader()), nullptr);
    EXPECT_NE(error.find("cannot read the effect file"), std::string::npos);
}

TEST(FxEffect, ProgramFailureFailsTheEffect)
{
    NullDevice device;
    // The device is told to refuse programs with this driver-style log. Its leading 0 is a source
    // file number, which the effect has to turn back into a path: 0:3(7) becomes
    // Shaders/Main.fx:3(7).
    device.FailProgramsWith("0:3(7): error: syntax error");
    std::string error;
    EXPECT_EQ(Build(device, kGood, error), nullptr);
    EXPECT_NE(error.find("technique \"Render\" does not compile"), std::string::npos) << error;
    EXPECT_NE(error.find("Shaders/Main.fx:3(7)"), std::string::npos) << error;  // file number named
}

TEST(FxEffect, Std140OffsetsOfEveryKind)
{
    // A vec3 placed after byte 4 rounds up to 16 and takes 12 bytes, so the next free byte is 28.
    // A float[3] after 4 also starts at 16, but each element has a 16-byte stride, 48 in all. A
    // matrix is laid out as columns of 16 bytes: mat3 takes 3 x 16 = 48.
    struct Case {
        const char* type;
        int arraySize;
        // Bytes already taken when the variable is placed. The number need not be aligned: the
        // bool case starts at 1 and is placed at 4.
        int startAt;
        int offset, size, elementStride, columnStride;
    } cases[] = {
        {"float", 0, 0, 0, 4, 4, 0},     {"float", 0, 2, 4, 4, 4, 0},       {"vec2", 0, 4, 8, 8, 8, 0},
        {"vec3", 0, 4, 16, 12, 12, 0},   {"vec4", 0, 20, 32, 16, 16, 0},    {"ivec2", 0, 12, 16, 8, 8, 0},
        {"uint", 0, 12, 12, 4, 4, 0},    {"bool", 0, 1, 4, 4, 4, 0},        {"mat4", 0, 4, 16, 64, 64, 16},
        {"mat3", 0, 0, 0, 48, 48, 16},   {"mat2", 0, 0, 0, 32, 32, 16},     {"float", 3, 4, 16, 48, 16, 0},
        {"vec3", 2, 0, 0, 32, 16, 0},    {"vec4", 750, 0, 0, 12000, 16, 0}, {"mat4", 2, 8, 16, 128, 64, 16},
        {"mat4x3", 0, 0, 0, 64, 64, 16},
    };
    for (const Case& c : cases) {
        // The initialisers below give base type, rows, then columns. GLSL names matrices the other
        // way round, so mat4x3, with four columns of three rows, is {Float, 3, 4} and takes 4 x 16
        // = 64 bytes.
        FxValueType t;
        std::string name = c.type;
        if (name == "float")
            t = {FxBaseType::Float, 1, 1};
        else if (name == "vec2")
            t = {FxBaseType::Float, 2, 1};
        else if (name == "vec3")
            t = {FxBaseType::Float, 3, 1};
        else if (name == "vec4")
            t = {FxBaseType::Float, 4, 1};
        else if (name == "ivec2")
            t = {FxBaseType::Int, 2, 1};
        else if (name == "uint")
            t = {FxBaseType::UInt, 1, 1};
        else if (name == "bool")
            t = {FxBaseType::Bool, 1, 1};
        else if (name == "mat4")
            t = {FxBaseType::Float, 4, 4};
        else if (name == "mat3")
            t = {FxBaseType::Float, 3, 3};
        else if (name == "mat2")
            t = {FxBaseType::Float, 2, 2};
        else if (name == "mat4x3")
            t = {FxBaseType::Float, 3, 4};
        int end = c.startAt;
        FxLayout l = Std140Place(t, c.arraySize, end);
        EXPECT_EQ(l.offset, c.offset) << c.type << "[" << c.arraySize << "] after " << c.startAt;
        EXPECT_EQ(l.size, c.size) << c.type;
        EXPECT_EQ(l.elementStride, c.elementStride) << c.type;
        EXPECT_EQ(l.columnStride, c.columnStride) << c.type;
        EXPECT_EQ(end, c.offset + c.size) << c.type;
    }
}

TEST(FxEffect, ParsedVariablesGetTheirBlockOffsetsAndInitialValues)
{
    NullDevice device;
    std::string error;
    // The extra declarations go ahead of kGood and its include, so they fill the block from offset
    // 0. D has two elements of 16 bytes from 96, which puts E at 128.
    auto effect =
        Build(device, "float A; vec3 B; float C; mat4 M; vec2 D[2]; int E = 7; " + std::string(kGood), error);
    ASSERT_NE(effect, nullptr) << error;
    EXPECT_EQ(effect->GetVariableByName("A").Layout().offset, 0);
    EXPECT_EQ(effect->GetVariableByName("B").Layout().offset, 16);
    EXPECT_EQ(effect->GetVariableByName("C").Layout().offset, 28);  // packs after the vec3
    EXPECT_EQ(effect->GetVariableByName("M").Layout().offset, 32);
    EXPECT_EQ(effect->GetVariableByName("D").Layout().offset, 96);
    EXPECT_EQ(effect->GetVariableByName("E").Layout().offset, 128);
    // No pass has been applied yet: the initial values must be in the buffer from creation.
    const std::vector<uint8_t>& block = device.BufferData(effect->UniformBuffer());
    int32_t e = 0;
    std::memcpy(&e, block.data() + 128, 4);
    EXPECT_EQ(e, 7);
    int tint = effect->GetVariableByName("Tint").Layout().offset;
    EXPECT_FLOAT_EQ(FloatAt(block, tint + 4), 0.5f);
    EXPECT_FLOAT_EQ(FloatAt(block, effect->GetVariableByName("Scale").Layout().offset), 2.0f);
}

TEST(FxEffect, ValuesPersistAcrossTechniquesAndGoUpWhenAPassIsApplied)
{
    NullDevice device;
    std::string error;
    auto effect = Build(device, kGood, error);
    ASSERT_NE(effect, nullptr) << error;
    float m[16];
    for (int i = 0; i < 16; ++i) m[i] = float(i);
    effect->GetVariableByName("World").SetMatrix(m);
    const float tint[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    effect->GetVariableByName("Tint").SetFloatVector(tint);

    // The first Apply uploads the changed values. Emptying the log afterwards leaves it to show
    // just what the second technique's Apply does, and as both techniques share one buffer, there
    // must be no upload.
    effect->GetTechniqueByName("Render").GetPassByIndex(0).Apply();
    device.ClearLog();
    effect->GetTechniqueByName("Render_MB").GetPassByIndex(1).Apply();
    EXPECT_TRUE(device.LogLines("UpdateBuffer").empty());  // nothing changed since
    const std::vector<uint8_t>& block = device.BufferData(device.BoundUniformBuffer(0));
    int world = effect->GetVariableByName("World").Layout().offset;
    EXPECT_FLOAT_EQ(FloatAt(block, world + 4 * 4), 4.0f);  // row 1 of the game's matrix is GLSL column 1
    EXPECT_FLOAT_EQ(FloatAt(block, world + 15 * 4), 15.0f);
    EXPECT_FLOAT_EQ(FloatAt(block, effect->GetVariableByName("Tint").Layout().offset + 12), 0.4f);

    effect->GetVariableByName("Scale").SetFloat(9.0f);
    effect->GetTechniqueByName("Render").GetPassByIndex(0).Apply();
    EXPECT_EQ(device.LogLines("UpdateBuffer").size(), 1u);
    EXPECT_FLOAT_EQ(FloatAt(device.BufferData(effect->UniformBuffer()),
                            effect->GetVariableByName("Scale").Layout().offset),
                    9.0f);
}

TEST(FxEffect, ArraysAndConversions)
{
    NullDevice device;
    std::string error;
    auto effect =
        Build(device, "vec4 Lights[3]; float Weights[2]; ivec2 Size; bool Flag;" + std::string(kGood), error);
    ASSERT_NE(effect, nullptr) << error;
    const float lights[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    FxVariable v = effect->GetVariableByName("Lights");
    // Five elements are asked for from index 1 of an array of three, while lights holds two. The
    // setter must clip the count before it reads the source, or it would run past the end of
    // lights.
    v.SetFloatVectorArray(lights, 1, 5);  // clipped to the last two elements
    float back[4] = {};
    // Raw offsets count bytes from the start of the variable: 16 is element 1 and 32 is element 2,
    // whose last component is lights[7] = 8.
    v.GetRawValue(back, 16, 16);
    EXPECT_FLOAT_EQ(back[0], 1.0f);
    v.GetRawValue(back, 32, 16);
    EXPECT_FLOAT_EQ(back[3], 8.0f);
    const float weights[2] = {0.5f, 0.25f};
    effect->GetVariableByName("Weights").SetFloatArray(weights, 0, 2);
    effect->GetVariableByName("Weights").GetRawValue(back, 16, 4);
    EXPECT_FLOAT_EQ(back[0], 0.25f);  // array elements are 16 bytes apart
    const int size[4] = {256, 128, 0, 0};
    effect->GetVariableByName("Size").SetIntVector(size);
    int32_t ints[2] = {};
    effect->GetVariableByName("Size").GetRawValue(ints, 0, 8);
    EXPECT_EQ(ints[0], 256);
    EXPECT_EQ(ints[1], 128);
    effect->GetVariableByName("Flag").SetBool(true);
    // A GLSL bool occupies four bytes in the block, so true is read back as the integer 1.
    effect->GetVariableByName("Flag").GetRawValue(ints, 0, 4);
    EXPECT_EQ(ints[0], 1);
    // A matrix setter on a vector does nothing.
    float m[16] = {};
    // Tint starts with 1 in its first component, so a 99 there would show that the matrix was
    // written over a vec4, and with it over the 48 bytes that follow.
    m[0] = 99;
    effect->GetVariableByName("Tint").SetMatrix(m);
    effect->GetVariableByName("Tint").GetRawValue(back, 0, 4);
    EXPECT_FLOAT_EQ(back[0], 1.0f);
}

TEST(FxEffect, InvalidHandlesAreHarmless)
{
    NullDevice device;
    std::string error;
    auto effect = Build(device, kGood, error);
    ASSERT_NE(effect, nullptr) << error;
    // Lookups by an unknown name give an invalid technique, and invalidity passes down the chain:
    // its pass is invalid, Apply answers false and the signature is empty. A caller can therefore
    // chain the calls without testing each step.
    FxTechnique missing = effect->GetTechniqueByName("Render_DrawShadowMB");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.PassCount(), 0);
    EXPECT_FALSE(missing.GetPassByIndex(0).IsValid());
    EXPECT_FALSE(missing.GetPassByIndex(0).Apply());
    EXPECT_FALSE(effect->GetTechniqueByName("Render").GetPassByIndex(1).IsValid());
    EXPECT_FALSE(effect->GetTechniqueByName("Render").GetPassByIndex(-1).IsValid());
    EXPECT_TRUE(missing.GetPassByIndex(0).GetInputSignature().empty());

    FxVariable none = effect->GetVariableByName("SkyBox");
    EXPECT_FALSE(none.IsValid());
    const float v[16] = {};
    device.ClearLog();
    none.SetMatrix(v);
    none.SetFloatVector(v);
    none.SetFloat(1);
    none.SetResource(TextureHandle{3});
    none.SetRawValue(v, 0, 16);
    EXPECT_FALSE(none.GetResource().IsValid());
    EXPECT_TRUE(device.Log().empty());
    // A declared texture keeps what it is given, even a handle the device never made.
    FxVariable sky = effect->GetVariableByName("SkyMap");
    sky.SetResource(TextureHandle{12345});
    sky.SetFloat(3.0f);
    EXPECT_EQ(sky.GetResource().id, 12345u);
}

TEST(FxEffect, ApplyRecordsProgramStateTexturesAndSamplers)
{
    NullDevice device;
    std::string error;
    auto effect = Build(device, kGood, error);
    ASSERT_NE(effect, nullptr) << error;
    TextureDesc d;
    TextureHandle diffuse = device.CreateTexture(d);
    effect->GetVariableByName("DiffuseMap").SetResource(diffuse);
    device.ClearLog();
    ASSERT_TRUE(effect->GetTechniqueByName("Render_MB").GetPassByIndex(0).Apply());
    // DiffuseMap with LinearWrap on unit 0, with PointClamp on unit 1, SkyMap on unit 2.
    EXPECT_EQ(device.BoundTexture(0), diffuse);
    // Units 0 and 1 hold the same texture and differ in their sampler, one for each name after the
    // colon in the declaration.
    EXPECT_EQ(device.BoundTexture(1), diffuse);
    EXPECT_FALSE(device.BoundTexture(2).IsValid());
    ASSERT_NE(device.Sampler(device.BoundSampler(0)), nullptr);
    EXPECT_EQ(device.Sampler(device.BoundSampler(0))->addressU, AddressMode::Wrap);
    EXPECT_EQ(device.Sampler(device.BoundSampler(1))->magFilter, Filter::Point);
    EXPECT_TRUE(device.CurrentBlend().target[0].blendEnable);
    EXPECT_EQ(device.CurrentBlend().target[0].destBlend, Blend::InvSrcAlpha);
    EXPECT_FALSE(device.CurrentDepthStencil().depthWrite);
    EXPECT_EQ(device.CurrentRaster().cullMode, CullMode::None);
    EXPECT_EQ(device.LogLines("SetProgram").size(), 1u);

    // The next pass writes none of these: Direct3D's defaults come back.
    effect->GetTechniqueByName("Render_MB").GetPassByIndex(1).Apply();
    EXPECT_FALSE(device.CurrentBlend().target[0].blendEnable);
    EXPECT_TRUE(device.CurrentDepthStencil().depthWrite);
    EXPECT_EQ(device.CurrentDepthStencil().depthFunc, CompareFunc::LessEqual);
    EXPECT_EQ(device.CurrentRaster().cullMode, CullMode::Back);
}

TEST(FxEffect, GeneratedStagesCarryTheBlockTexturesAndEntry)
{
    NullDevice device;
    std::string error;
    auto effect = Build(device, kGood, error);
    ASSERT_NE(effect, nullptr) << error;
    ProgramHandle program;
    // The log line carries the new program's id after a '#', and stoul stops at the first
    // character that is not a digit. The loop keeps the last id, and kGood makes a single program.
    for (const std::string& line : device.LogLines("CreateProgram"))
        program.id = uint32_t(std::stoul(line.substr(line.find('#') + 1)));
    const ProgramSource* source = device.Source(program);
    ASSERT_NE(source, nullptr);
    // rfind with position 0 can match just at the start, so this tests for a prefix; GLSL wants
    // #version ahead of any other code.
    EXPECT_EQ(source->vertex.rfind("#version 450 core\n#define VERTEX 1\n", 0), 0u);
    // Brightness from the include takes bytes 0 to 3, and a mat4 is aligned to 16, hence the
    // offset.
    EXPECT_NE(source->vertex.find("layout(offset = 16) mat4 World;"), std::string::npos);
    // Each texture and sampler pair becomes its own uniform, named after both, with the unit as
    // its binding.
    EXPECT_NE(source->vertex.find("layout(binding = 1) uniform sampler2D DiffuseMap_PointClamp;"),
              std::string::npos);
    EXPECT_NE(source->vertex.find("void main() { VS(); }"), std::string::npos);
    EXPECT_EQ(source->vertex.find("out vec4 Colour"), std::string::npos);  // fragment-only code stays out
    EXPECT_NE(source->fragment.find("void main() { PS(); }"), std::string::npos);
    EXPECT_TRUE(source->geometry.empty());
}

TEST(FxEffect, DestroyingTheEffectReleasesWhatItMade)
{
    NullDevice device;
    // The count before the effect exists is the baseline. The effect is destroyed at the inner
    // scope's end, while the device that holds its objects is still alive; declared in the outer
    // scope it would outlive the last check.
    int before = device.LiveObjects();
    {
        std::string error;
        auto effect = Build(device, kGood, error);
        ASSERT_NE(effect, nullptr) << error;
        EXPECT_GT(device.LiveObjects(), before);
    }
    EXPECT_EQ(device.LiveObjects(), before);
}

// Effect and EffectManager on the recording device: the cache by exact path, failures
// with their message box, the technique table and common variables, SetCamera.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/MessageBox.h"
#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/VertexType.h"

namespace {

// The tests write small effect sources into a temporary folder, load them through Effect directly
// or through EffectManager, and compare what the getters report with what the source declares. The
// fixture installs the recording device before a test body runs and diverts message boxes into a
// list, so failed loads can be counted. Effects and managers are locals of the test bodies, so
// they are gone before TearDown takes the device away. The last test needs none of this and checks
// the vertex layout tables alone.
const char* kEffect = R"(
mat4 World; mat4 View; mat4 Projection; vec4 EyePosition; float ElapsedTime; ivec2 TextureSize;
textureCube ReflectionCubeMap;
glsl vertex { in vec3 POSITION; void VS() { gl_Position = Projection * View * World * vec4(POSITION, 1); } }
glsl fragment { layout(location = 0) out vec4 C; void PS() { C = vec4(ElapsedTime); } }
technique Render { pass { VertexShader = VS; PixelShader = PS; } }
technique Render_CreateShadow { pass { VertexShader = VS; PixelShader = PS; } }
)";

// Declares no uniforms at all, so it shows that a valid effect may lack every common variable. The
// failure test also uses it, as a source that loads unless the device refuses the program.
const char* kBare = R"(
glsl vertex { void VS() { gl_Position = vec4(0); } }
glsl fragment { layout(location = 0) out vec4 C; void PS() { C = vec4(1); } }
technique Render { pass { VertexShader = VS; PixelShader = PS; } }
)";

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        dir = std::filesystem::temp_directory_path() / ("effect_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Shaders");
        Write("Shaders/Sprite.fx", kEffect);
        Write("Shaders/Bare.fx", kBare);
        // The text ends inside the pass with both braces open, so this file exists but cannot be
        // parsed.
        Write("Shaders/Broken.fx", "technique Render { pass { VertexShader = VS; ");
        // The sink captures this, so TearDown must put the previous one back before the fixture is
        // destroyed. Each entry is caption, colon, text: "Error" and "Cant Create Effect" become
        // "Error: Cant Create Effect".
        previous = MessageBox::SetSink([this](const std::string& text, const std::string& caption) {
            boxes.push_back(caption + ": " + text);
        });
    }
    void TearDown() override
    {
        MessageBox::SetSink(previous);
        gpu::SetDevice(nullptr);
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs. The subfolder must already exist, as a failed open is not reported here.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A game-style path with backslashes.
    std::string Path(const std::string& name) { return dir.string() + "\\Shaders\\" + name; }

    gpu::NullDevice device;
    std::filesystem::path dir;
    std::vector<std::string> boxes;
    MessageBox::Sink previous;
};

// Copies the bytes instead of casting the pointer, since the offset need not be aligned for a
// float. The caller must make sure that offset + 4 lies within the block.
float FloatAt(const std::vector<uint8_t>& bytes, int offset)
{
    float f;
    std::memcpy(&f, bytes.data() + offset, 4);
    return f;
}

}  // namespace

TEST_F(EffectTest, NewEffectIsEmpty)
{
    Effect e;
    EXPECT_TRUE(e.GetPath().empty());
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_EQ(e.GetEffect(), nullptr);
    // Techniques and variables are returned as objects even when there is nothing behind them, so
    // callers ask IsValid instead of comparing with null.
    EXPECT_FALSE(e.GetDefaultTechnique().IsValid());
    EXPECT_FALSE(e.GetWorldVariable().IsValid());
    EXPECT_EQ(e.GetAccumulatedTime(), 0.0f);
    EXPECT_EQ(e.GetEyePosition().x, 0.0f);
    Matrix44 m;
    e.SetCamera(m);  // nothing to set, nothing breaks
}

TEST_F(EffectTest, CacheIsByExactPath)
{
    EffectManager manager;
    Effect* a = manager.Get(Path("Sprite.fx"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.Get(Path("Sprite.fx")), a);
    EXPECT_EQ(manager.Count(), 1);
    // Another spelling of the same file is another entry, compiled again.
    std::string other = Path("sprite.FX");
    Effect* b = manager.Get(other);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    std::string slashes = dir.string() + "/Shaders/Sprite.fx";
    EXPECT_NE(manager.Get(slashes), a);
    // One file on disk now has three entries: the backslash path, the changed case and the forward
    // slashes. The first keeps index 0.
    EXPECT_EQ(manager.Count(), 3);
    EXPECT_EQ(manager.GetEffect(0), a);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EffectTest, FailedLoadsShowTheBoxCacheNothingAndTryAgain)
{
    EffectManager manager;
    // One good entry goes in first, so a count that stays at 1 shows that the failures neither add
    // an entry nor drop an existing one.
    manager.Get(Path("Sprite.fx"));
    for (const char* name : {"Broken.fx", "Missing.fx"}) {
        boxes.clear();
        EXPECT_EQ(manager.Get(Path(name)), nullptr) << name;
        // The second request must fail with a box of its own. A remembered failure would leave
        // only one entry in boxes.
        EXPECT_EQ(manager.Get(Path(name)), nullptr) << name;
        EXPECT_EQ(manager.Count(), 1) << name;
        EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Cant Create Effect", "Error: Cant Create Effect"}))
            << name;
    }
    // A GLSL error the compiler reports counts the same.
    boxes.clear();
    device.FailProgramsWith("0:1(1): error: bad");
    EXPECT_EQ(manager.Get(Path("Bare.fx")), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    Effect unloaded;
    EXPECT_FALSE(unloaded.Load(Path("Bare.fx")));
    EXPECT_FALSE(unloaded.IsLoaded());
    // The path is kept even though the load failed, so a non-empty path does not mean a usable
    // effect; IsLoaded does.
    EXPECT_EQ(unloaded.GetPath(), Path("Bare.fx"));
}

TEST_F(EffectTest, TechniqueTableAndCommonVariables)
{
    EffectManager manager;
    Effect* e = manager.Get(Path("Sprite.fx"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetDefaultTechnique().Name(), "Render");
    EXPECT_EQ(e->GetTechnique(0).Name(), "Render");
    // Technique indices are fixed slots, not positions in the source. kEffect declares two
    // techniques, yet the second sits at index 2, and slot 1 stays invalid instead of closing up.
    EXPECT_FALSE(e->GetTechnique(1).IsValid());
    EXPECT_EQ(e->GetTechnique(2).Name(), "Render_CreateShadow");
    EXPECT_FALSE(e->GetTechnique(3).IsValid());
    EXPECT_FALSE(e->GetTechnique(4).IsValid());
    EXPECT_FALSE(e->GetTechnique(5).IsValid());
    EXPECT_TRUE(e->GetWorldVariable().IsValid());
    EXPECT_TRUE(e->GetTextureSizeVariable().IsValid());
    EXPECT_TRUE(e->GetReflectionCubeMapVariable().IsTexture());
    // kEffect declares none of the next three variables. They come back invalid without making the
    // load fail.
    EXPECT_FALSE(e->GetLightColoursVariable().IsValid());
    EXPECT_FALSE(e->GetPanSpeedVariable().IsValid());
    EXPECT_FALSE(e->GetAmbientCubeMapVariable().IsValid());
}

TEST_F(EffectTest, SetCameraGivesTheRigidInverseAsView)
{
    EffectManager manager;
    Effect* e = manager.Get(Path("Sprite.fx"));
    ASSERT_NE(e, nullptr);
    // Reads back the 64 bytes (16 floats) held by the View variable itself, so no pass has to be
    // applied first.
    auto view = [&] {
        float m[16];
        e->GetViewVariable().GetRawValue(m, 0, 64);
        return std::vector<float>(m, m + 16);
    };
    Matrix44 identity;
    e->SetCamera(identity);
    EXPECT_EQ(view(), std::vector<float>(identity.m, identity.m + 16));

    Matrix44 moved;
    // Row 3 holds the translation, so (3, 0) is the element m[12]. A camera at x = 10 must give
    // -10 there in the view.
    moved(3, 0) = 10.0f;
    e->SetCamera(moved);
    std::vector<float> v = view();
    EXPECT_FLOAT_EQ(v[12], -10.0f);
    EXPECT_FLOAT_EQ(v[13], 0.0f);
    EXPECT_FLOAT_EQ(v[15], 1.0f);
    EXPECT_FLOAT_EQ(e->GetEyePosition().x, 10.0f);
    float eye[4];
    e->GetEyePositionVariable().GetRawValue(eye, 0, 16);
    EXPECT_FLOAT_EQ(eye[0], 10.0f);

    // Turned 90 degrees about y (right = -z, forward = +x) and placed at (1, 2, 3).
    Matrix44 turned;
    // The elements not assigned keep their identity values, so the up row stays (0, 1, 0).
    turned.m[0] = 0, turned.m[2] = -1, turned.m[8] = 1, turned.m[10] = 0;
    turned(3, 0) = 1, turned(3, 1) = 2, turned(3, 2) = 3;
    e->SetCamera(turned);
    // Negating the position alone would give (-1, -2, -3). The expected (3, -2, -1) comes out only
    // if the position is projected on the turned axes.
    v = view();
    EXPECT_FLOAT_EQ(v[2], 1.0f);  // transposed rotation
    EXPECT_FLOAT_EQ(v[8], -1.0f);
    EXPECT_FLOAT_EQ(v[12], 3.0f);   // -p . right = -(1*0 + 3*-1)
    EXPECT_FLOAT_EQ(v[13], -2.0f);  // -p . up
    EXPECT_FLOAT_EQ(v[14], -1.0f);  // -p . forward
}

TEST_F(EffectTest, EffectWithoutCommonVariablesLoadsAndOnlyStoresTheEye)
{
    Effect e;
    ASSERT_TRUE(e.Load(Path("Bare.fx")));
    Matrix44 m;
    m(3, 1) = 5.0f;
    // Cleared after loading, so the calls made by Load do not count and the log shows SetCamera
    // alone.
    device.ClearLog();
    e.SetCamera(m);
    EXPECT_FLOAT_EQ(e.GetEyePosition().y, 5.0f);
    EXPECT_TRUE(device.Log().empty());
    e.GetDefaultTechnique().GetPassByIndex(0).Apply();
    EXPECT_EQ(e.GetEffect()->BlockSize(), 16);  // an empty block still exists
}

TEST_F(EffectTest, VariablesSetThroughTheEffectReachTheDevice)
{
    EffectManager manager;
    Effect* e = manager.Get(Path("Sprite.fx"));
    ASSERT_NE(e, nullptr);
    e->GetElapsedTimeVariable().SetFloat(2.5f);
    const int size[4] = {64, 32, 0, 0};
    e->GetTextureSizeVariable().SetIntVector(size);
    // The values were set on the effect, not on a technique, so applying the shadow technique must
    // upload them as well.
    e->GetTechnique(2).GetPassByIndex(0).Apply();
    const std::vector<uint8_t>& block = device.BufferData(device.BoundUniformBuffer(0));
    // The offset is taken from the variable's own layout, so the test does not depend on the order
    // of the uniforms in kEffect.
    EXPECT_FLOAT_EQ(FloatAt(block, e->GetElapsedTimeVariable().Layout().offset), 2.5f);
}

TEST(VertexType, PathsAndLayoutRows)
{
    EXPECT_STREQ(VertexTypeShaderPaths[2], "Assets\\Graphics\\Shaders\\Vertex_PosNormUV.fx");
    EXPECT_STREQ(VertexTypeShaderPaths[4], "Assets\\Graphics\\Shaders\\VertexTypePosNormUVTanBiNorm.fx");
    EXPECT_STREQ(VertexTypeShaderPaths[9], "Assets\\Graphics\\Shaders\\VertexTypePosWeightBonesNorm.fx");
    // Bytes per vertex, by type. Type 2 has position, normal and texture coordinates: 12 + 12 + 8
    // = 32. Type 4 adds a tangent and a binormal of 12 each, giving 56.
    const int strides[6] = {20, 36, 32, 44, 56, 52};
    for (int type = 0; type < 6; ++type) {
        int stride = 0;
        std::vector<gpu::VertexElement> layout = VertexTypeLayout(type, &stride);
        EXPECT_EQ(stride, strides[type]) << type;
        // Selection searches only the given set of rows. Type 5 is found among the SDKMESH rows,
        // types 0 to 4 among the COLLADA ones.
        VertexTypeRows rows = type == 5 ? VERTEX_ROWS_SDKMESH : VERTEX_ROWS_COLLADA;
        EXPECT_EQ(SelectVertexType(layout, rows), type) << type;
    }
    EXPECT_TRUE(VertexTypeLayout(7).empty());
    EXPECT_EQ(SelectVertexType(VertexTypeLayout(4), VERTEX_ROWS_SDKMESH), -1);  // no BINORMAL there
    EXPECT_EQ(SelectVertexType(VertexTypeLayout(5), VERTEX_ROWS_COLLADA), -1);  // no WEIGHTS there

    std::vector<gpu::VertexElement> wide = VertexTypeLayout(2);
    // Only this format differs from type 2, which is enough for no row to match.
    wide[1].format = gpu::Format::R32G32B32A32_FLOAT;  // NORMAL in four floats
    EXPECT_EQ(SelectVertexType(wide, VERTEX_ROWS_COLLADA), -1);
    std::vector<gpu::VertexElement> shifted = VertexTypeLayout(2);
    // The texture coordinates normally start at 24, after two vectors of 12 bytes. The result is
    // still 2, which also shows that the SDKMESH rows include this type.
    shifted[2].offset = 40;  // offsets are not compared
    EXPECT_EQ(SelectVertexType(shifted, VERTEX_ROWS_SDKMESH), 2);
}

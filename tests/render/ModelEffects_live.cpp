// The ten shipped model effects on llvmpipe: a square of each vertex type, with its own
// layout and a generated PNG as diffuse texture, drawn through the render queue and read
// back. Every effect lights it (types without normals flat, by the face), type 1 tints
// it with its vertex colour, skinned types stand in the bind pose, and the projectile
// techniques glow in their colour.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "ImageWriters.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/RenderQueue.h"
#include "render/TextureManager.h"
#include "render/VertexType.h"
#include "support/GlTestContext.h"

namespace {

using gpu::Format;

// The layout of every type, as the effect files name their inputs.
const std::vector<const char*>& Semantics(int type)
{
    static const std::vector<const char*> layouts[kVertexTypeCount] = {
        {"POSITION", "TEXCOORD"},
        {"POSITION", "COLOR", "TEXCOORD"},
        {"POSITION", "NORMAL", "TEXCOORD"},
        {"POSITION", "NORMAL", "TEXCOORD", "TANGENT"},
        {"POSITION", "NORMAL", "TEXCOORD", "TANGENT", "BINORMAL"},
        {"POSITION", "WEIGHTS", "BONES", "NORMAL", "TEXCOORD", "TANGENT"},
        {"POSITION", "WEIGHTS", "BONES", "NORMAL", "TEXCOORD", "TANGENT", "BINORMAL"},
        {"POSITION", "WEIGHTS", "BONES", "NORMAL", "TEXCOORD"},
        {"POSITION", "NORMAL"},
        {"POSITION", "WEIGHTS", "BONES", "NORMAL"},
    };
    return layouts[type];
}

Format FormatOf(const std::string& semantic)
{
    if (semantic == "TEXCOORD") return Format::R32G32_FLOAT;
    if (semantic == "COLOR") return Format::R32G32B32A32_FLOAT;
    if (semantic == "WEIGHTS") return Format::R8G8B8A8_UNORM;
    if (semantic == "BONES") return Format::R8G8B8A8_UINT;
    return Format::R32G32B32_FLOAT;
}

// A square from (-1, -1) to (1, 1) at z = 0, facing -z (the camera), in the type's layout:
// colour (1, 0.25, 0.25), tangent frame along x and y, all weight on bone 3.
void BuildSquare(Model& node, int type)
{
    int stride = 0;
    for (const char* s : Semantics(type)) {
        gpu::VertexElement e;
        e.semantic = s;
        e.format = FormatOf(s);
        e.offset = stride;
        node.inputElements.push_back(e);
        stride += static_cast<int>(gpu::GetFormatInfo(e.format).bytesPerPixel);
    }
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    node.vertexData.assign(static_cast<size_t>(stride) * 4, 0);
    for (int v = 0; v < 4; ++v) {
        uint8_t* out = node.vertexData.data() + static_cast<size_t>(v * stride);
        for (const gpu::VertexElement& e : node.inputElements) {
            uint8_t* at = out + e.offset;
            auto floats = [&](std::initializer_list<float> values) {
                std::memcpy(at, values.begin(), values.size() * 4);
            };
            if (e.semantic == "POSITION") floats({corners[v][0], corners[v][1], 0.0f});
            if (e.semantic == "NORMAL") floats({0, 0, -1});
            if (e.semantic == "TEXCOORD") floats({(corners[v][0] + 1) / 2, (1 - corners[v][1]) / 2});
            if (e.semantic == "COLOR") floats({1.0f, 0.25f, 0.25f, 1.0f});
            if (e.semantic == "TANGENT") floats({1, 0, 0});
            if (e.semantic == "BINORMAL") floats({0, 1, 0});
            if (e.semantic == "WEIGHTS") at[0] = 255;
            if (e.semantic == "BONES") at[0] = 3;
        }
    }
    // Clockwise as the camera sees it: the front faces.
    const uint32_t indices[6] = {0, 2, 1, 0, 3, 2};
    node.indexData.assign(reinterpret_cast<const uint8_t*>(indices),
                          reinterpret_cast<const uint8_t*>(indices) + 24);
    node.indexCount = 6;
    node.indexFormat = gpu::IndexFormat::UInt32;
    node.vertexCount = 4;
    node.vertexStride = stride;
    node.vertexType = type;
    node.vertexDataType = type;
}

class ModelEffectsLive : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        ASSERT_NE(device, nullptr) << "no GL 4.5 context";
        gpu::SetDevice(device);
        // A plain light grey diffuse map, written as an artist's tool would save it.
        const std::vector<unsigned char> png =
            assetgen::EncodePng(assetgen::Image(8, 8, {200, 200, 200, 255}));
        std::ofstream(texturePath, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override
    {
        textures.Clear();
        std::remove(texturePath.c_str());
        gpu::SetDevice(nullptr);
    }

    // The centre texel and one outside the square after drawing node with the technique.
    struct Result {
        uint8_t centre[4];
        uint8_t outside[4];
    };
    Result Draw(Model& node, const std::string& technique)
    {
        Matrix44 projection;  // orthographic: x and y from -2 to 2, depth 0 to 20
        projection.m[0] = 0.5f;
        projection.m[5] = 0.5f;
        projection.m[10] = 1.0f / 20.0f;
        const float direction[4] = {0, 0, 1, 1}, colour[4] = {1, 1, 1, 1}, eye[3] = {0, 0, 0};
        for (int i = 0; i < effects.Count(); ++i) {
            Effect* effect = effects.GetEffect(i);
            effect->GetVariableByName("View").SetMatrix(Matrix44().m);
            effect->GetVariableByName("Projection").SetMatrix(projection.m);
            effect->GetVariableByName("LastFrameView").SetMatrix(Matrix44().m);
            effect->GetVariableByName("EyePosition").SetFloatVector(eye);
            effect->GetVariableByName("DirectionalLightDirection").SetFloatVector(direction);
            effect->GetVariableByName("DirectionalLightColor").SetFloatVector(colour);
        }

        const gpu::TargetView target{device->GetBackBuffer()};
        const gpu::TargetView depth{device->GetDepthBuffer()};
        device->SetRenderTargets(&target, 1, depth);
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(target, black);
        device->ClearDepthStencil(depth, true, 1.0f, true, 0);
        device->SetViewport({0, 0, float(kSize), float(kSize), 0, 1});
        ModelInstance instance(&node);
        Matrix44 world;
        world.m[14] = 10.0f;
        instance.SetWorld(world);
        if (!technique.empty()) instance.SetTechnique(technique);
        instance.Render(queue, 0);
        queue.Render(0);
        queue.Reset();
        node.SetBatchIndex(-1);
        std::vector<uint8_t> texels;
        device->ReadTexture(device->GetBackBuffer(), 0, 0, texels);
        Result r{};
        if (texels.size() != size_t(kSize * kSize * 4)) return r;
        std::memcpy(r.centre, &texels[size_t((kSize / 2) * kSize + kSize / 2) * 4], 4);
        std::memcpy(r.outside, &texels[size_t(4 * kSize + 4) * 4],
                    4);  // NDC (-0.86, 0.86): beyond x, y = 0.5
        return r;
    }

    GlTestContext context{kSize, kSize};
    gpu::GlDevice* device = context.Device();
    EffectManager effects;
    TextureManager textures{device};
    RenderQueue queue;
    const std::string texturePath = "model_effects_live_" + std::to_string(::getpid()) + ".png";
};

TEST_F(ModelEffectsLive, EveryVertexTypeDrawsWithItsOwnEffect)
{
    uint8_t reference[4] = {};  // type 2, lit by its normals
    for (int type : {2, 0, 1, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(VertexTypeShaderPaths[type]);
        Effect* effect = effects.Get(VertexTypeShaderPaths[type]);
        ASSERT_NE(effect, nullptr);
        Model node;
        BuildSquare(node, type);
        node.SetEffect(effect);
        ASSERT_TRUE(node.IsDrawable()) << "the layout does not fit the effect's inputs";
        MeshSubset subset;
        subset.effect = effect;
        subset.indexCount = 6;
        ASSERT_TRUE(subset.AddTexture(textures, "DiffuseTexture", texturePath, true));
        node.subsets.Add(subset);

        const Result lit = Draw(node, "");
        EXPECT_EQ(lit.outside[0] | lit.outside[1] | lit.outside[2], 0) << "drawn outside the square";
        EXPECT_GT(lit.centre[0], 80) << "the light does not reach the face";
        if (type == 2) std::memcpy(reference, lit.centre, 4);
        if (type == 1) {
            // The vertex colour (1, 0.25, 0.25) tints the grey map.
            EXPECT_GT(lit.centre[0], lit.centre[1] + 40);
            EXPECT_NEAR(lit.centre[1], lit.centre[2], 3);
        } else {
            // Flat faces, tangent frames and the bind pose all light this square as its normal does.
            EXPECT_NEAR(lit.centre[0], reference[0], 6);
            EXPECT_NEAR(lit.centre[1], reference[1], 6);
            EXPECT_NEAR(lit.centre[2], reference[2], 6);
        }

        const Result shot = Draw(node, "RenderProjectileRed");
        EXPECT_EQ(shot.outside[0] | shot.outside[1] | shot.outside[2], 0);
        // The glow is far above white, so red saturates; blue, tinted least, stays below it.
        EXPECT_EQ(shot.centre[0], 255) << "no red glow";
        EXPECT_LT(shot.centre[2] + 30, 255);
    }
}

TEST_F(ModelEffectsLive, AModelWhoseMaterialNamesAJpegShowsIt)
{
    // The exported pod: its face towards the camera is hull, painted in the generated
    // orange-brown JPEG; without its texture it would be the plain grey of an unbound map.
    ModelManager manager(&effects, &textures, &queue);
    Model* pod = manager.Get("Assets\\Graphics\\Models\\Exported\\pod.dae");
    ASSERT_NE(pod, nullptr);
    const Result r = Draw(*pod, "");
    EXPECT_EQ(r.outside[0] | r.outside[1] | r.outside[2], 0);
    EXPECT_GT(r.centre[0], 120);
    EXPECT_GT(r.centre[0], r.centre[2] + 40);
    manager.ReleaseAll();
}

}  // namespace

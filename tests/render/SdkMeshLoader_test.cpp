// The .sdkmesh loader on the recording device with files built in memory: one mesh in
// the root, several under a group root, the declaration at its stored offsets, vertex
// types and effects, index formats, topologies, material textures, and the files that
// must fail (no matching layout, no effect, inconsistent bytes).
#include "render/SdkMeshLoader.h"

#include <gtest/gtest.h>

#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/ModelTestSupport.h"
#include "render/SdkMeshFixtures.h"
#include "render/TextureManager.h"

namespace {

using namespace sdkmesh_fixtures;

// Each test describes a mesh file, turns it into bytes with the fixture writer and has the loader
// build a model from them on a recording device. The device is installed before each test and
// removed after it, and the texture files named by the quad's material are written first so that
// they can be found. The effect and texture managers belong to the fixture, so what they cache
// lasts through all loads of one test. Tests then inspect the model's fields, or expect null where
// the description or the bytes cannot give a model.
class SdkMeshLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        folder.WriteTexture("Assets\\T\\hull.dds");
        folder.WriteTexture("Assets\\T\\hull_normal.dds");
    }
    // A model held by a test body is destroyed before this runs, while the device is still
    // installed.
    void TearDown() override { gpu::SetDevice(nullptr); }

    // The caller owns the result. The bytes die on return, so the model can't rely on them
    // afterwards.
    std::unique_ptr<Model> Load(const SdkMeshDesc& d)
    {
        const std::vector<uint8_t> bytes = WriteSdkMesh(d);
        return std::unique_ptr<Model>(loader.LoadFromMemory(bytes.data(), bytes.size(), "test.sdkmesh"));
    }

    // Members are destroyed in reverse order, so the device outlives the loader and both managers.
    gpu::NullDevice device;
    // 2 and 3 are the vertex types that the declarations in these tests resolve to.
    ModelTestFolder folder{"ModelUnit.fx", {2, 3}};
    EffectManager effects;
    TextureManager textures{&device};
    SdkMeshLoader loader{&effects, &textures};
};

TEST_F(SdkMeshLoaderTest, OneMeshIsBuiltIntoTheRoot)
{
    std::unique_ptr<Model> m = Load(Quad());
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->group);
    EXPECT_EQ(m->children.count, 0);
    EXPECT_EQ(m->vertexType, 2);
    EXPECT_EQ(m->name, VertexTypeShaderPaths[2]);
    EXPECT_TRUE(m->IsDrawable());
    EXPECT_EQ(m->vertexStride, 32);
    EXPECT_EQ(m->vertexCount, 4);
    EXPECT_EQ(m->indexCount, 6);
    EXPECT_EQ(m->indexFormat, gpu::IndexFormat::UInt32);
    ASSERT_EQ(m->subsets.count, 1);
    const MeshSubset& s = m->subsets[0];
    EXPECT_EQ(s.indexCount, 6);
    EXPECT_EQ(s.topology, gpu::Topology::TriangleList);
    // The subset uses the effect of its model rather than one of its own.
    EXPECT_EQ(s.effect, m->effect);
    ASSERT_EQ(s.textures.count, 2);
    EXPECT_EQ(s.textureVariables[0].Name(), "DiffuseTexture");
    // The diffuse map is viewed as sRGB because it holds colour. The normal map below holds
    // directions, which an sRGB conversion would bend, so its view is linear.
    EXPECT_EQ(s.textures[0]->GetViewFormat(), gpu::Format::BC1_UNORM_SRGB);
    EXPECT_EQ(s.textureVariables[1].Name(), "NormalTexture");
    EXPECT_EQ(s.textures[1]->GetViewFormat(), gpu::Format::BC1_UNORM);
}

TEST_F(SdkMeshLoaderTest, ThreeMeshesHangUnderAGroupRoot)
{
    SdkMeshDesc d = Quad();
    // All three meshes name subset 0, so they share one subset record and one material.
    d.meshes = {QuadMesh(), QuadMesh(), QuadMesh()};
    // Only the middle mesh gets 16-bit indices, which shows that the format is chosen for each
    // mesh and not for the file.
    d.meshes[1].indices32 = false;
    std::unique_ptr<Model> m = Load(d);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->group);
    ASSERT_EQ(m->children.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m->children[i]->IsDrawable());
        // Meshes get no placement of their own: each local matrix is byte for byte a default
        // Matrix44.
        EXPECT_EQ(std::memcmp(m->localMatrices[i].m, Matrix44().m, sizeof(Matrix44().m)), 0);
    }
    EXPECT_EQ(m->children[1]->indexFormat, gpu::IndexFormat::UInt16);
    EXPECT_EQ(m->children[1]->indexData.size(), 12u);
    EXPECT_EQ(m->GetFirstEffect(), m->children[0]->effect);
}

TEST_F(SdkMeshLoaderTest, DeclarationsBecomeLayoutsAtTheirStoredOffsets)
{
    struct Case {
        const char* what;
        std::vector<SdkMeshElement> declaration;
        uint32_t stride;
        std::vector<int> offsets;  // of the layout; empty when the model must fail
        int vertexType;
    };
    // The stride stays as stored even when an element is dropped, since the vertex bytes are not
    // repacked: without its binormal, the first case still steps 56 bytes while its layout ends at
    // 44. In the padding case the normal stays at 16, although the position ends at 12. The
    // element past the stride starts at 28 and takes 8 bytes, so it ends at 36 in a 32-byte
    // vertex. The last case has nothing wrong with its offsets, but no vertex type consists of
    // just position and normal.
    const Case cases[] = {
        {"binormal dropped",
         {{0, kDeclFloat3, kUsagePosition},
          {12, kDeclFloat3, kUsageNormal},
          {24, kDeclFloat2, kUsageTexcoord},
          {32, kDeclFloat3, kUsageTangent},
          {44, kDeclFloat3, kUsageBinormal}},
         56,
         {0, 12, 24, 32},
         3},
        {"padding kept",
         {{0, kDeclFloat3, kUsagePosition},
          {16, kDeclFloat3, kUsageNormal},
          {28, kDeclFloat2, kUsageTexcoord}},
         36,
         {0, 16, 28},
         2},
        {"binormal in the middle",
         {{0, kDeclFloat3, kUsagePosition},
          {12, kDeclFloat3, kUsageBinormal},
          {24, kDeclFloat3, kUsageNormal},
          {36, kDeclFloat2, kUsageTexcoord}},
         44,
         {0, 24, 36},
         2},
        {"second element before the first",
         {{12, kDeclFloat3, kUsagePosition},
          {0, kDeclFloat3, kUsageNormal},
          {24, kDeclFloat2, kUsageTexcoord}},
         32,
         {},
         -1},
        {"element past the stride",
         {{0, kDeclFloat3, kUsagePosition},
          {12, kDeclFloat3, kUsageNormal},
          {28, kDeclFloat2, kUsageTexcoord}},
         32,
         {},
         -1},
        {"no row", {{0, kDeclFloat3, kUsagePosition}, {12, kDeclFloat3, kUsageNormal}}, 32, {}, -1},
    };
    for (const Case& c : cases) {
        SdkMeshDesc d = Quad();
        d.meshes[0].declaration = c.declaration;
        d.meshes[0].stride = c.stride;
        // The quad keeps its 4 vertices, so the data must grow or shrink with the stride to stay
        // consistent, for example 56 * 4 = 224 bytes. Zeros will do, because only the layout is
        // checked.
        d.meshes[0].vertices.assign(static_cast<size_t>(c.stride) * 4, 0);
        std::unique_ptr<Model> m = Load(d);
        if (c.offsets.empty()) {
            EXPECT_EQ(m, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(m, nullptr) << c.what;
        ASSERT_EQ(m->inputElements.size(), c.offsets.size()) << c.what;
        for (size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ(m->inputElements[i].offset, c.offsets[i]) << c.what;
        EXPECT_EQ(m->vertexType, c.vertexType) << c.what;
        EXPECT_EQ(m->vertexStride, static_cast<int>(c.stride)) << c.what;
        EXPECT_EQ(m->effect->GetPath(), VertexTypeShaderPaths[c.vertexType]) << c.what;
    }
}

TEST_F(SdkMeshLoaderTest, TopologiesAndMaterialNames)
{
    EXPECT_EQ(SdkMeshLoader::TopologyOf(1), gpu::Topology::TriangleStrip);
    EXPECT_EQ(SdkMeshLoader::TopologyOf(4), gpu::Topology::PointList);
    EXPECT_EQ(SdkMeshLoader::TopologyOf(8), gpu::Topology::LineStripAdj);
    // 9 has no topology of its own here and falls back to a triangle list, the same result as the
    // quad's 0.
    EXPECT_EQ(SdkMeshLoader::TopologyOf(9), gpu::Topology::TriangleList);

    SdkMeshDesc d = Quad();
    d.subsets[0].primitive = 9;
    // An empty name binds nothing and is no error, so the diffuse texture is the only one left.
    d.materials[0].normal = "";
    std::unique_ptr<Model> m = Load(d);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->subsets[0].topology, gpu::Topology::TriangleList);
    ASSERT_EQ(m->subsets[0].textures.count, 1);
    EXPECT_EQ(m->subsets[0].textureVariables[0].Name(), "DiffuseTexture");

    d.materials[0].diffuse = "Assets\\T\\missing.dds";  // not found: not bound, model loads
    m = Load(d);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->subsets[0].textures.count, 0);
}

TEST_F(SdkMeshLoaderTest, FilesThatFail)
{
    // Removed before anything loads it, so no cached copy can stand in for the file.
    std::filesystem::remove(folder.root / "Assets/Graphics/Shaders/VertexTypePosNormUVTan.fx");
    SdkMeshDesc tangent = Quad();
    tangent.meshes[0].declaration.push_back({32, kDeclFloat3, kUsageTangent});
    // The tangent starts at 32 and takes 12 bytes, giving 44. The description is consistent, so
    // the missing effect is what makes the load fail.
    tangent.meshes[0].stride = 44;
    tangent.meshes[0].vertices.assign(44 * 4, 0);
    EXPECT_EQ(Load(tangent), nullptr);  // its effect is missing

    SdkMeshDesc second = Quad();  // a later mesh that fails fails the whole model
    second.meshes = {QuadMesh(), tangent.meshes[0]};
    // This model is destroyed at the end of the statement, so the count taken next holds just what
    // the managers keep. Without this load, objects cached during the failing one would look like
    // a leak.
    ASSERT_NE(Load(Quad()), nullptr);  // the effect and textures are cached from now on
    const int live = device.LiveObjects();
    EXPECT_EQ(Load(second), nullptr);
    // The first mesh is valid, so whatever was built for it must be released when the second one
    // fails.
    EXPECT_EQ(device.LiveObjects(), live);

    const std::vector<uint8_t> good = WriteSdkMesh(Quad());
    std::vector<uint8_t> noMeshes = good;
    // Writes the low bytes of v, lowest first. at() throws when a position lies outside the
    // buffer, so a wrong offset can't write past it.
    auto put = [](std::vector<uint8_t>& b, size_t at, uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            b.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
    };
    put(noMeshes, 40, 0, 4);
    std::vector<uint8_t> badMeshOffset = good;
    put(badMeshOffset, 72, 1u << 30, 8);
    // Cutting a single byte off the end is already enough to fail, as is an empty buffer.
    const std::vector<uint8_t> cases[] = {{},
                                          std::vector<uint8_t>(good.begin(), good.begin() + 103),
                                          std::vector<uint8_t>(good.begin(), good.end() - 1),
                                          noMeshes,
                                          badMeshOffset};
    for (const std::vector<uint8_t>& bytes : cases)
        EXPECT_EQ(loader.LoadFromMemory(bytes.data(), bytes.size(), "bad.sdkmesh"), nullptr) << bytes.size();
    EXPECT_EQ(loader.Load("Assets\\missing.sdkmesh"), nullptr);
}

TEST_F(SdkMeshLoaderTest, GeneratedFileLoadsByPath)
{
    folder.Write("Assets\\Rock\\rock.sdkmesh", [] {
        const std::vector<uint8_t> b = WriteSdkMesh(Quad());
        // Built from a range, because the bytes contain zeros and a C string would stop at the
        // first one.
        return std::string(b.begin(), b.end());
    }());
    std::unique_ptr<Model> m(loader.Load("Assets\\Rock\\rock.sdkmesh"));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsDrawable());
}

}  // namespace

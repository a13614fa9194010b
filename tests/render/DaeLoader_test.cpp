// Welding COLLADA polygon sets: shared vertices, the layout from the mesh's sources, each
// attribute at its layout offset, colours without alpha, every set appended with its own
// range, and the sets that cannot be welded left out.
#include "render/DaeLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The stride says how many floats make one element, so twelve floats with stride 3 are four
// positions.
std::string Source(const std::string& id, const std::string& floats, int stride)
{
    return "<source id=\"" + id + "\"><float_array>" + floats +
           "</float_array><technique_common><accessor stride=\"" + std::to_string(stride) +
           "\"/></technique_common></source>";
}

// Wraps the pieces in the smallest document that parses. The vertices element always points at a
// source called "pos", so a test that leaves that id out has a mesh without positions. The mesh is
// returned by value and so outlives the local document.
Collada::Mesh Mesh(const std::string& sources, const std::string& sets)
{
    const std::string text = "<COLLADA><library_geometries><geometry id=\"g\"><mesh>" + sources +
                             "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>" +
                             sets + "</mesh></geometry></library_geometries></COLLADA>";
    Collada::Document d;
    EXPECT_TRUE(d.LoadFromMemory(text.data(), text.size(), ""));
    return d.Geometries().at(0).mesh;
}

// Corners of a unit square at z = 0, indexed 0 (0,0), 1 (1,0), 2 (1,1) and 3 (0,1). The index
// lists in the tests below refer to these.
const std::string kQuadPositions = Source("pos", "0 0 0 1 0 0 1 1 0 0 1 0", 3);

// Reads one attribute of one vertex out of the raw bytes. The offset is in bytes and the count in
// floats; copying avoids any demand on the alignment of the byte buffer.
std::vector<float> Floats(const DaeLoader::WeldedMesh& m, int vertex, int offset, int count)
{
    std::vector<float> f(static_cast<size_t>(count));
    std::memcpy(f.data(), m.vertices.data() + vertex * m.stride + offset, f.size() * 4);
    return f;
}

}  // namespace

// Each corner in the index list is a triple of position, normal and texcoord index. The four
// triples differ, so there are four vertices, and the polygon is split as a fan from its first
// corner into 0 1 2 and 0 2 3.
TEST(DaeLoaderWeld, QuadSharesCornersAndKeepsLayoutOrder)
{
    const Collada::Mesh mesh =
        Mesh(kQuadPositions + Source("n", "0 0 -1", 3) + Source("uv", "0 0 1 0 1 1 0.25 0.75", 2),
             "<polylist material=\"hull\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
             "<input semantic=\"NORMAL\" source=\"#n\" offset=\"1\"/>"
             "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\"/>"
             "<vcount>4</vcount><p>0 0 0 1 0 1 2 0 2 3 0 3</p></polylist>");
    DaeLoader::WeldedMesh w;
    ASSERT_TRUE(DaeLoader::WeldVertices(mesh, w, nullptr));
    ASSERT_EQ(w.layout.size(), 3u);
    EXPECT_EQ(w.layout[0].semantic, "POSITION");
    EXPECT_EQ(w.layout[1].semantic, "NORMAL");
    EXPECT_EQ(w.layout[1].offset, 12);
    EXPECT_EQ(w.layout[2].semantic, "TEXCOORD");
    EXPECT_EQ(w.layout[2].format, gpu::Format::R32G32_FLOAT);
    EXPECT_EQ(w.layout[2].offset, 24);
    // Three floats of position, three of normal and two of texcoord: 12 + 12 + 8 = 32 bytes.
    EXPECT_EQ(w.stride, 32);
    EXPECT_EQ(w.vertexCount, 4);
    EXPECT_EQ(w.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Corner 3 uses texcoord 3, which is (0.25, 0.75) in the source; v is stored as 1 - 0.75 =
    // 0.25.
    EXPECT_EQ(Floats(w, 3, 24, 2), (std::vector<float>{0.25f, 0.25f}));  // v flipped
    EXPECT_EQ(Floats(w, 2, 0, 3), (std::vector<float>{1, 1, 0}));
    ASSERT_EQ(w.sets.size(), 1u);
    EXPECT_EQ(w.sets[0].material, "hull");
    EXPECT_EQ(w.sets[0].indexCount, 6);
}

// Vertices are shared only when the whole index tuple matches. The pairs are (0,0) (1,1) (2,2)
// (0,3) (2,2) (3,1): the repeated (2,2) reuses vertex 2, while (0,3) has a known position but a
// new texcoord and becomes vertex 3.
TEST(DaeLoaderWeld, SamePositionWithTwoTexcoordsGivesTwoVertices)
{
    const Collada::Mesh mesh = Mesh(kQuadPositions + Source("uv", "0 0 1 0 1 1 0.5 0.5", 2),
                                    "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                                    "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/>"
                                    "<p>0 0 1 1 2 2 0 3 2 2 3 1</p></triangles>");
    DaeLoader::WeldedMesh w;
    ASSERT_TRUE(DaeLoader::WeldVertices(mesh, w, nullptr));
    EXPECT_EQ(w.vertexCount, 5);
    EXPECT_EQ(w.indices, (std::vector<uint32_t>{0, 1, 2, 3, 2, 4}));
}

// The layout is common to the whole mesh, so a set lacking an attribute still leaves room for it.
// Colour is widened to four floats, giving 12 + 16 + 8 = 36 bytes with the texcoord at 28.
TEST(DaeLoaderWeld, ThreeFloatColourIsOpaqueAndMissingAttributesKeepTheirPlace)
{
    // The second set has no COLOR input: its TEXCOORD must still land at offset 28.
    const Collada::Mesh mesh =
        Mesh(kQuadPositions + Source("c", "1 0.5 0.25", 3) + Source("uv", "0.5 0.25", 2),
             "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
             "<input semantic=\"COLOR\" source=\"#c\" offset=\"1\"/>"
             "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/><p>0 0 1 0 2 0</p></triangles>"
             "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
             "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/><p>0 0 2 0 3 0</p></triangles>");
    DaeLoader::WeldedMesh w;
    ASSERT_TRUE(DaeLoader::WeldVertices(mesh, w, nullptr));
    ASSERT_EQ(w.layout.size(), 3u);
    EXPECT_EQ(w.layout[1].semantic, "COLOR");
    EXPECT_EQ(w.stride, 36);
    EXPECT_EQ(Floats(w, 0, 12, 4), (std::vector<float>{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(Floats(w, 0, 28, 2), (std::vector<float>{0.5f, 0.75f}));
    // Both sets are kept, each with its own range over appended vertices.
    ASSERT_EQ(w.sets.size(), 2u);
    // Welding does not reach across sets: corners 0 and 2 were already used by the first set, yet
    // the second gets vertices 3 to 5 of its own.
    EXPECT_EQ(w.sets[1].indexStart, 3);
    EXPECT_EQ(w.sets[1].indexCount, 3);
    EXPECT_EQ(w.vertexCount, 6);
    EXPECT_EQ(w.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // The attribute the set does not supply is filled with opaque black rather than left at zero
    // alpha.
    EXPECT_EQ(Floats(w, 3, 12, 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(Floats(w, 4, 28, 2), (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(Floats(w, 5, 0, 3), (std::vector<float>{0, 1, 0}));
}

TEST(DaeLoaderWeld, SetsThatCannotBeWeldedAreLeftOut)
{
    // Welding succeeds when at least one set survives, so each case gives both the result and the
    // number of sets kept.
    struct Case {
        const char* what;
        std::string sources, sets;
        bool welds;
        size_t setsKept;
    };
    // A set that welds on its own, placed after a bad one to show that the bad one is dropped
    // without taking the rest of the mesh along.
    const std::string good =
        "<triangles material=\"ok\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 "
        "2</p></triangles>";
    // Position index 4 is the first one past the four corners. The short texcoord source has three
    // floats at stride 2, so only element 0 is complete and index 1 would read past the end.
    const Case cases[] = {
        {"no POSITION source", Source("other", "0 0 0", 3), good, false, 0},
        {"set without a POSITION input", kQuadPositions + Source("n", "0 0 1", 3),
         "<triangles><input semantic=\"NORMAL\" source=\"#n\" offset=\"0\"/><p>0 0 0</p></triangles>" + good,
         true, 1},
        {"position index past the source", kQuadPositions,
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 4</p></triangles>" + good,
         true, 1},
        {"negative index", kQuadPositions,
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 -1 2</p></triangles>", false,
         0},
        {"texcoord index past a short source", kQuadPositions + Source("uv", "0 0 1", 2),
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><input semantic=\"TEXCOORD\" "
         "source=\"#uv\" offset=\"1\"/>"
         "<p>0 0 1 1 2 0</p></triangles>",
         false, 0},
        {"input naming a missing source is ignored", kQuadPositions + Source("n", "0 0 1", 3),
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><input semantic=\"NORMAL\" "
         "source=\"#gone\" offset=\"0\"/>"
         "<p>0 1 2</p></triangles>",
         true, 1},
        {"no polygon sets", kQuadPositions, "", false, 0},
    };
    for (const Case& c : cases) {
        DaeLoader::WeldedMesh w;
        std::vector<std::string> errors;
        EXPECT_EQ(DaeLoader::WeldVertices(Mesh(c.sources, c.sets), w, &errors), c.welds) << c.what;
        EXPECT_EQ(w.sets.size(), c.setsKept) << c.what;
        // A dropped set must leave nothing half done: each index has to hit an existing vertex,
        // and the byte buffer must match the vertex count exactly.
        for (uint32_t i : w.indices) EXPECT_LT(i, static_cast<uint32_t>(w.vertexCount)) << c.what;
        EXPECT_EQ(w.vertices.size(), static_cast<size_t>(w.vertexCount * w.stride)) << c.what;
    }
}

// ---- The loader: scene tree, transforms, meshes with their effects, materials and
// surface side files, on the recording device in a game folder of its own.

#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/ModelTestSupport.h"
#include "render/TextureManager.h"

namespace {

// Runs the whole loader against files written for the test. Each test gets a fresh fixture, so a
// file removed or overwritten by one does not affect the effects and textures cached for another.
class DaeLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device is a global pointer to a fixture member, so TearDown has to clear it before
        // that member is destroyed. Models held in a test body are already freed by then.
        gpu::SetDevice(&device);
        for (const char* t : {"hull.dds", "hull_ao.dds", "hull_rough.dds", "hull_normal.dds", "bump.dds"})
            folder.WriteTexture(std::string("Ship\\") + t);
    }
    void TearDown() override { gpu::SetDevice(nullptr); }

    // Each call overwrites the same file. The loader hands back a raw pointer that the caller
    // owns, and null means that the load failed.
    std::unique_ptr<Model> Load(const std::string& text)
    {
        folder.Write("Ship\\model.dae", text);
        return std::unique_ptr<Model>(loader.Load("Ship\\model.dae"));
    }
    // Lists the effect variables a subset's textures are bound to, in binding order, so tests can
    // compare order as well as content.
    static std::vector<std::string> Variables(const MeshSubset& s)
    {
        std::vector<std::string> v;
        for (const gpu::FxVariable& var : s.textureVariables) v.push_back(var.Name());
        return v;
    }

    // Declaration order is construction order: the device must exist before the texture manager,
    // and both managers before the loader that keeps their addresses.
    gpu::NullDevice device;
    ModelTestFolder folder{"ModelUnit.fx"};
    EffectManager effects;
    TextureManager textures{&device};
    DaeLoader loader{&effects, &textures};
};

// The scene becomes a group root, and each child has its local matrix at the same index in the
// parent. Position, normal and texcoord together select vertex type 2, whose effect is the
// PosNormUV file.
TEST_F(DaeLoaderTest, SceneOfTwoNodesGivesAGroupRootWithTwoLeaves)
{
    std::unique_ptr<Model> m = Load(QuadDae(QuadNode("a") + QuadNode("b")));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->group);
    EXPECT_EQ(m->name, "Ship\\model.dae");
    ASSERT_EQ(m->children.count, 2);
    ASSERT_EQ(m->localMatrices.count, 2);
    const Model& a = *m->children[0];
    EXPECT_FALSE(a.group);
    EXPECT_TRUE(a.IsDrawable());
    EXPECT_EQ(a.vertexType, 2);
    EXPECT_EQ(a.effect->GetPath(), "Assets\\Graphics\\Shaders\\Vertex_PosNormUV.fx");
    EXPECT_EQ(a.vertexStride, 32);
    ASSERT_EQ(a.inputElements.size(), 3u);
    EXPECT_EQ(a.inputElements[2].semantic, "TEXCOORD");
    EXPECT_EQ(a.inputElements[2].offset, 24);
    EXPECT_EQ(a.vertexCount, 4);
    EXPECT_EQ(a.indexCount, 6);
    EXPECT_EQ(a.indexFormat, gpu::IndexFormat::UInt32);
}

// Translation sits in elements 12 to 14. In the other order the quarter turn would also turn the
// offset, moving (1, 2, 3) to (-2, 1, 3).
TEST_F(DaeLoaderTest, LocalMatrixAppliesTransformsInDocumentOrder)
{
    // translate then rotate in the document: points are rotated, then moved.
    std::unique_ptr<Model> m = Load(QuadDae(QuadNode(
        "a", "<translate>1 2 3</translate><rotate>0 0 1 90</rotate>",
        QuadNode("inner", "<matrix>1 0 0 5  0 1 0 0  0 0 1 0  0 0 0 1</matrix><scale>2 2 2</scale>"))));
    ASSERT_NE(m, nullptr);
    const Matrix44& local = m->localMatrices[0];
    EXPECT_FLOAT_EQ(local.m[12], 1.0f);
    EXPECT_FLOAT_EQ(local.m[13], 2.0f);
    EXPECT_FLOAT_EQ(local.m[14], 3.0f);
    EXPECT_NEAR(local.m[1], 1.0f, 1e-6f);  // x axis onto y
    ASSERT_EQ(m->children[0]->children.count, 1);
    const Matrix44& inner = m->children[0]->localMatrices[0];
    // The file writes the translation in the last column, so the matrix is transposed on the way
    // in. Applying the scale last instead would have turned the 5 into 10.
    EXPECT_FLOAT_EQ(inner.m[12], 5.0f);  // the matrix's translation, unscaled
    EXPECT_FLOAT_EQ(inner.m[0], 2.0f);
    EXPECT_TRUE(m->children[0]->IsDrawable());  // a leaf with a child
}

// A camera, a reference to a geometry that does not exist and a node with only a child all stay in
// the tree as groups, so the children keep their order and their matrices.
TEST_F(DaeLoaderTest, NodesWithNothingToDrawBecomeGroups)
{
    std::unique_ptr<Model> m =
        Load(QuadDae("<node id=\"cam\"><instance_camera url=\"#c\"/></node>"
                     "<node id=\"lost\"><instance_geometry url=\"#nowhere\"/></node>"
                     "<node id=\"empty\">" +
                     QuadNode("child") + "</node>"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->children.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m->children[i]->group) << i;
        EXPECT_EQ(m->children[i]->effect, nullptr) << i;
    }
    EXPECT_TRUE(m->children[2]->children[0]->IsDrawable());
    // The search follows first children only, so it finds nothing here even though the third child
    // leads to a drawable leaf.
    EXPECT_EQ(m->GetFirstEffect(), nullptr);  // child 0 of child 0 is a group without children
}

// Losing its material does not cost a set its triangles. "plain" is bound to a material the
// document lacks and "unbound" has no binding at all; both keep their range and merely have no
// textures.
TEST_F(DaeLoaderTest, EveryPolygonSetKeepsItsOwnRangeAndMaterial)
{
    std::string text = QuadDae(
        "<node id=\"a\"><instance_geometry url=\"#quad\"><bind_material><technique_common>"
        "<instance_material symbol=\"mat\" target=\"#m\"/><instance_material symbol=\"plain\" "
        "target=\"#none\"/>"
        "</technique_common></bind_material></instance_geometry></node>");
    const std::string second =
        "<triangles material=\"plain\" count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
        "<input semantic=\"NORMAL\" source=\"#n\" offset=\"1\"/><input semantic=\"TEXCOORD\" source=\"#t\" "
        "offset=\"2\"/>"
        "<p>1 0 1 2 0 2 3 0 3</p></triangles>"
        "<triangles material=\"unbound\" count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
        "<input semantic=\"NORMAL\" source=\"#n\" offset=\"1\"/><input semantic=\"TEXCOORD\" source=\"#t\" "
        "offset=\"2\"/>"
        "<p>0 0 0 1 0 1 3 0 3</p></triangles>";
    // The two extra sets go in after the quad's own, just before the mesh closes, so their ranges
    // follow its six indices: 6 to 8 and 9 to 11.
    text.insert(text.find("</mesh>"), second);
    std::unique_ptr<Model> m = Load(text);
    ASSERT_NE(m, nullptr);
    const Model& a = *m->children[0];
    EXPECT_EQ(a.indexCount, 12);
    ASSERT_EQ(a.subsets.count, 3);
    const int starts[] = {0, 6, 9}, counts[] = {6, 3, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.subsets[i].indexStart, starts[i]) << i;
        EXPECT_EQ(a.subsets[i].indexCount, counts[i]) << i;
    }
    EXPECT_EQ(a.subsets[0].textures.count, 1);  // the diffuse "hull.dds"; no surface file
    EXPECT_EQ(a.subsets[1].textures.count, 0);  // a material the document lacks
    EXPECT_EQ(a.subsets[2].textures.count, 0);  // drawn untextured
}

// Instances with the node's vertex layout are merged into one buffer, even when another layout
// stands between them; a different layout cannot share that buffer and becomes a separate child.
TEST_F(DaeLoaderTest, EveryGeometryInstanceOfANodeAddsItsTrianglesAndSubsets)
{
    // Converters write one instance_geometry per material: here the quad with material
    // "m", a triangle of the same layout with no material, and a flat strip without
    // normals (another vertex layout) after a camera; the camera adds nothing.
    std::string text = QuadDae(
        "<node id=\"ship\"><instance_geometry url=\"#quad\"><bind_material><technique_common>"
        "<instance_material symbol=\"mat\" "
        "target=\"#m\"/></technique_common></bind_material></instance_geometry>"
        "<instance_camera url=\"#c\"/>"
        "<instance_geometry url=\"#tri\"><bind_material><technique_common>"
        "<instance_material symbol=\"mat\" "
        "target=\"#gone\"/></technique_common></bind_material></instance_geometry>"
        "<instance_geometry url=\"#flat\"/>"
        "<instance_geometry url=\"#quad\"/>" +
        QuadNode("wing") + "</node>");
    // "tri" has positions, normals and texcoords like the quad, so it can be merged with it.
    // "flat" has no normals, which changes its stride and its effect.
    const std::string more =
        "<geometry id=\"tri\"><mesh>"
        "<source id=\"tp\"><float_array id=\"tpa\" count=\"9\">0 0 1 1 0 1 0 1 1</float_array>"
        "<technique_common><accessor source=\"#tpa\" count=\"3\" stride=\"3\"/></technique_common></source>"
        "<source id=\"tn\"><float_array id=\"tna\" count=\"3\">0 0 -1</float_array>"
        "<technique_common><accessor source=\"#tna\" count=\"1\" stride=\"3\"/></technique_common></source>"
        "<source id=\"tt\"><float_array id=\"tta\" count=\"2\">0.5 0.5</float_array>"
        "<technique_common><accessor source=\"#tta\" count=\"1\" stride=\"2\"/></technique_common></source>"
        "<vertices id=\"tv\"><input semantic=\"POSITION\" source=\"#tp\"/></vertices>"
        "<triangles material=\"mat\" count=\"1\"><input semantic=\"VERTEX\" source=\"#tv\" offset=\"0\"/>"
        "<input semantic=\"NORMAL\" source=\"#tn\" offset=\"1\"/><input semantic=\"TEXCOORD\" source=\"#tt\" "
        "offset=\"2\"/>"
        "<p>0 0 0 2 0 0 1 0 0</p></triangles></mesh></geometry>"
        "<geometry id=\"flat\"><mesh>"
        "<source id=\"fp\"><float_array id=\"fpa\" count=\"9\">0 0 2 1 0 2 0 1 2</float_array>"
        "<technique_common><accessor source=\"#fpa\" count=\"3\" stride=\"3\"/></technique_common></source>"
        "<source id=\"ft\"><float_array id=\"fta\" count=\"2\">0 1</float_array>"
        "<technique_common><accessor source=\"#fta\" count=\"1\" stride=\"2\"/></technique_common></source>"
        "<vertices id=\"fv\"><input semantic=\"POSITION\" source=\"#fp\"/></vertices>"
        "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#fv\" offset=\"0\"/>"
        "<input semantic=\"TEXCOORD\" source=\"#ft\" offset=\"1\"/><p>0 0 2 0 1 "
        "0</p></triangles></mesh></geometry>";
    text.insert(text.find("</library_geometries>"), more);
    std::unique_ptr<Model> m = Load(text);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->children.count, 1);
    const Model& ship = *m->children[0];
    ASSERT_TRUE(ship.IsDrawable());
    // Quad (4 vertices, 6 indices), triangle (3, 3), the quad again unbound (4, 6).
    EXPECT_EQ(ship.vertexCount, 11);
    EXPECT_EQ(ship.indexCount, 15);
    // Merged vertices are stored back to back at the common stride of 32 bytes.
    EXPECT_EQ(ship.vertexData.size(), 11u * 32u);
    ASSERT_EQ(ship.subsets.count, 3);
    const int starts[] = {0, 6, 9}, counts[] = {6, 3, 6}, textures[] = {1, 0, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ship.subsets[i].indexStart, starts[i]) << i;
        EXPECT_EQ(ship.subsets[i].indexCount, counts[i]) << i;
        EXPECT_EQ(ship.subsets[i].textures.count, textures[i]) << i;
    }
    // Each instance's indices point at its own vertices: the triangle's at 4 to 6.
    std::vector<uint32_t> indices(15);
    // Fifteen 32-bit indices take 60 bytes.
    std::memcpy(indices.data(), ship.indexData.data(), 60);
    EXPECT_EQ(std::vector<uint32_t>(indices.begin() + 6, indices.begin() + 9),
              (std::vector<uint32_t>{4, 5, 6}));
    // The quad's second copy starts after 4 + 3 vertices, so it uses 7 to 10 and the highest index
    // is the vertex count less one.
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 10u);
    // The strip without normals is a leaf of its own at the node's place, before the
    // node's own children.
    ASSERT_EQ(ship.children.count, 2);
    const Model& flat = *ship.children[0];
    EXPECT_FALSE(flat.group);
    EXPECT_EQ(flat.vertexType, 0);
    EXPECT_EQ(flat.vertexCount, 3);
    EXPECT_EQ(flat.indexCount, 3);
    EXPECT_EQ(flat.subsets.count, 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ship.localMatrices[0].m[i], Matrix44().m[i]) << i;
    EXPECT_TRUE(ship.children[1]->IsDrawable());
}

// The surface file is found by swapping the diffuse texture's extension for SURF. Only quoted text
// counts as an entry, so the stray word and the mixed line ends are skipped.
TEST_F(DaeLoaderTest, SurfaceFileBindsItsNamesAfterTheDiffuse)
{
    folder.Write("Ship\\hull.SURF", "\"hull_ao.dds\" junk \"\"\n\"hull_rough.dds\"\r\n\"hull_normal.dds\"");
    std::unique_ptr<Model> m = Load(QuadDae(QuadNode("a")));
    ASSERT_NE(m, nullptr);
    const MeshSubset& s = m->children[0]->subsets[0];
    EXPECT_EQ(Variables(s),
              (std::vector<std::string>{"DiffuseTexture", "AOTexture", "RoughnessTexture", "NormalTexture"}));
    // Normals are data, not colour, and an sRGB view would bend their values when sampled; the
    // other map checked here does get the sRGB view.
    EXPECT_EQ(s.textures[3]->GetViewFormat(), gpu::Format::BC1_UNORM);  // normals are not sRGB
    EXPECT_EQ(s.textures[1]->GetViewFormat(), gpu::Format::BC1_UNORM_SRGB);

    MeshSubset three;
    // Textures are bound through variables of the effect, so a subset built by hand needs one;
    // without it, an empty result would say nothing about the file.
    three.effect = m->children[0]->effect;
    // Three quoted entries bind nothing at all, where the four in the first file did; the first
    // names are not used on their own.
    folder.Write("Ship\\three.SURF", "\"hull_ao.dds\" \"\" \"hull_rough.dds\"");
    loader.LoadSurfaceFile(three, "Ship\\three.dds");
    EXPECT_EQ(three.textures.count, 0);
    loader.LoadSurfaceFile(three, "Ship\\absent.dds");
    // A name shorter than an extension has nothing to swap and must be turned away without binding
    // anything.
    loader.LoadSurfaceFile(three, "dd");
    EXPECT_EQ(three.textures.count, 0);
}

// With no surface file beside the diffuse texture, the normal map can only come from the
// material's extra block. Its texture attribute names the image id directly, with no sampler
// between.
TEST_F(DaeLoaderTest, BumpFromTheExtraBlockIsTheNormalTexture)
{
    std::string text = QuadDae(QuadNode("a"));
    text.insert(text.find("</library_images>"), "<image id=\"bump\"><init_from>bump.dds</init_from></image>");
    text.insert(
        text.find("</technique>"),
        "<extra><technique profile=\"FCOLLADA\"><bump><texture texture=\"bump\" texcoord=\"UV\"/></bump>"
        "</technique></extra>");
    std::unique_ptr<Model> m = Load(text);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Variables(m->children[0]->subsets[0]),
              (std::vector<std::string>{"DiffuseTexture", "NormalTexture"}));
}

// The effect file is removed before the first load, since the effect is looked up while loading.
// The mesh and its subset survive, but with no effect the leaf is not drawable and is still not a
// group.
TEST_F(DaeLoaderTest, MeshWithoutItsEffectLoadsButCannotBeDrawn)
{
    std::filesystem::remove(folder.root / "Assets/Graphics/Shaders/Vertex_PosNormUV.fx");
    std::unique_ptr<Model> m = Load(QuadDae(QuadNode("a")));
    ASSERT_NE(m, nullptr);
    const Model& a = *m->children[0];
    EXPECT_FALSE(a.group);
    EXPECT_EQ(a.effect, nullptr);
    EXPECT_FALSE(a.IsDrawable());
    ASSERT_EQ(a.subsets.count, 1);
    EXPECT_EQ(a.subsets[0].textures.count, 0);  // no effect, no variables to bind
}

// A file fails only when it does not parse or its root is not COLLADA. Faults further in cost just
// the mesh concerned, leaving a model with no drawable leaf.
TEST_F(DaeLoaderTest, MalformedFilesFailOrLoadWhatTheyCan)
{
    struct Case {
        const char* what;
        std::string text;
        bool loads;
        int drawableLeaves;
    };
    std::string badIndex = QuadDae(QuadNode("a"));
    // Changes the position index of the second corner from 2 to 9, which lies outside the source;
    // both strings are ten characters, so the rest of the list is untouched.
    badIndex.replace(badIndex.find("<p>0 0 0 2"), 10, "<p>0 0 0 9");
    std::string noPosition = QuadDae(QuadNode("a"));
    // The set keeps its other inputs, but an unknown semantic in place of VERTEX cuts its link to
    // the positions.
    noPosition.replace(noPosition.find("semantic=\"VERTEX\""), 17, "semantic=\"COLORX\"");
    std::string unknown = QuadDae(QuadNode("a"));
    unknown.insert(unknown.find("<library_geometries>"), "<library_spaceships><ship/></library_spaceships>");
    const std::string full = QuadDae(QuadNode("a"));
    const Case cases[] = {
        {"empty", "", false, 0},
        {"not xml", "<<COLLADA", false, 0},
        {"truncated", full.substr(0, full.size() / 2), false, 0},
        {"not COLLADA", "<?xml version=\"1.0\"?><mesh/>", false, 0},
        {"index outside its source", badIndex, true, 0},
        {"set without POSITION", noPosition, true, 0},
        {"unknown elements", unknown, true, 1},
        {"no visual scene", "<COLLADA version=\"1.4.1\"></COLLADA>", true, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Model> m = Load(c.text);
        // Fatal on purpose: a null model where one was expected must not reach the loop over its
        // children. Cases meant to fail leave through the next line.
        ASSERT_EQ(m != nullptr, c.loads) << c.what;
        if (!m) continue;
        int drawable = 0;
        // Counts the root's direct children only, which is enough because the quad node sits
        // directly under the scene.
        for (Model* child : m->children) drawable += child->IsDrawable();
        EXPECT_EQ(drawable, c.drawableLeaves) << c.what;
    }
}

}  // namespace

// The COLLADA reader: scene tree, transforms, polygon sets and their triangulation,
// material chains to image files, and a table of malformed documents.
#include "platform/collada/ColladaDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Collada;

namespace {

// Ends in a slash, so fixture names are appended directly. The material test also builds its
// expected texture path from it, because a relative image name is resolved against the folder of
// the loaded document.
const std::string kFixtures = std::string(STARWAKE_TEST_DIR) + "/collada/fixtures/";

// Inserts the body as raw XML without escaping, so the malformed cases can pass in whatever markup
// they like under a valid root.
std::string Wrap(const std::string& body)
{
    return "<?xml version=\"1.0\"?><COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" "
           "version=\"1.4.1\">" +
           body + "</COLLADA>";
}

// Builds one mesh with five positions (15 floats, stride 3), so position indices 0 to 4 are valid,
// and two texture coordinates (4 floats, stride 2), so only 0 and 1 are. Primitives must name
// their vertex input "#v" unless the caller replaces the vertices element, which the
// missing-source case does to point POSITION at nothing.
std::string MeshDoc(const std::string& primitives, const std::string& vertices =
                                                       "<vertices id=\"v\"><input semantic=\"POSITION\" "
                                                       "source=\"#pos\"/></vertices>")
{
    return Wrap(
        "<library_geometries><geometry id=\"g\"><mesh>"
        "<source id=\"pos\"><float_array count=\"15\">0 0 0 1 0 0 1 1 0 0 1 0 0.5 2 0</float_array>"
        "<technique_common><accessor stride=\"3\"/></technique_common></source>"
        "<source id=\"uv\"><float_array count=\"4\">0 0 1 1</float_array>"
        "<technique_common><accessor stride=\"2\"/></technique_common></source>" +
        vertices + primitives + "</mesh></geometry></library_geometries>");
}

// Passes the length explicitly and hands over a base folder with backslashes. The result is
// LoadFromMemory's own, so a caller can expect failure as well as success.
bool Load(Document& d, const std::string& text)
{
    return d.LoadFromMemory(text.data(), text.size(), "Assets\\M\\");
}

// Reads the first geometry only. A missing geometry or set throws from at(), which fails the test.
// A missing input yields {99}, an index no mesh here uses, so it can't be mistaken for an input
// that exists with an empty index list.
std::vector<int64_t> Indices(const Document& d, size_t set, const char* semantic)
{
    const Input* in = d.Geometries().at(0).mesh.polygonSets.at(set).FindInput(semantic);
    return in ? in->indices : std::vector<int64_t>{99};
}

}  // namespace

TEST(ColladaDocument, FixtureSceneTreeAndAsset)
{
    Document d;
    ASSERT_TRUE(d.LoadFromFile(kFixtures + "textured_quad.dae")) << d.Error();
    EXPECT_EQ(d.UpAxis(), "Z_UP");
    EXPECT_FLOAT_EQ(d.UnitMeter(), 0.01f);

    // The scene element picks "Scene", not the first visual scene.
    const Node& root = d.VisualSceneRoot();
    // The root stands for the scene itself: the scene's top-level nodes are its children, and it
    // has no transforms or instances of its own.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_TRUE(root.transforms.empty());
    EXPECT_TRUE(root.instances.empty());
    const Node& ship = root.children[0];
    EXPECT_EQ(ship.id, "Ship");
    // Document order has to survive, since translate, rotate and scale give a different result
    // when combined in another order.
    ASSERT_EQ(ship.transforms.size(), 3u);
    EXPECT_EQ(ship.transforms[0].kind, TransformKind::Translate);
    EXPECT_EQ(ship.transforms[1].kind, TransformKind::Rotate);
    EXPECT_EQ(ship.transforms[2].kind, TransformKind::Scale);
    ASSERT_EQ(ship.instances.size(), 1u);
    EXPECT_EQ(ship.instances[0].kind, InstanceKind::Geometry);
    // References are held as bare ids without the leading '#', so they compare directly with the
    // id of the element they name.
    EXPECT_EQ(ship.instances[0].url, "quad-mesh");
    ASSERT_EQ(ship.instances[0].materials.size(), 1u);
    // The symbol is the link to the mesh: the polygon set of this quad has "hull-symbol" as its
    // material. The target is the material id that FindMaterial takes.
    EXPECT_EQ(ship.instances[0].materials[0].symbol, "hull-symbol");
    EXPECT_EQ(ship.instances[0].materials[0].target, "hull-material");
    ASSERT_EQ(ship.children.size(), 2u);
    EXPECT_EQ(ship.children[0].instances.at(0).kind, InstanceKind::Light);
    EXPECT_EQ(ship.children[1].transforms.at(0).kind, TransformKind::Matrix);
    EXPECT_EQ(root.children[1].instances.at(0).kind, InstanceKind::Camera);

    ASSERT_EQ(d.Geometries().size(), 2u);
    EXPECT_TRUE(d.Geometries()[0].isMesh);
    // A geometry that isn't a mesh still takes its place in the list, so code walking the list
    // must check isMesh.
    EXPECT_FALSE(d.Geometries()[1].isMesh);
}

TEST(ColladaDocument, FixtureMaterialChainsResolveToFiles)
{
    Document d;
    ASSERT_TRUE(d.LoadFromFile(kFixtures + "textured_quad.dae"));
    // The chain has three lookups: material id to effect id, effect and channel to image id, image
    // id to file name. The pointers are asserted before use because an unknown id gives null.
    const Material* m = d.FindMaterial("hull-material");
    ASSERT_NE(m, nullptr);
    const Effect* e = d.FindEffect(m->effect);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->hasCommonProfile);
    ASSERT_EQ(e->Textures(Channel::Diffuse).size(), 1u);
    EXPECT_EQ(d.FindImage(e->Textures(Channel::Diffuse)[0])->fileName,
              kFixtures + "textures/hull_diffuse.dds");
    // The bump texture comes from the extra block; its URI loses scheme and escapes.
    ASSERT_EQ(e->Textures(Channel::Bump).size(), 1u);
    EXPECT_EQ(d.FindImage(e->Textures(Channel::Bump)[0])->fileName, "C:/art/My Ship/hull_normal.dds");
    // A texture naming an image id directly is accepted; an unknown sampler binds nothing.
    ASSERT_EQ(e->Textures(Channel::Specular).size(), 1u);
    EXPECT_EQ(d.FindImage(e->Textures(Channel::Specular)[0])->fileName, "/abs/hull_spec.dds");
    EXPECT_TRUE(e->Textures(Channel::Reflective).empty());
    EXPECT_FALSE(d.FindEffect("plain-effect")->hasCommonProfile);
    // A material without an effect is still found and has an empty effect id.
    EXPECT_EQ(d.FindMaterial("bare-material")->effect, "");
}

TEST(ColladaDocument, PolylistQuadIsFanTriangulatedWithVertexInputExpanded)
{
    Document d;
    ASSERT_TRUE(d.LoadFromFile(kFixtures + "textured_quad.dae"));
    const Mesh& mesh = d.Geometries()[0].mesh;
    ASSERT_EQ(mesh.polygonSets.size(), 1u);
    const PolygonSet& set = mesh.polygonSets[0];
    EXPECT_EQ(set.material, "hull-symbol");
    // A polygon of n corners becomes n - 2 triangles, so the quad gives (4 - 2) * 3 = 6 corners.
    EXPECT_EQ(set.cornerCount, 6u);
    EXPECT_EQ(Indices(d, 0, "POSITION"), (std::vector<int64_t>{0, 1, 2, 0, 2, 3}));
    // All four corners share normal 0, so the list is six zeros: every input gets one index per
    // triangulated corner, even when the values repeat.
    EXPECT_EQ(Indices(d, 0, "NORMAL"), (std::vector<int64_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Indices(d, 0, "TEXCOORD"), (std::vector<int64_t>{0, 1, 2, 0, 2, 3}));
    // VERTEX is only an indirection. It is replaced by the inputs of the vertices element, which
    // take over its indices.
    EXPECT_EQ(set.FindInput("VERTEX"), nullptr);
    ASSERT_NE(mesh.FindSourceByType("POSITION"), nullptr);
    // Counts whole values, not floats: the quad has four positions.
    EXPECT_EQ(mesh.FindSourceByType("POSITION")->ValueCount(), 4u);
    EXPECT_EQ(mesh.FindSourceByType("TEXCOORD")->stride, 2);
    EXPECT_EQ(mesh.FindSourceByType("COLOR"), nullptr);
}

TEST(ColladaDocument, PrimitiveKindsTriangulate)
{
    struct Case {
        const char* what;
        std::string primitives;
        std::vector<int64_t> positions;
    };
    // Expected lists follow the fan (0, i, i + 1): a pentagon gives 0 1 2, 0 2 3, 0 3 4. The count
    // attribute isn't relied on: five indices hold one whole triangle although three are
    // announced. A two-corner polygon draws nothing, but its indices 4 4 are still consumed, so
    // the next polygon starts at 0. A vcount of 9 with one index left ends the set and keeps the
    // earlier triangle. For a polygon with a hole, the indices in h are dropped.
    const Case cases[] = {
        {"triangles",
         "<triangles count=\"2\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2 2 3 "
         "0</p></triangles>",
         {0, 1, 2, 2, 3, 0}},
        {"triangles with a short list keep whole triangles",
         "<triangles count=\"3\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2 2 "
         "3</p></triangles>",
         {0, 1, 2}},
        {"polylist pentagon fans from corner 0",
         "<polylist count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" "
         "offset=\"0\"/><vcount>5</vcount><p>0 1 2 3 4</p></polylist>",
         {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"polylist skips a two-corner polygon",
         "<polylist count=\"2\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><vcount>2 "
         "3</vcount><p>4 4 0 1 2</p></polylist>",
         {0, 1, 2}},
        {"polylist vcount beyond p stops there",
         "<polylist count=\"2\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><vcount>3 "
         "9</vcount><p>0 1 2 3</p></polylist>",
         {0, 1, 2}},
        {"polygons with a hole keep the outline",
         "<polygons count=\"2\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2 3</p>"
         "<ph><p>1 2 4</p><h>0 0 0</h></ph></polygons>",
         {0, 1, 2, 0, 2, 3, 1, 2, 4}},
        {"negative index kept for the loader to reject",
         "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 -1 "
         "2</p></triangles>",
         {0, -1, 2}},
    };
    for (const Case& c : cases) {
        Document d;
        ASSERT_TRUE(Load(d, MeshDoc(c.primitives))) << c.what;
        EXPECT_EQ(Indices(d, 0, "POSITION"), c.positions) << c.what;
        // The corner count must match the index list, also where polygons were skipped or cut
        // short.
        EXPECT_EQ(d.Geometries()[0].mesh.polygonSets[0].cornerCount, c.positions.size()) << c.what;
    }
}

TEST(ColladaDocument, OffsetsAndSetsOfSharedInputs)
{
    Document d;
    // The highest offset is 1, so p is read in pairs: (0,1) (1,0) (2,1). Offset 0 gives positions
    // 0 1 2 and offset 1 gives texture coordinates 1 0 1. TEXCOORD is declared first to show that
    // the offset decides, not the order of the inputs.
    ASSERT_TRUE(Load(
        d,
        MeshDoc("<triangles material=\"m\" count=\"1\">"
                "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\" set=\"1\"/>"
                "<input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
                "<p>0 1 1 0 2 1</p></triangles>"
                "<lines count=\"1\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1</p></lines>"
                "<triangles material=\"n\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>3 2 "
                "1</p></triangles>")));
    const Mesh& mesh = d.Geometries()[0].mesh;
    ASSERT_EQ(mesh.polygonSets.size(), 2u);  // the line set draws no triangles
    EXPECT_EQ(Indices(d, 0, "POSITION"), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(Indices(d, 0, "TEXCOORD"), (std::vector<int64_t>{1, 0, 1}));
    EXPECT_EQ(mesh.polygonSets[0].FindInput("TEXCOORD")->set, 1);
    EXPECT_EQ(mesh.polygonSets[1].material, "n");
    // Inputs belong to their own set; the texture coordinates of the first set don't carry over.
    EXPECT_EQ(mesh.polygonSets[1].FindInput("TEXCOORD"), nullptr);
}

TEST(ColladaDocument, TransformsAsRowVectorMatrices)
{
    // Compares with a tolerance because the sine and cosine of 90 degrees converted to radians
    // aren't exact in floating point.
    auto near = [](const std::array<float, 16>& a, const std::array<float, 16>& b) {
        for (int i = 0; i < 16; ++i)
            if (std::fabs(a[i] - b[i]) > 1e-5f) return false;
        return true;
    };
    const std::array<float, 16> translate = Transform{TransformKind::Translate, {1, 2, 3}}.ToMatrix();
    // With row vectors the translation sits in the last row, elements 12 to 14.
    EXPECT_TRUE(near(translate, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
    // 90 degrees about +Y takes +X to -Z (right-handed rule): the x row is (0, 0, -1).
    const std::array<float, 16> rot = Transform{TransformKind::Rotate, {0, 2, 0, 90}}.ToMatrix();
    // The axis has length 2, so it must be normalised first; otherwise the result would not be a
    // pure rotation. The fourth value is the angle in degrees.
    EXPECT_TRUE(near(rot, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    const std::array<float, 16> scale = Transform{TransformKind::Scale, {2, 3, 4}}.ToMatrix();
    EXPECT_TRUE(near(scale, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}));
    // COLLADA writes matrices for column vectors: the translation column becomes row 3.
    const std::array<float, 16> matrix =
        Transform{TransformKind::Matrix, {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}}.ToMatrix();
    EXPECT_TRUE(near(matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}));
    const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A zero axis has no direction to normalise, a matrix with 3 of its 16 values is incomplete,
    // and LookAt isn't converted even with all nine values. Each gives the identity, so the node's
    // other transforms still apply.
    EXPECT_TRUE(near(Transform{TransformKind::Rotate, {0, 0, 0, 90}}.ToMatrix(), identity));
    EXPECT_TRUE(near(Transform{TransformKind::Matrix, {1, 2, 3}}.ToMatrix(), identity));
    EXPECT_TRUE(near(Transform{TransformKind::LookAt, {0, 0, 0, 0, 0, 1, 0, 1, 0}}.ToMatrix(), identity));
}

TEST(ColladaDocument, MalformedDocuments)
{
    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    // Well-formed XML with 400 nested nodes, which must be refused because of its depth alone.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 400; ++i) s += "<node>";
        for (int i = 0; i < 400; ++i) s += "</node>";
        return Wrap("<library_visual_scenes><visual_scene>" + s + "</visual_scene></library_visual_scenes>");
    }();
    // Broken XML, a foreign root or excessive depth fails the whole load. Bad content inside a
    // readable document, such as dangling references, unparsable numbers or absurd offsets and
    // counts, still loads, so one bad element doesn't cost the rest of the scene. The truncated
    // case is cut just after the library's opening tag, leaving elements unclosed.
    const Case cases[] = {
        {"empty", "", false},
        {"not XML", "this is not xml", false},
        {"truncated", Wrap("<library_geometries><geometry id=\"g\"><mesh>").substr(0, 120), false},
        {"other root", "<?xml version=\"1.0\"?><scene/>", false},
        {"no libraries", Wrap(""), true},
        {"unknown elements",
         Wrap("<library_lights><light id=\"l\"/></library_lights><whatever><node/></whatever>"), true},
        {"missing sources",
         MeshDoc("<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p></triangles>",
                 "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#nothing\"/></vertices>"),
         true},
        {"input without offset",
         MeshDoc("<triangles><input semantic=\"VERTEX\" source=\"#v\"/><p>0 1 2</p></triangles>"), true},
        {"garbage numbers",
         MeshDoc(
             "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 x 2</p></triangles>"),
         true},
        {"huge offset",
         MeshDoc("<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"2147483647\"/><p>0 1 "
                 "2</p></triangles>"),
         true},
        {"huge vcount",
         MeshDoc("<polylist><input semantic=\"VERTEX\" source=\"#v\" "
                 "offset=\"0\"/><vcount>999999999999</vcount><p>0 1 2</p></polylist>"),
         true},
        {"nan floats",
         Wrap("<library_geometries><geometry id=\"g\"><mesh><source id=\"s\"><float_array>1 nan "
              "inf</float_array></source></mesh></geometry></library_geometries>"),
         true},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE COLLADA [<!ENTITY x SYSTEM "
         "\"file:///etc/passwd\">]><COLLADA><asset><up_axis>&x;</up_axis></asset></COLLADA>",
         true},
        {"deep nesting", deep, false},
    };
    for (const Case& c : cases) {
        Document d;
        EXPECT_EQ(Load(d, c.text), c.loads) << c.what;
        // A failed load must leave a message for the caller to show.
        if (!c.loads) {
            EXPECT_FALSE(d.Error().empty()) << c.what;
        }
    }

    // One document is loaded repeatedly here, so each load must replace the previous content.
    Document d;
    ASSERT_TRUE(Load(d, MeshDoc("<triangles><input semantic=\"VERTEX\" source=\"#v\" "
                                "offset=\"2147483647\"/><p>0 1 2</p></triangles>")));
    // The offset is the largest 32-bit int, so adding one to get the tuple width would overflow
    // that type. The set and its input remain, with no indices.
    EXPECT_TRUE(d.Geometries()[0].mesh.polygonSets.at(0).FindInput("POSITION")->indices.empty());
    ASSERT_TRUE(Load(d, Wrap("<library_geometries><geometry id=\"g\"><mesh><source id=\"s\"><float_array>1 "
                             "nan inf</float_array></source></mesh></geometry></library_geometries>")));
    // Only the finite value 1 is kept. The mesh from the load before had 15 floats in its first
    // source, so leftovers would show too.
    EXPECT_EQ(d.Geometries()[0].mesh.sources[0].floats.size(), 1u);
    ASSERT_TRUE(Load(d,
                     "<?xml version=\"1.0\"?><!DOCTYPE COLLADA [<!ENTITY x SYSTEM "
                     "\"file:///etc/passwd\">]><COLLADA><asset><up_axis>&x;</up_axis></asset></COLLADA>"));
    // The password file on Unix systems has an entry named root, so finding that text would mean
    // the external entity had been read in.
    EXPECT_EQ(d.UpAxis().find("root"), std::string::npos);
    // A missing file is reported through the return value.
    EXPECT_FALSE(d.LoadFromFile(kFixtures + "no_such_file.dae"));
}

// Welding COLLADA polygon sets: shared vertices, the layout from the mesh's sources, each
// attribute at its layout offset, colours without alpha, every set appended with its own
// range, and the sets that cannot be welded left out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render/DaeLoader.h"

namespace {

std::string Source(const std::string& id, const std::string& floats, int stride)
{
    return "<source id=\"" + id + "\"><float_array>" + floats + "</float_array><technique_common><accessor stride=\"" +
           std::to_string(stride) + "\"/></technique_common></source>";
}

Collada::Mesh Mesh(const std::string& sources, const std::string& sets)
{
    const std::string text =
        "<COLLADA><library_geometries><geometry id=\"g\"><mesh>" + sources +
        "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>" + sets +
        "</mesh></geometry></library_geometries></COLLADA>";
    Collada::Document d;
    EXPECT_TRUE(d.LoadFromMemory(text.data(), text.size(), ""));
    return d.Geometries().at(0).mesh;
}

const std::string kQuadPositions = Source("pos", "0 0 0 1 0 0 1 1 0 0 1 0", 3);

std::vector<float> Floats(const DaeLoader::WeldedMesh& m, int vertex, int offset, int count)
{
    std::vector<float> f(static_cast<size_t>(count));
    std::memcpy(f.data(), m.vertices.data() + vertex * m.stride + offset, f.size() * 4);
    return f;
}

}  // namespace

TEST(DaeLoaderWeld, QuadSharesCornersAndKeepsLayoutOrder)
{
    const Collada::Mesh mesh = Mesh(kQuadPositions + Source("n", "0 0 -1", 3) + Source("uv", "0 0 1 0 1 1 0.25 0.75", 2),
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
    EXPECT_EQ(w.stride, 32);
    EXPECT_EQ(w.vertexCount, 4);
    EXPECT_EQ(w.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(Floats(w, 3, 24, 2), (std::vector<float>{0.25f, 0.25f}));  // v flipped
    EXPECT_EQ(Floats(w, 2, 0, 3), (std::vector<float>{1, 1, 0}));
    ASSERT_EQ(w.sets.size(), 1u);
    EXPECT_EQ(w.sets[0].material, "hull");
    EXPECT_EQ(w.sets[0].indexCount, 6);
}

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

TEST(DaeLoaderWeld, ThreeFloatColourIsOpaqueAndMissingAttributesKeepTheirPlace)
{
    // The second set has no COLOR input: its TEXCOORD must still land at offset 28.
    const Collada::Mesh mesh = Mesh(kQuadPositions + Source("c", "1 0.5 0.25", 3) + Source("uv", "0.5 0.25", 2),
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
    EXPECT_EQ(w.sets[1].indexStart, 3);
    EXPECT_EQ(w.sets[1].indexCount, 3);
    EXPECT_EQ(w.vertexCount, 6);
    EXPECT_EQ(w.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Floats(w, 3, 12, 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(Floats(w, 4, 28, 2), (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(Floats(w, 5, 0, 3), (std::vector<float>{0, 1, 0}));
}

TEST(DaeLoaderWeld, SetsThatCannotBeWeldedAreLeftOut)
{
    struct Case {
        const char* what;
        std::string sources, sets;
        bool welds;
        size_t setsKept;
    };
    const std::string good = "<triangles material=\"ok\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 2</p></triangles>";
    const Case cases[] = {
        {"no POSITION source", Source("other", "0 0 0", 3), good, false, 0},
        {"set without a POSITION input", kQuadPositions + Source("n", "0 0 1", 3),
         "<triangles><input semantic=\"NORMAL\" source=\"#n\" offset=\"0\"/><p>0 0 0</p></triangles>" + good, true, 1},
        {"position index past the source", kQuadPositions,
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 1 4</p></triangles>" + good, true, 1},
        {"negative index", kQuadPositions,
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>0 -1 2</p></triangles>", false, 0},
        {"texcoord index past a short source", kQuadPositions + Source("uv", "0 0 1", 2),
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/>"
         "<p>0 0 1 1 2 0</p></triangles>",
         false, 0},
        {"input naming a missing source is ignored", kQuadPositions + Source("n", "0 0 1", 3),
         "<triangles><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><input semantic=\"NORMAL\" source=\"#gone\" offset=\"0\"/>"
         "<p>0 1 2</p></triangles>",
         true, 1},
        {"no polygon sets", kQuadPositions, "", false, 0},
    };
    for (const Case& c : cases) {
        DaeLoader::WeldedMesh w;
        std::vector<std::string> errors;
        EXPECT_EQ(DaeLoader::WeldVertices(Mesh(c.sources, c.sets), w, &errors), c.welds) << c.what;
        EXPECT_EQ(w.sets.size(), c.setsKept) << c.what;
        for (uint32_t i : w.indices) EXPECT_LT(i, static_cast<uint32_t>(w.vertexCount)) << c.what;
        EXPECT_EQ(w.vertices.size(), static_cast<size_t>(w.vertexCount * w.stride)) << c.what;
    }
}

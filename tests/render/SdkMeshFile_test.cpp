// .sdkmesh parsing: the records read back as written, and a table of corrupt files that
// must fail cleanly instead of reading outside the buffer.
#include "render/SdkMeshFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/SdkMeshFixtures.h"

using namespace sdkmesh_fixtures;

// Both tests feed the parser bytes that the fixture writer builds in memory. The first makes two
// meshes that differ in index width, subset and material, writes them, and compares the parsed
// records with the description. The second writes a plain quad once, takes the byte positions of
// its records from the layout the writer fills in, and damages a fresh copy for each row of a
// table. Every damaged copy must end the same way: Parse returns false, the error is set and no
// meshes are left.
TEST(SdkMeshFile, ReadsWhatTheWriterWrote)
{
    SdkMeshDesc d = Quad();
    d.meshes.push_back(QuadMesh(1));
    d.meshes[1].indices32 = false;
    // Uses material 1, the bare one added below. It starts at index 3 and takes 3, so it ends
    // exactly at the quad's sixth index.
    d.subsets.push_back({"second", 1, 9, 3, 3, 0, 4});
    d.materials.push_back({"bare", "", std::string(300, 'x')});
    const std::vector<uint8_t> bytes = WriteSdkMesh(d);

    SdkMeshFile f;
    ASSERT_TRUE(f.Parse(bytes.data(), bytes.size())) << f.Error();
    ASSERT_EQ(f.Meshes().size(), 2u);
    const SdkMeshFile::Mesh& m = f.Meshes()[0];
    EXPECT_EQ(m.vertexCount, 4u);
    EXPECT_EQ(m.stride, 32u);
    ASSERT_EQ(m.declaration.size(), 3u);
    EXPECT_EQ(m.declaration[1].offset, 12);
    EXPECT_EQ(m.declaration[1].usage, kUsageNormal);
    EXPECT_EQ(m.vertices.size(), 128u);
    EXPECT_TRUE(m.indices32);
    EXPECT_EQ(m.indexCount, 6u);
    // The quad's indices are 0, 1, 2, 0, 2, 3, so the last one is 3.
    EXPECT_EQ(SdkMeshFile::IndexAt(m, 5), 3u);
    ASSERT_EQ(m.subsets.size(), 1u);
    EXPECT_EQ(m.subsets[0].diffuseTexture, "Assets\\T\\hull.dds");
    EXPECT_EQ(m.subsets[0].normalTexture, "Assets\\T\\hull_normal.dds");

    const SdkMeshFile::Mesh& n = f.Meshes()[1];
    EXPECT_FALSE(n.indices32);
    // Six indices of 2 bytes. IndexAt has to step by the width of the mesh it is given, or index 2
    // would be read from the wrong bytes.
    EXPECT_EQ(n.indices.size(), 12u);
    EXPECT_EQ(SdkMeshFile::IndexAt(n, 2), 2u);
    ASSERT_EQ(n.subsets.size(), 1u);
    EXPECT_EQ(n.subsets[0].primitiveType, 9u);
    EXPECT_EQ(n.subsets[0].indexStart, 3u);
    EXPECT_EQ(n.subsets[0].diffuseTexture, "");
    EXPECT_EQ(n.subsets[0].normalTexture.size(), 259u);  // the writer keeps the terminator
}

TEST(SdkMeshFile, CorruptFilesFail)
{
    SdkMeshLayout L;
    const std::vector<uint8_t> good = WriteSdkMesh(Quad(), &L);
    const size_t vb = L.vertexHeaders, ib = L.indexHeaders, mr = L.meshes, sr = L.subsets;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
    };
    // Some rows sit right at a limit. Five vertices of 32 bytes need 160 bytes where 128 exist. A
    // subset start of all ones plus 6 indices wraps to 5, which a plain sum check would accept. A
    // subset count of 0x40000000 times 4 bytes is 0 in 32 bits. The offset with high bits still
    // has the right low half, so cutting it to 32 bits would hide the damage. Base vertex 1 turns
    // index 3 into 4, one past the last vertex.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"truncated header", [](auto& b) { b.resize(60); }},
        {"truncated data", [](auto& b) { b.resize(b.size() - 8); }},
        {"no meshes", [](auto& b) { Put(b, 40, 0, 4); }},
        {"mesh count past the headers", [](auto& b) { Put(b, 40, 1000, 4); }},
        {"huge mesh count", [](auto& b) { Put(b, 40, 0xFFFFFFFF, 4); }},
        {"vertex headers offset past the end", [&](auto& b) { Put(b, 56, b.size(), 8); }},
        {"offset with high bits", [&](auto& b) { Put(b, 64, (uint64_t{1} << 32) + ib, 8); }},
        {"mesh records outside", [&](auto& b) { Put(b, 72, b.size() - 100, 8); }},
        {"vertex data offset outside", [&](auto& b) { Put(b, vb + 280, b.size(), 8); }},
        {"vertex byte size outside", [&](auto& b) { Put(b, vb + 8, 1u << 30, 8); }},
        {"vertex count beyond the data", [&](auto& b) { Put(b, vb, 5, 8); }},
        {"zero stride", [&](auto& b) { Put(b, vb + 16, 0, 8); }},
        {"index data outside", [&](auto& b) { Put(b, ib + 24, ~uint64_t{0}, 8); }},
        {"index count beyond the data", [&](auto& b) { Put(b, ib, 7, 8); }},
        {"index past the last vertex", [&](auto& b) { Put(b, L.indexData[0] + 4, 4, 4); }},
        {"subset count beyond the table", [&](auto& b) { Put(b, mr + 172, 0x40000000, 4); }},
        {"subset table outside", [&](auto& b) { Put(b, mr + 208, b.size() - 2, 8); }},
        {"subset index past the records", [&](auto& b) { Put(b, L.subsetTables[0], 0x7FFFFFFF, 4); }},
        {"subset index range", [&](auto& b) { Put(b, sr + 112, 4, 8); }},
        {"subset index start overflow", [&](auto& b) { Put(b, sr + 112, ~uint64_t{0}, 8); }},
        {"subset base vertex beyond", [&](auto& b) { Put(b, sr + 128, 5, 8); }},
        {"base vertex pushes an index past the end", [&](auto& b) { Put(b, sr + 128, 1, 8); }},
        {"material index past the records", [&](auto& b) { Put(b, sr + 100, 3, 4); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that a failure comes from that row's damage alone.
        std::vector<uint8_t> b = good;
        c.corrupt(b);
        SdkMeshFile f;
        EXPECT_FALSE(f.Parse(b.data(), b.size())) << c.what;
        EXPECT_FALSE(f.Error().empty()) << c.what;
        // Meshes read before the bad record was reached must not stay visible either.
        EXPECT_TRUE(f.Meshes().empty()) << c.what;
    }
    SdkMeshFile f;
    EXPECT_FALSE(f.ReadFile("Assets\\no\\such.sdkmesh"));
}

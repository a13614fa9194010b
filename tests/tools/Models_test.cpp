// The generated models read back through our own readers: every COLLADA part is a closed
// surface wound outwards with normals that agree, every index is in range, and the
// .sdkmesh twins parse. Runs on the files the build wrote into bin/Assets.
#include <gtest/gtest.h>

#include <string>

#include "platform/DdsImage.h"
#include "platform/FileSystem.h"
#include "platform/collada/ColladaDocument.h"
#include "render/SdkMeshFile.h"

namespace {

// All three tests walk this list. Two of them cut the last four characters to build sibling file
// names, so each entry has to end in ".dae" or another four-character extension.
const char* const kModels[] = {
    "Assets\\Graphics\\Models\\Ships\\Player\\playerShip.dae",
    "Assets\\Graphics\\Models\\Ships\\Enemies\\Interceptor\\interceptor.dae",
    "Assets\\Graphics\\Models\\Ships\\Enemies\\Bomber\\bomber.dae",
    "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae",
    "Assets\\Graphics\\Models\\PickUps\\Resource\\resourceCrystal.dae",
    "Assets\\Graphics\\Models\\Props\\Crate\\crate.dae",
    "Assets\\Graphics\\Models\\Props\\Asteroid\\asteroid.dae",
    "Assets\\Graphics\\Models\\Props\\Station\\stationModule.dae",
    "Assets\\Graphics\\Models\\Props\\Buoy\\navBuoy.dae",
};

struct P {
    double x, y, z;
};
P Sub(P a, P b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// Argument order sets the sign: x cross y gives +z, y cross x gives -z. Both the volume and the
// facing check below depend on it.
P Cross(P a, P b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(P a, P b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Item i starts at i * stride, so with a stride of 3 item 2 reads floats 6, 7 and 8. Nothing is
// bounds-checked here; indices must be proved in range first, and the stride must be at least 3.
P Value(const Collada::Source& s, int64_t i)
{
    const size_t at = static_cast<size_t>(i) * static_cast<size_t>(s.stride);
    return {s.floats[at], s.floats[at + 1], s.floats[at + 2]};
}

}  // namespace

TEST(GeneratedModels, ColladaPartsAreClosedAndWoundOutwards)
{
    for (const char* path : kModels) {
        Collada::Document doc;
        ASSERT_TRUE(doc.LoadFromFile(path)) << path << ": " << doc.Error();
        EXPECT_EQ(doc.UpAxis(), "Y_UP");
        EXPECT_FALSE(doc.VisualSceneRoot().children.empty()) << path;
        ASSERT_FALSE(doc.Geometries().empty()) << path;
        for (const Collada::Geometry& g : doc.Geometries()) {
            const Collada::Source* pos = g.mesh.FindSourceByType("POSITION");
            const Collada::Source* nrm = g.mesh.FindSourceByType("NORMAL");
            ASSERT_TRUE(pos && nrm && g.mesh.FindSourceByType("TEXCOORD")) << path << " " << g.id;
            double volume = 0;
            size_t agree = 0, triangles = 0;
            for (const Collada::PolygonSet& set : g.mesh.polygonSets) {
                EXPECT_EQ(set.kind, Collada::PrimitiveKind::Polylist);
                const Collada::Input* p = set.FindInput("POSITION");
                const Collada::Input* n = set.FindInput("NORMAL");
                ASSERT_TRUE(p && n);
                // This has to run before the triangle loop, which reads through Value unchecked.
                // The sign is tested first because the cast would turn -1 into a huge number.
                for (const Collada::Input& in : set.inputs)
                    for (int64_t i : in.indices) {
                        ASSERT_GE(i, 0);
                        ASSERT_LT(static_cast<size_t>(i),
                                  g.mesh.sources[static_cast<size_t>(in.source)].ValueCount());
                    }
                // Corners are taken in threes as separate triangles. Writing c + 2 on the left
                // avoids unsigned wrap-around when a set has fewer than two corners.
                for (size_t c = 0; c + 2 < set.cornerCount; c += 3) {
                    const P a = Value(*pos, p->indices[c]), b = Value(*pos, p->indices[c + 1]),
                            d = Value(*pos, p->indices[c + 2]);
                    // Signed volume of the tetrahedron from the origin to this triangle. Unit
                    // points on x, y and z in that order give +1/6, and the reverse order gives
                    // -1/6. Over a closed surface the sum is the enclosed volume, positive when
                    // wound outwards, so it runs across all sets of the geometry.
                    volume += Dot(a, Cross(b, d)) / 6.0;
                    const P face = Cross(Sub(b, a), Sub(d, a));
                    // Only the sign counts, so neither vector is normalised. The first corner's
                    // normal stands for the triangle, and a zero-area triangle counts as
                    // disagreeing.
                    agree += Dot(face, Value(*nrm, n->indices[c])) > 0;
                    ++triangles;
                }
            }
            EXPECT_GT(volume, 0.0) << path << " " << g.id;
            // At least 95% in whole numbers: 19 of 20 passes (1900 against 1900), 18 of 20 fails.
            EXPECT_GE(agree * 100, triangles * 95) << path << " " << g.id;
        }
    }
}

TEST(GeneratedModels, SdkMeshTwinsParseAndSurfaceFilesSitBesideTheDiffuse)
{
    for (const char* path : {"Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh",
                             "Assets\\Graphics\\Models\\Props\\Asteroid\\asteroid.sdkmesh"}) {
        SdkMeshFile f;
        ASSERT_TRUE(f.ReadFile(path)) << path << ": " << f.Error();
        ASSERT_EQ(f.Meshes().size(), 1u);
        EXPECT_EQ(f.Meshes()[0].stride, 44u);
        ASSERT_FALSE(f.Meshes()[0].subsets.empty());
        // rfind from position 0 can match only at the start, so a result of 0 means the path
        // begins with this folder.
        EXPECT_EQ(f.Meshes()[0].subsets[0].diffuseTexture.rfind("Assets\\Graphics\\Models\\Props\\", 0), 0u);
    }
    for (const char* path : kModels) {
        std::string surf = path;
        // "crate.dae" becomes "crate_diffuse.SURF" in the same folder.
        surf = surf.substr(0, surf.size() - 4) + "_diffuse.SURF";
        EXPECT_TRUE(FileSystem::Exists(surf)) << surf;
    }
}

TEST(GeneratedModels, EveryTextureNamedByAModelIsAReadableDds)
{
    for (const char* path : kModels) {
        Collada::Document doc;
        ASSERT_TRUE(doc.LoadFromFile(path));
        size_t named = 0;
        for (const Collada::Image& img : doc.Images()) {
            DdsImage dds;
            std::string error;
            EXPECT_TRUE(dds.Load(img.fileName, &error)) << img.fileName << ": " << error;
            // Counts images named, including those that failed to load, so a bad file doesn't also
            // upset the total below.
            ++named;
        }
        EXPECT_EQ(named, 3u) << path;  // diffuse and normal of the main material, the accent diffuse
        const std::string base = std::string(path).substr(0, std::string(path).size() - 4);
        for (const char* map : {"_ao.dds", "_substance.dds", "_roughness.dds"}) {
            DdsImage dds;
            EXPECT_TRUE(dds.Load(base + map)) << base + map;
        }
    }
}

// Models as a converter (assimp) and a modelling program (Blender) export them
// (Graphics/Models/Exported, refreshed by tools/refresh-exported-models.sh):
// loaded through the model manager from the game's own Assets folder, with the shipped
// effects and the generated PNG, JPEG, BMP, TGA and 24-bit DDS textures.
#include <gtest/gtest.h>

#include "platform/gpu/NullDevice.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "render/RenderQueue.h"
#include "render/Texture.h"
#include "render/TextureManager.h"

namespace {

struct ExpectedSubset {
    int triangles;
    std::string diffuse;  // file name under the model's folder
};

struct ExpectedModel {
    const char* file;
    int vertexType;
    std::vector<ExpectedSubset> subsets;
};

int Leaves(const Model& node, std::vector<const Model*>& out)
{
    if (!node.group) out.push_back(&node);
    for (int i = 0; i < node.children.count; ++i) Leaves(*node.children[i], out);
    return static_cast<int>(out.size());
}

}  // namespace

TEST(ExportedModels, LoadWithEveryTriangleSubsetAndTextureOfTheFile)
{
    gpu::NullDevice device;
    gpu::SetDevice(&device);
    EffectManager effects;
    TextureManager textures(&device);
    RenderQueue queue;
    ModelManager manager(&effects, &textures, &queue);

    const std::string folder = "Assets\\Graphics\\Models\\Exported\\";
    // Each source (tools/exported-models) as a converter and a modelling program export it.
    const ExpectedModel models[] = {
        // The converter writes one geometry per material, each instanced in the one node,
        // every instance binding the symbol "defaultMaterial" to its own material: five
        // quads of hull and four triangles of canopy.
        {"dart.dae", 2, {{10, "dart_hull.png"}, {4, "dart_canopy.dds"}}},
        // The modelling program writes one mesh with a polylist of quads and a triangles
        // set, one per material.
        {"dartBlender.dae", 2, {{10, "dart_hull.png"}, {4, "dart_canopy.dds"}}},
        // A mesh saved without normals: the converter keeps positions and texture
        // coordinates (lit flat); the modelling program computes normals on import.
        {"beacon.dae", 0, {{8, "beacon_light.tga"}}},
        {"beaconBlender.dae", 2, {{8, "beacon_light.tga"}}},
        {"pod.dae", 2, {{10, "pod_hull.jpg"}, {2, "pod_glow.bmp"}}},
        {"podBlender.dae", 2, {{10, "pod_hull.jpg"}, {2, "pod_glow.bmp"}}},
    };
    for (const ExpectedModel& e : models) {
        SCOPED_TRACE(e.file);
        Model* model = manager.Get(folder + e.file);
        ASSERT_NE(model, nullptr);
        std::vector<const Model*> leaves;
        ASSERT_EQ(Leaves(*model, leaves), 1) << "one mesh node";
        const Model& mesh = *leaves[0];
        EXPECT_TRUE(mesh.IsDrawable());
        EXPECT_EQ(mesh.vertexType, e.vertexType);
        ASSERT_NE(mesh.effect, nullptr);
        int triangles = 0;
        ASSERT_EQ(mesh.subsets.count, static_cast<int>(e.subsets.size()));
        for (int s = 0; s < mesh.subsets.count; ++s) {
            const MeshSubset& subset = mesh.subsets[s];
            EXPECT_EQ(subset.indexCount, e.subsets[s].triangles * 3) << s;
            EXPECT_EQ(subset.indexStart, triangles * 3) << s;
            triangles += e.subsets[s].triangles;
            ASSERT_EQ(subset.textures.count, 1) << s;
            EXPECT_EQ(subset.textureVariables[0].Name(), "DiffuseTexture");
            const Texture& texture = *subset.textures[0];
            EXPECT_EQ(texture.name, folder + e.subsets[s].diffuse);
            EXPECT_TRUE(texture.shaderResourceView.IsValid());
            // Colour maps are viewed as sRGB, whatever file they came from.
            EXPECT_EQ(texture.GetViewFormat(), gpu::Format::R8G8B8A8_UNORM_SRGB);
        }
        EXPECT_EQ(mesh.indexCount, triangles * 3);
    }
    manager.ReleaseAll();
    textures.Clear();
    gpu::SetDevice(nullptr);
}

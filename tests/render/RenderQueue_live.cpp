// Generated models drawn through the render queue on llvmpipe: two instances of the crate
// in one instanced draw, read back where their silhouettes must be. With
// STARWAKE_MODEL_RENDERS set to a folder, every sample model is also rendered from a
// three-quarter view into raw RGBA files there (width, height, then the texels) so their
// shapes can be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/gpu/NullDevice.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/ModelTestSupport.h"
#include "render/RenderQueue.h"
#include "render/TextureManager.h"
#include "support/GlTestContext.h"

namespace {

Matrix44 Orthographic(float halfWidth, float halfHeight, float nearZ, float farZ)
{
    Matrix44 m;
    m.m[0] = 1.0f / halfWidth;
    m.m[5] = 1.0f / halfHeight;
    m.m[10] = 1.0f / (farZ - nearZ);
    m.m[14] = -nearZ / (farZ - nearZ);
    return m;
}

Matrix44 Perspective(float fovY, float aspect, float nearZ, float farZ)
{
    Matrix44 m;
    const float ys = 1.0f / std::tan(fovY / 2.0f);
    m.m[0] = ys / aspect;
    m.m[5] = ys;
    m.m[10] = farZ / (farZ - nearZ);
    m.m[11] = 1.0f;
    m.m[14] = -nearZ * farZ / (farZ - nearZ);
    m.m[15] = 0.0f;
    return m;
}

// The view of a camera at eye looking at target (left-handed, y up).
Matrix44 View(Vector3 eye, Vector3 target)
{
    const Vector3 f = (target - eye).GetNormalized();
    const Vector3 r = Vector3(0, 1, 0).Cross(f).GetNormalized();
    const Vector3 u = f.Cross(r);
    Matrix44 v;
    const Vector3 axes[3] = {r, u, f};
    for (int c = 0; c < 3; ++c) {
        v.m[0 + c] = axes[c].x;
        v.m[4 + c] = axes[c].y;
        v.m[8 + c] = axes[c].z;
        v.m[12 + c] = -eye.Dot(axes[c]);
    }
    return v;
}

Matrix44 Translation(float x, float y, float z)
{
    Matrix44 m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// Largest distance of a vertex from the model's origin, through the node matrices.
float Radius(const Model& node, const Matrix44& placed)
{
    float r = 0.0f;
    if (!node.group && node.vertexStride >= 12) {
        for (int i = 0; i < node.vertexCount; ++i) {
            float p[3];
            std::memcpy(p, node.vertexData.data() + static_cast<size_t>(i * node.vertexStride), sizeof p);
            const float x = p[0] * placed.m[0] + p[1] * placed.m[4] + p[2] * placed.m[8] + placed.m[12];
            const float y = p[0] * placed.m[1] + p[1] * placed.m[5] + p[2] * placed.m[9] + placed.m[13];
            const float z = p[0] * placed.m[2] + p[1] * placed.m[6] + p[2] * placed.m[10] + placed.m[14];
            r = std::max(r, std::sqrt(x * x + y * y + z * z));
        }
    }
    for (int i = 0; i < node.children.count; ++i)
        r = std::max(r, Radius(*node.children[i], node.localMatrices[i] * placed));
    return r;
}

class RenderQueueLive : public ::testing::Test {
protected:
    static constexpr int kSize = 160;

    void SetUp() override
    {
        ASSERT_NE(device, nullptr);
        gpu::SetDevice(device);
        // The generated models under the game folder's own Assets, so their game paths
        // (textures named from the working directory) resolve as in the game.
        std::filesystem::create_directory_symlink(std::string(STARWAKE_BIN_DIR) + "/Assets/Graphics/Models",
                                                  folder.root / "Assets/Graphics/Models");
    }
    void TearDown() override
    {
        manager.ReleaseAll();
        gpu::SetDevice(nullptr);
    }

    // The game path of a file under Assets.
    static std::string Asset(std::string path)
    {
        for (char& c : path)
            if (c == '/') c = '\\';
        return "Assets\\" + path;
    }

    // Draws the instances for pass 0 into the back buffer and reads it back.
    std::vector<uint8_t> Draw(std::vector<ModelInstance>& instances, const Matrix44& view,
                              const Matrix44& projection)
    {
        const gpu::TargetView colour{device->GetBackBuffer()};
        const gpu::TargetView depth{device->GetDepthBuffer()};
        device->SetRenderTargets(&colour, 1, depth);
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(colour, black);
        device->ClearDepthStencil(depth, true, 1.0f, true, 0);
        device->SetViewport({0, 0, float(kSize), float(kSize), 0, 1});
        for (int i = 0; i < effects.Count(); ++i) {
            effects.GetEffect(i)->GetVariableByName("View").SetMatrix(view.m);
            effects.GetEffect(i)->GetVariableByName("Projection").SetMatrix(projection.m);
        }
        for (ModelInstance& instance : instances) instance.Render(queue, 0);
        queue.Render(0);
        std::vector<uint8_t> texels;
        device->ReadTexture(device->GetBackBuffer(), 0, 0, texels);
        return texels;
    }
    static bool Lit(const std::vector<uint8_t>& texels, float ndcX, float ndcY)
    {
        const int x = std::clamp(int((ndcX + 1.0f) * 0.5f * kSize), 0, kSize - 1);
        const int y = std::clamp(int((1.0f - ndcY) * 0.5f * kSize), 0, kSize - 1);  // row 0 is the top
        const uint8_t* p = &texels[size_t(y * kSize + x) * 4];
        return p[0] > 16 || p[1] > 16 || p[2] > 16;
    }

    GlTestContext context{kSize, kSize};
    gpu::GlDevice* device = context.Device();
    ModelTestFolder folder{"ModelLive.fx", {2, 3, 4}};
    EffectManager effects;
    TextureManager textures{device};
    RenderQueue queue;
    ModelManager manager{&effects, &textures, &queue};
};

TEST_F(RenderQueueLive, TwoCratesInOneInstancedDrawShowTheirSilhouettes)
{
    Model* crate = manager.Get(Asset("Graphics/Models/Props/Crate/crate.dae"));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->GetFirstEffect(), nullptr);
    // Crates of 2.24 units seen face-on 10 units away, side by side at x = -2 and x = 2 in
    // a view 8 units wide: each covers NDC x from 0.22 to 0.78 on its side, y from -0.28
    // to 0.28.
    std::vector<ModelInstance> instances(2, ModelInstance(crate));
    instances[0].SetWorld(Translation(-2, 0, 10));
    instances[1].SetWorld(Translation(2, 0, 10));
    const std::vector<uint8_t> texels = Draw(instances, Matrix44(), Orthographic(4, 4, 0.1f, 100));
    ASSERT_EQ(texels.size(), size_t(kSize * kSize * 4));

    struct Probe {
        float x, y;
        bool lit;
    };
    const Probe probes[] = {
        {-0.5f, 0.0f, true},    {0.5f, 0.0f, true},     {-0.3f, 0.2f, true}, {0.7f, -0.2f, true},
        {0.0f, 0.0f, false},    {-0.9f, 0.0f, false},   {0.9f, 0.0f, false}, {0.5f, 0.45f, false},
        {-0.5f, -0.45f, false}, {-0.99f, 0.99f, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(Lit(texels, p.x, p.y), p.lit) << p.x << ", " << p.y;
}

TEST_F(RenderQueueLive, SampleModelsRenderedForLooking)
{
    const char* out = std::getenv("STARWAKE_MODEL_RENDERS");
    const char* models[] = {
        "Graphics/Models/Ships/Player/playerShip.dae",
        "Graphics/Models/Ships/Enemies/Interceptor/interceptor.dae",
        "Graphics/Models/Ships/Enemies/Bomber/bomber.dae",
        "Graphics/Models/Projectiles/laserTest/prettyPyramid.dae",
        "Graphics/Models/PickUps/Resource/resourceCrystal.dae",
        "Graphics/Models/Props/Crate/crate.sdkmesh",
        "Graphics/Models/Props/Asteroid/asteroid.dae",
        "Graphics/Models/Props/Station/stationModule.dae",
    };
    for (const char* name : models) {
        Model* model = manager.Get(Asset(name));
        ASSERT_NE(model, nullptr) << name;
        const float r = Radius(*model, Matrix44());
        ASSERT_GT(r, 0.0f) << name;
        // Every sample model draws something in the middle of a view that frames it.
        std::vector<ModelInstance> instances(1, ModelInstance(model));
        for (int i = 0; i < effects.Count(); ++i)
            effects.GetEffect(i)->GetVariableByName("UseTexture").SetFloat(1.0f);
        const Vector3 eye = Vector3(1.6f, 1.1f, -1.9f).GetNormalized() * (r * 2.6f);
        const std::vector<uint8_t> texels =
            Draw(instances, View(eye, {0, 0, 0}), Perspective(0.8f, 1.0f, 0.05f * r, 10.0f * r));
        int lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                lit += Lit(texels, (x + 0.5f) * 2.0f / kSize - 1.0f, 1.0f - (y + 0.5f) * 2.0f / kSize);
        EXPECT_GT(lit, kSize * kSize / 30) << name;
        if (out) {
            std::string file = name;
            file = file.substr(file.find_last_of('/') + 1);
            std::ofstream f(std::string(out) + "/" + file + ".rgba", std::ios::binary);
            const uint32_t size[2] = {kSize, kSize};
            f.write(reinterpret_cast<const char*>(size), sizeof size);
            f.write(reinterpret_cast<const char*>(texels.data()), std::streamsize(texels.size()));
        }
    }
}

}  // namespace

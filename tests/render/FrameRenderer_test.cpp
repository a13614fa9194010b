// The frame renderer on the recording device: target sizes and formats, the techniques
// each kind of frame draws in order, and the faults of empty frames.
#include "render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/Light.h"
#include "render/LightRaySource.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/RenderQueue.h"
#include "render/Scene.h"
#include "render/Skybox.h"
#include "render/TextureManager.h"

namespace {

class FrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override { gpu::SetDevice(&device); }
    void TearDown() override { gpu::SetDevice(nullptr); }

    std::vector<std::string> DrawnTechniques();

    int QuadDraws()
    {
        device.ClearLog();
        renderer.Render(gpu::TargetView{device.GetBackBuffer()}, gpu::TargetView{device.GetDepthBuffer()});
        return static_cast<int>(device.LogLines("Draw 4 0").size());
    }

    gpu::NullDevice device;
    EffectManager effects;
    RenderQueue queue;
    FrameRenderer renderer;
};

TEST_F(FrameRendererTest, TargetsAndChainFollowTheFrameSize)
{
    struct Case {
        int width, height, levels, halfW, halfH, eighthW, eighthH;
    } cases[] = {{1280, 720, 10, 640, 360, 160, 90},
                 {800, 600, 10, 400, 300, 100, 75},
                 {1024, 1024, 11, 512, 512, 128, 128},
                 {1366, 768, 10, 683, 384, 170, 96},
                 {0, 0, 1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        renderer.Resize(c.width, c.height);
        LuminanceStage& lum = renderer.GetLuminanceStage();
        EXPECT_EQ(lum.LevelCount(), c.levels) << c.width;
        EXPECT_EQ(lum.GetLevel(lum.LevelCount() - 1)->info.width, 1 << (c.levels - 1));
        EXPECT_EQ(renderer.GetBloomStage().GetLevel(0)->info.width, c.halfW);
        EXPECT_EQ(renderer.GetBloomStage().GetLevel(0)->info.height, c.halfH);
        EXPECT_EQ(renderer.GetBloomStage().GetLevel(4)->info.width, c.eighthW);
        EXPECT_EQ(renderer.GetBloomStage().GetLevel(5)->info.height, c.eighthH);
        EXPECT_EQ(renderer.GetSceneTarget()->GetViewFormat(), gpu::Format::R16G16B16A16_FLOAT);
        EXPECT_EQ(renderer.GetBloomSource()->GetViewFormat(), gpu::Format::R8G8B8A8_UNORM_SRGB);
    }
}

// The technique of every draw of one frame, in order: full-screen passes by their name in
// the quad's effect, model draws by the first technique of their effect that uses the
// program bound (the shadow techniques of shots share the models' program).
std::vector<std::string> FrameRendererTest::DrawnTechniques()
{
    std::map<uint32_t, std::string> names;
    auto learn = [&](gpu::FxEffect* fx) {
        if (!fx) return;
        for (int t = 0; t < fx->TechniqueCount(); ++t) {
            gpu::FxTechnique technique = fx->GetTechniqueByIndex(t);
            for (int p = 0; p < technique.PassCount(); ++p)
                names.emplace(technique.GetPassByIndex(p).GetProgram().id, technique.Name());
        }
    };
    learn(renderer.GetQuad().GetEffect().GetEffect());
    for (int i = 0; i < effects.Count(); ++i) learn(effects.GetEffect(i)->GetEffect());

    device.ClearLog();
    renderer.Render(gpu::TargetView{device.GetBackBuffer()}, gpu::TargetView{device.GetDepthBuffer()});
    std::vector<std::string> drawn;
    std::string current = "none";
    for (const std::string& line : device.Log()) {
        if (line.rfind("SetProgram program#", 0) == 0) {
            const auto it = names.find(static_cast<uint32_t>(std::stoul(line.substr(19))));
            current = it == names.end() ? "unknown" : it->second;
        } else if (line == "Draw 4 0" || line.rfind("DrawIndexedInstanced", 0) == 0) {
            drawn.push_back(current);
        }
    }
    return drawn;
}

// What the frame runs, draw by draw, for each kind of frame: the models' pass follows the
// camera and the light, the sky and rays need their source and skybox, the luminance
// chain follows the frame size, and radial blur follows its strength.
TEST_F(FrameRendererTest, TechniquesOfEachKindOfFrameInOrder)
{
    renderer.Resize(64, 32);
    ASSERT_TRUE(renderer.GetQuad().GetEffect().IsLoaded());
    TextureManager textures(&device);
    ModelManager models(&effects, &textures, &queue);
    Scene scene(&effects, &queue);
    Model* crate = models.Get("Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh");
    ASSERT_NE(crate, nullptr);
    ModelInstance instance(crate);
    scene.modelInstances.Add(&instance);
    renderer.SetScene(&scene);

    using Names = std::vector<std::string>;
    auto chain = [](int levels, bool withSky) {
        Names n = {"Render"};
        if (withSky) n.insert(n.end(), {"RenderSkybox", "RenderSkybox"});
        n.push_back("RenderLum");
        n.insert(n.end(), static_cast<size_t>(levels - 1), "DownsampleLog");
        n.insert(n.end(),
                 {"AdaptLuminance", "ToneMap", "DownsamplePointHiPass", "DownsamplePoint", "DownsamplePoint",
                  "HorBlur", "VertBlur", "HorBlur", "VertBlur", "HorBlur", "VertBlur", "Bloom"});
        if (withSky) n.insert(n.end(), {"StencilMask", "VolumetricLigth", "AddLightRays"});
        return n;
    };
    auto join = [](std::initializer_list<Names> parts) {
        Names all;
        for (const Names& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Names finish = {"ToneMap", "TrueMotionBlur"};
    const int levels = renderer.GetLuminanceStage().LevelCount();
    ASSERT_EQ(levels, 6);

    // No camera, no light: the scene pass with velocities, one tone map, motion blur.
    // The crate takes one instanced draw per subset in each model pass.
    const Names first = DrawnTechniques();
    const size_t subsets = static_cast<size_t>(std::count(first.begin(), first.end(), "Render_MB"));
    ASSERT_GE(subsets, 1u);
    auto model = [&](const char* technique) { return Names(subsets, technique); };
    EXPECT_EQ(first, join({model("Render_MB"), finish}));

    // A light but no camera: the shadow-map pass is chosen, no shadow map is drawn.
    Light sun(Light::kDirectional);
    sun.SetBaseDirection(Vector3(0, -1, 0));
    scene.directionalLight = &sun;
    EXPECT_EQ(DrawnTechniques(), join({model("Render_DrawShadowMB"), finish}));

    // A camera without a light, a light-ray source or a skybox: no sky, no rays.
    scene.directionalLight = nullptr;
    Camera camera;
    camera.SetPerspective(1.0f, 64, 32);
    scene.camera = &camera;
    EXPECT_EQ(DrawnTechniques(), join({model("Render_MB"), chain(levels, false), finish}));

    // Camera and light: the shadow map first.
    scene.directionalLight = &sun;
    EXPECT_EQ(DrawnTechniques(), join({model("Render_CreateShadow"), model("Render_DrawShadowMB"),
                                       chain(levels, false), finish}));

    // Any radial-blur strength other than 0 adds the radial blur after the motion blur.
    renderer.radialBlurStrength = 0.001f;
    EXPECT_EQ(DrawnTechniques(), join({model("Render_CreateShadow"),
                                       model("Render_DrawShadowMB"),
                                       chain(levels, false),
                                       finish,
                                       {"RadialBlur"}}));
    renderer.radialBlurStrength = 0.0f;

    // A light-ray source and a skybox: the sky into the scene and the occluder image,
    // then the three light-ray passes after the bloom.
    Skybox sky;
    sky.cubeMap = textures.Get("Assets\\Graphics\\Cube Maps\\level01_skybox_Ruv.dds", true);
    ASSERT_NE(sky.cubeMap, nullptr);
    LightRaySource source;
    source.cubeMap = sky.cubeMap;
    source.position = Vector3(0, 0, 100);
    scene.skybox = &sky;
    scene.lightRaySource = &source;
    const Names full =
        join({model("Render_CreateShadow"), model("Render_DrawShadowMB"), chain(levels, true), finish});
    EXPECT_EQ(DrawnTechniques(), full);

    // Half the size: the luminance chain is one level shorter, the rest the same.
    renderer.Resize(32, 16);
    EXPECT_EQ(renderer.GetLuminanceStage().LevelCount(), levels - 1);
    EXPECT_EQ(DrawnTechniques(), join({model("Render_CreateShadow"), model("Render_DrawShadowMB"),
                                       chain(levels - 1, true), finish}));
    EXPECT_NEAR(renderer.GetShadowMapStage().GetLightRadius().x, 2.0f / 300.0f, 1e-7f);
}

TEST_F(FrameRendererTest, NoSceneOrNoResizeOnlyClears)
{
    EXPECT_EQ(QuadDraws(), 0);
    Scene scene(&effects, &queue);
    renderer.SetScene(&scene);
    EXPECT_EQ(QuadDraws(), 0);
}

}  // namespace

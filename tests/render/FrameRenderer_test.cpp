// The frame renderer on the recording device: target sizes and formats, the number of
// full-screen passes each kind of frame runs, and the faults of empty frames.
#include <gtest/gtest.h>

#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/FrameRenderer.h"
#include "render/Light.h"
#include "render/RenderQueue.h"
#include "render/Scene.h"

namespace {

class FrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override { gpu::SetDevice(&device); }
    void TearDown() override { gpu::SetDevice(nullptr); }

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
    } cases[] = {{1280, 720, 10, 640, 360, 160, 90}, {800, 600, 10, 400, 300, 100, 75},
                 {1024, 1024, 11, 512, 512, 128, 128}, {1366, 768, 10, 683, 384, 170, 96}, {0, 0, 1, 0, 0, 0, 0}};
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

TEST_F(FrameRendererTest, PassCountsOfEachKindOfFrame)
{
    renderer.Resize(64, 32);
    ASSERT_TRUE(renderer.GetQuad().GetEffect().IsLoaded());
    Scene scene(&effects, &queue);
    renderer.SetScene(&scene);
    const int chain = renderer.GetLuminanceStage().LevelCount();

    // No camera: two tone-map chains' worth of work is skipped; one tone map, motion blur.
    const int noCamera = QuadDraws();
    EXPECT_EQ(noCamera, chain + 1 + 1);

    Camera camera;
    camera.SetPerspective(1.0f, 64, 32);
    scene.camera = &camera;
    // Without a light-ray source the sky and rays are skipped, the rest runs.
    const int withCamera = QuadDraws();
    // Occluder copy, luminance with adaptation and tone map, bloom (3 downsamples, 6 blurs,
    // composite), then the final tone map and motion blur.
    EXPECT_EQ(withCamera, 1 + (chain + 2) + 10 + (chain + 1) + 1);

    Light sun(Light::kDirectional);
    sun.SetBaseDirection(Vector3(0, -1, 0));
    scene.directionalLight = &sun;
    EXPECT_EQ(QuadDraws(), withCamera);
    EXPECT_NEAR(renderer.GetShadowMapStage().GetLightRadius().x, 2.0f / 300.0f, 1e-7f);

    renderer.radialBlurStrength = 0.001f;
    EXPECT_EQ(QuadDraws(), withCamera + 1);
    renderer.radialBlurStrength = 0.0f;

    // Half the size: each of the two luminance chains is one level shorter.
    renderer.Resize(32, 16);
    EXPECT_EQ(renderer.GetLuminanceStage().LevelCount(), chain - 1);
    EXPECT_EQ(QuadDraws(), withCamera - 2);
}

TEST_F(FrameRendererTest, NoSceneOrNoResizeOnlyClears)
{
    EXPECT_EQ(QuadDraws(), 0);
    Scene scene(&effects, &queue);
    renderer.SetScene(&scene);
    EXPECT_EQ(QuadDraws(), 0);
}

}  // namespace

// Particles and ribbon trails drawn for real (llvmpipe): both particle techniques and the
// trail effect compile, and what they draw lands where the camera sees it, read back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/ParticleManager.h"
#include "render/StreakTrail.h"
#include "render/StreakType.h"
#include "render/TextureManager.h"
#include "support/GlTestContext.h"

namespace {

constexpr int Size = 64;

struct Rgba {
    int r, g, b, a;
};

class ParticleLive : public ::testing::Test {
protected:
    ParticleLive()
    {
        device = context.Device();
        gpu::SetDevice(device);
        if (device == nullptr) return;
        gpu::TextureDesc desc;
        desc.format = gpu::Format::R8G8B8A8_UNORM;
        desc.width = desc.height = Size;
        desc.renderTarget = true;
        target = device->CreateTexture(desc);
        desc.format = gpu::Format::D32_FLOAT;
        depth = device->CreateTexture(desc);
        const gpu::TargetView colourView{target, 0, 0};
        device->SetRenderTargets(&colourView, 1, {depth, 0, 0});
        gpu::Viewport viewport;
        viewport.width = viewport.height = Size;
        device->SetViewport(viewport);
        const float black[4] = {0, 0, 0, 1};
        device->ClearColour(colourView, black);
        device->ClearDepthStencil({depth, 0, 0}, true, 1.0f, false, 0);
        camera.SetPerspective(3.1415927f / 2.0f, Size, Size);
    }
    ~ParticleLive() override { gpu::SetDevice(nullptr); }

    Rgba Pixel(int x, int y)
    {
        std::vector<uint8_t> texels;
        if (!device->ReadTexture(target, 0, 0, texels)) return {-1, -1, -1, -1};
        const uint8_t* p = &texels[static_cast<size_t>(y * Size + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    GlTestContext context{Size, Size};
    gpu::Device* device = nullptr;
    gpu::TextureHandle target, depth;
    Camera camera;  // at the origin looking down +Z
};

TEST_F(ParticleLive, PlainAndColouredParticlesDrawWhereTheyAre)
{
    ASSERT_NE(device, nullptr);
    EffectManager effects;
    TextureManager textures(device);
    ParticleManager manager(&textures, &effects);

    // A white spark left of centre and a fire-tinted one right of centre, 10 units ahead.
    ParticleEmitterDescription plain, coloured;
    plain.texture = coloured.texture = textures.Get("Assets\\Graphics\\Particles\\Glow.dds", true);
    coloured.colourTexture = textures.Get("Assets\\Graphics\\Particles\\FireRamp.dds", true);
    plain.maxParticles = coloured.maxParticles = 10;
    ParticleBatch* white = manager.GetBatch(&plain);
    ParticleBatch* fire = manager.GetBatch(&coloured);
    ASSERT_NE(white->effect, nullptr);
    ASSERT_TRUE(white->effect->IsLoaded());
    ParticleEmitterDescriptionPart part;
    Particle p;
    p.part = &part;
    p.life = 10.0f;
    p.size = Vector2(6, 6);
    p.alpha = 1.0f;
    p.position = Vector3(-5, 0, 10);
    white->AddParticle(p);
    p.position = Vector3(5, 0, 10);
    p.colourPosition = 0.6f;  // orange in the ramp
    fire->AddParticle(p);
    manager.Update(0.001f);  // uploads the vertices
    manager.Render(camera);

    const Rgba left = Pixel(Size / 4, Size / 2);
    const Rgba right = Pixel(3 * Size / 4, Size / 2);
    const Rgba middle = Pixel(Size / 2, Size / 2);
    const Rgba top = Pixel(Size / 2, 2);
    EXPECT_GT(left.r, 150);
    EXPECT_NEAR(left.r, left.b, 10);  // white
    EXPECT_GT(right.r, 100);
    EXPECT_LT(right.b, right.r / 2);  // orange
    EXPECT_LT(middle.r + top.r, 20);  // nothing between or above them
}

TEST_F(ParticleLive, TrailDrawsARibbonAlongItsPoints)
{
    ASSERT_NE(device, nullptr);
    EffectManager effects;
    StreakType type;
    type.Load("", &effects);
    ASSERT_NE(type.effect, nullptr);
    ASSERT_TRUE(type.effect->IsLoaded());
    type.startAlpha = 1.0f;
    type.colour = Vector3(0.2f, 1.0f, 0.2f);
    StreakTrail trail(&type);
    // Up towards the camera, so the ribbon's side runs vertically on screen.
    trail.orientation.m[5] = 0.0f;
    trail.orientation.m[6] = -1.0f;
    for (int i = 0; i <= 8; ++i) {
        trail.head = Vector3(-8.0f + 2.0f * i, 0, 10);
        trail.Update(0.06f);
    }
    trail.Render(camera);
    const Rgba centre = Pixel(Size / 2, Size / 2);
    EXPECT_GT(centre.g, 100);
    EXPECT_GT(centre.g, centre.r);
    EXPECT_LT(Pixel(Size / 2, 4).g, 10);  // well above the ribbon
}

}  // namespace

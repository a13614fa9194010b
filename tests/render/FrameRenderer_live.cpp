// The frame renderer on llvmpipe with the reference scene: the picture is written as a
// PNG and shows what it must (the sunlit side, the bloom round the shots, the sky behind
// the ships), and the shadow, bloom, eye adaptation and radial blur are checked in pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"
#include "support/GlTestContext.h"
#include "support/PngFile.h"
#include "support/ReferenceScene.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// A point's place on the screen in pixels, through the camera of the reference scene.
void ScreenPoint(const Camera& camera, const Vector3& p, int& x, int& y)
{
    Matrix44 view = camera.world;
    view.Inverse(false);
    const Matrix44 m = view * camera.projection;
    const float cx = p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0);
    const float cy = p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1);
    const float cw = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    x = static_cast<int>((cx / cw * 0.5f + 0.5f) * kWidth);
    y = static_cast<int>((0.5f - cy / cw * 0.5f) * kHeight);
}

class FrameRendererLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!context.Device()) GTEST_SKIP() << "no GL 4.5 context";
        gpu::SetDevice(context.Device());
        CreateTimers(&clock);
    }
    void TearDown() override
    {
        reference.reset();
        renderer.reset();
        DestroyTimers();
        gpu::SetDevice(nullptr);
    }

    void Build(bool withEffects = true)
    {
        renderer = std::make_unique<FrameRenderer>();
        renderer->Resize(kWidth, kHeight);
        reference = std::make_unique<ReferenceScene>();
        reference->Build(kWidth, kHeight, withEffects);
        renderer->SetScene(&reference->scene);
    }

    void Frames(int count, double dt = 1.0 / 30.0)
    {
        for (int i = 0; i < count; ++i) {
            clock.AdvanceSeconds(dt);
            GetTimerManager()->master->Update();
            time += static_cast<float>(dt);
            reference->Step(time);
            reference->scene.Update(static_cast<float>(dt));
            renderer->Render(gpu::TargetView{context.Device()->GetBackBuffer()},
                             gpu::TargetView{context.Device()->GetDepthBuffer()});
        }
    }

    std::vector<uint8_t> Pixels()
    {
        std::vector<uint8_t> out;
        context.Device()->ReadTexture(context.Device()->GetBackBuffer(), 0, 0, out);
        return out;
    }

    static double Brightness(const std::vector<uint8_t>& p, int x0, int y0, int x1, int y1)
    {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
                sum += 0.2126 * p[i] + 0.7152 * p[i + 1] + 0.0722 * p[i + 2];
                ++n;
            }
        return n ? sum / n : 0.0;
    }

    static std::string OutputDir()
    {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("starwake_frames_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    GlTestContext context{kWidth, kHeight};
    ManualClock clock;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<ReferenceScene> reference;
    float time = 0.0f;
};

TEST_F(FrameRendererLive, ReferenceSceneIsWrittenAsPngAndShowsItsLightBloomAndSky)
{
    Build();
    Frames(45);
    const std::vector<uint8_t> pixels = Pixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    const std::string path = OutputDir() + "/reference.png";
    ASSERT_TRUE(pngfile::Write(path, kWidth, kHeight, pixels));
    std::printf("reference frame: %s\n", path.c_str());
    EXPECT_GT(Brightness(pixels, 0, 0, kWidth, kHeight), 5.0);
    const Camera& camera = reference->camera;
    auto around = [&](const std::vector<uint8_t>& p, const Vector3& world, int r) {
        int x = 0, y = 0;
        ScreenPoint(camera, world, x, y);
        EXPECT_GE(x - r, 0);
        EXPECT_LE(x + r, kWidth);
        EXPECT_GE(y - r, 0);
        EXPECT_LE(y + r, kHeight);
        return Brightness(p, std::max(0, x - r), std::max(0, y - r), std::min(kWidth, x + r + 1),
                          std::min(kHeight, y + r + 1));
    };

    // The station's hub is a cylinder lit by the sun from +z, the asteroid's shadow across
    // its middle (model z near -4). On the rings of it that the camera sees, the band turned
    // towards the sun is brighter than the band turned away from it (which only the point
    // lights reach), and brighter outside the asteroid's shadow than inside it.
    {
        const Matrix44 world = reference->StationWorld();
        auto row = [&](int i) { return Vector3(world(i, 0), world(i, 1), world(i, 2)).GetNormalized(); };
        const Vector3 side = row(0), up = row(1);
        const Vector3 towardSun(0.0f, 0.0f, 1.0f);
        struct Band {
            double sum = 0;
            int n = 0;
            double Mean() const { return n ? sum / n : 0.0; }
        } sunward, away, sunwardInShadow;
        for (float z = -6.0f; z <= 10.0f; z += 2.0f) {
            if (z == 0.0f) continue;  // the shadow's edge
            const Vector3 centre = ReferenceScene::Transform(Vector3(0.0f, 0.0f, z), world);
            for (int i = 0; i < 72; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 72.0f;
                const Vector3 normal = side * std::cos(a) + up * std::sin(a);
                const Vector3 point = centre + normal * (ReferenceScene::kHubRadius * 0.97f);
                if (normal.Dot((reference->eye - point).GetNormalized()) < 0.2f)
                    continue;  // hidden or edge-on
                const float facing = normal.Dot(towardSun);
                const double b = around(pixels, point, 2);
                if (facing > 0.2f) {
                    Band& band = z < 0.0f ? sunwardInShadow : sunward;
                    band.sum += b;
                    ++band.n;
                } else if (facing < -0.2f && z > 0.0f) {
                    away.sum += b;
                    ++away.n;
                }
            }
        }
        ASSERT_GE(sunward.n, 10);
        ASSERT_GE(away.n, 10);
        ASSERT_GE(sunwardInShadow.n, 5);
        EXPECT_GT(sunward.Mean(), 1.4 * away.Mean());
        EXPECT_GT(sunward.Mean(), 1.3 * sunwardInShadow.Mean());
    }

    // Bloom: the frame again without the shots, at the same exposure (no time passes), is
    // darker in a ring around each shot, outside the shot's own pixels.
    auto ring = [&](const std::vector<uint8_t>& p, int sx, int sy, int inner, int outer) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, sy - outer); y < std::min(kHeight, sy + outer); ++y)
            for (int x = std::max(0, sx - outer); x < std::min(kWidth, sx + outer); ++x) {
                const int d2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
                if (d2 < inner * inner || d2 >= outer * outer) continue;
                sum += Brightness(p, x, y, x + 1, y + 1);
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    ASSERT_EQ(reference->shots.size(), static_cast<size_t>(ReferenceScene::kShots));
    std::vector<std::pair<int, int>> shotPixels;
    for (int i = 0; i < ReferenceScene::kShots; ++i) {
        int x = 0, y = 0;
        ScreenPoint(camera, reference->ShotPosition(i, time), x, y);
        shotPixels.emplace_back(x, y);
    }
    for (ModelInstance* shot : reference->shots) reference->scene.modelInstances.RemoveCyclic(shot);
    Frames(1, 0.0);
    const std::vector<uint8_t> withoutShots = Pixels();
    for (const auto& [x, y] : shotPixels) {
        EXPECT_GT(ring(pixels, x, y, 12, 30), ring(withoutShots, x, y, 12, 30) + 8.0)
            << "shot at " << x << ", " << y;
    }

    // The sky: with nothing but the sky left, the corners far from every object look as
    // they did, and they are not black; where the ships are, the picture showed them and
    // not the sky.
    for (const auto& instance : reference->instances)
        reference->scene.modelInstances.RemoveCyclic(instance.get());
    ASSERT_EQ(reference->scene.modelInstances.count, 0);
    Frames(1, 0.0);
    const std::vector<uint8_t> skyOnly = Pixels();
    auto difference = [&](int x0, int y0, int x1, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
                for (int c = 0; c < 3; ++c) sum += std::abs(int(pixels[i + c]) - int(skyOnly[i + c]));
                ++n;
            }
        return n ? sum / (3.0 * n) : 0.0;
    };
    // Two corners of the picture where nothing stands (top right, bottom left).
    const int corners[2][2] = {{kWidth - 40, 0}, {0, kHeight - 40}};
    for (const auto& corner : corners) {
        EXPECT_LT(difference(corner[0], corner[1], corner[0] + 40, corner[1] + 40), 2.0);
        EXPECT_GT(Brightness(skyOnly, corner[0], corner[1], corner[0] + 40, corner[1] + 40), 5.0);
    }
    for (const Vector3& ship :
         {reference->PlayerPosition(), reference->InterceptorPosition(), reference->BomberPosition()}) {
        int x = 0, y = 0;
        ScreenPoint(camera, ship, x, y);
        EXPECT_GT(difference(x - 3, y - 3, x + 4, y + 4), 15.0) << "ship at " << x << ", " << y;
    }
}

}  // namespace
namespace {

double Edges(const std::vector<uint8_t>& p, int width, int height)
{
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x + 1 < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            sum += std::abs(int(p[i + 1]) - int(p[i + 5]));
        }
    return sum;
}

TEST_F(FrameRendererLive, RadialBlurSmearsOnlyAboveZero)
{
    Build(false);
    Frames(2, 0.0);
    renderer->radialBlurStrength = 0.0f;
    Frames(1, 0.0);
    const std::vector<uint8_t> sharp = Pixels();
    Frames(1, 0.0);
    EXPECT_EQ(Pixels(), sharp);
    renderer->radialBlurStrength = 1.5f;
    Frames(1, 0.0);
    const std::vector<uint8_t> smeared = Pixels();
    EXPECT_LT(Edges(smeared, kWidth, kHeight), 0.8 * Edges(sharp, kWidth, kHeight));
}

TEST_F(FrameRendererLive, AdaptedExposureConverges)
{
    Build(false);
    auto adapted = [&] {
        std::vector<uint8_t> a;
        context.Device()->ReadTexture(renderer->GetLuminanceStage().CurrentAdapted()->shaderResourceView, 0,
                                      0, a);
        float value = 0;
        if (a.size() >= 4) std::memcpy(&value, a.data(), 4);
        return value;
    };
    Frames(1);
    const float first = adapted();
    Frames(1);
    const float firstStep = adapted() - first;
    Frames(90);
    const float late = adapted();
    Frames(1);
    const float lateStep = std::abs(adapted() - late);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(lateStep, 0.05f * firstStep);
    EXPECT_TRUE(std::isfinite(late));
}

}  // namespace

namespace {

// Clears the shadow map once the shadow pass has drawn it, so the scene pass sees every
// point lit: the same frame with the light's shadow off.
void ShadowOff(FrameRenderer::Step step, bool begin, void* context)
{
    if (step != FrameRenderer::Step::Scene || !begin) return;
    auto* renderer = static_cast<FrameRenderer*>(context);
    gpu::GetDevice()->ClearDepthStencil(renderer->GetShadowMapStage().GetDepthView(), true, 1.0f, true, 0);
}

TEST_F(FrameRendererLive, ShadowDarkensTheReceiversBehindOccluders)
{
    Build(false);
    Frames(3, 0.0);  // no adaptation: both frames at the same exposure
    const std::vector<uint8_t> shadowed = Pixels();
    renderer->SetStepHook(ShadowOff, renderer.get());
    Frames(1, 0.0);
    const std::vector<uint8_t> lit = Pixels();
    renderer->SetStepHook(nullptr, nullptr);
    int darker = 0, brighter = 0;
    for (size_t i = 0; i < lit.size(); i += 4) {
        const int a = shadowed[i] + shadowed[i + 1] + shadowed[i + 2], b = lit[i] + lit[i + 1] + lit[i + 2];
        if (a + 30 < b) ++darker;
        if (b + 30 < a) ++brighter;
    }
    // A visible shadow: a few per cent of the frame, and shadows never brighten anything.
    EXPECT_GT(darker, kWidth * kHeight / 100);
    EXPECT_LT(brighter, kWidth * kHeight / 1000);
}

TEST_F(FrameRendererLive, BloomBrightensAroundTheGlowingShotAndNotFarFromIt)
{
    Build(false);
    ASSERT_FALSE(reference->shots.empty());
    int sx = 0, sy = 0;
    ScreenPoint(reference->camera, reference->ShotPosition(0, 0.0f), sx, sy);
    ASSERT_GT(sx, 40);
    ASSERT_LT(sx, kWidth - 40);
    Frames(3, 0.0);
    const std::vector<uint8_t> with = Pixels();
    for (ModelInstance* shot : reference->shots) reference->scene.modelInstances.RemoveCyclic(shot);
    Frames(2, 0.0);
    const std::vector<uint8_t> without = Pixels();
    // A ring 12 to 30 pixels from the shot (outside its own pixels) and the far corner.
    auto ring = [&](const std::vector<uint8_t>& p, int inner, int outer) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, sy - outer); y < std::min(kHeight, sy + outer); ++y)
            for (int x = std::max(0, sx - outer); x < std::min(kWidth, sx + outer); ++x) {
                const int d2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
                if (d2 < inner * inner || d2 >= outer * outer) continue;
                sum += Brightness(p, x, y, x + 1, y + 1);
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    EXPECT_GT(ring(with, 12, 30), ring(without, 12, 30) + 4.0);
    const int fx = sx < kWidth / 2 ? kWidth - 40 : 0, fy = sy < kHeight / 2 ? kHeight - 40 : 0;
    EXPECT_NEAR(Brightness(with, fx, fy, fx + 40, fy + 40), Brightness(without, fx, fy, fx + 40, fy + 40),
                1.0);
}

}  // namespace
namespace {

float HalfToFloat(uint16_t h)
{
    const int e = (h >> 10) & 31, m = h & 1023;
    const float v = e == 0    ? std::ldexp(float(m), -24)
                    : e == 31 ? INFINITY
                              : std::ldexp(float(m | 1024), e - 25);
    return (h & 0x8000) ? -v : v;
}

// Nothing in the reference scene moves but the trails and the explosion, and those are
// drawn over the velocity target without moving what lies behind them: every pixel's
// velocity stays zero, so the motion blur leaves the still frame sharp.
TEST_F(FrameRendererLive, StillSceneUnderEffectsHasNoVelocity)
{
    Build();
    Frames(6);
    std::vector<uint8_t> raw;
    context.Device()->ReadTexture(renderer->GetMotionBlurStage().GetVelocityTarget()->shaderResourceView, 0,
                                  0, raw);
    ASSERT_EQ(raw.size(), static_cast<size_t>(kWidth * kHeight * 8));
    int moving = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        uint16_t h[4];
        std::memcpy(h, raw.data() + static_cast<size_t>(i) * 8, sizeof h);
        if (!(std::abs(HalfToFloat(h[0])) < 1.0e-3f && std::abs(HalfToFloat(h[1])) < 1.0e-3f)) ++moving;
    }
    EXPECT_EQ(moving, 0);
}

}  // namespace

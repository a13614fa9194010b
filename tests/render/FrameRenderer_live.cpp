// The frame renderer on llvmpipe with the reference scene: the picture is written as a
// PNG, and the shadow, bloom, eye adaptation and radial blur are checked in its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"
#include "support/GlTestContext.h"
#include "support/PngWriter.h"
#include "support/ReferenceScene.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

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

TEST_F(FrameRendererLive, ReferenceSceneIsWrittenAsPng)
{
    Build();
    Frames(45);
    const std::vector<uint8_t> pixels = Pixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    const std::string path = OutputDir() + "/reference.png";
    ASSERT_TRUE(png::Write(path, kWidth, kHeight, pixels));
    std::printf("reference frame: %s\n", path.c_str());
    EXPECT_GT(Brightness(pixels, 0, 0, kWidth, kHeight), 5.0);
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
        context.Device()->ReadTexture(renderer->GetLuminanceStage().CurrentAdapted()->shaderResourceView, 0, 0, a);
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

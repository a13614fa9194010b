// The intro before level 1 on llvmpipe: the game's own cutscene data loaded and played to
// the moment of the blast, its overlay drawn into the back buffer, read back and written
// as a PNG; the picture sits inside the letterbox, the bars are black and the blast is bright.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "level/Cutscene.h"
#include "level/CutsceneLibrary.h"
#include "render/EffectManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "support/GlTestContext.h"
#include "support/PngFile.h"

namespace {

constexpr int kW = 960, kH = 768;

double Brightness(const std::vector<uint8_t>& p, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* q = &p[(static_cast<size_t>(y) * kW + x) * 4];
            sum += (q[0] + q[1] + q[2]) / 3.0;
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

}  // namespace

TEST(CutsceneLive, TheIntroOfLevelOneIsDrawnInsideItsLetterbox)
{
    GlTestContext context(kW, kH);
    gpu::GlDevice* device = context.Device();
    ASSERT_NE(device, nullptr);
    gpu::SetDevice(device);
    clientSize.width = kW;
    clientSize.height = kH;
    auto effects = std::make_unique<EffectManager>();
    auto textures = std::make_unique<TextureManager>(device);
    SpriteBatch batch;
    TextList texts;
    Overlay() = {};
    Overlay().effects = effects.get();
    Overlay().textures = textures.get();
    Overlay().sprites = &batch;
    Overlay().texts = &texts;

    std::vector<uint8_t> pixels;
    {
        CutsceneLibrary library;
        library.Load();
        Cutscene* intro = library.FindCutscene(1);
        ASSERT_NE(intro, nullptr);
        intro->Reset();
        for (int i = 0; i < 470; ++i) intro->Update(1.0f / 60.0f);  // just after the blast

        const gpu::TargetView view{device->GetBackBuffer(), 0, 0};
        device->SetRenderTargets(&view, 1, {});
        device->SetViewport({0, 0, float(kW), float(kH), 0, 1});
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
        device->ClearColour(view, grey);
        intro->RenderOverlay();
        batch.Clear();
        ASSERT_TRUE(device->ReadTexture(device->GetBackBuffer(), 0, 0, pixels));
    }
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("starwake_frames_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "cutscene_level1.png").string();
    ASSERT_TRUE(pngfile::Write(path, kW, kH, pixels));
    std::printf("cutscene frame: %s\n", path.c_str());

    // 960 x 768 for a 16:9 design: a 960 x 540 picture with bars of 114 rows above and below.
    EXPECT_LT(Brightness(pixels, 0, 0, kW, 110), 2.0);  // the cover bar, not the grey clear
    EXPECT_LT(Brightness(pixels, 0, kH - 110, kW, kH), 2.0);
    EXPECT_GT(Brightness(pixels, 0, 120, kW, kH - 120), 15.0);  // the picture
    // The blast over the cruiser's stopping point (1300, 390 of 1920 x 1080).
    const int bx = 1300 * kW / 1920, by = 114 + 390 * 540 / 1080;
    EXPECT_GT(Brightness(pixels, bx - 10, by - 10, bx + 10, by + 10), 180.0);

    Overlay() = {};
    textures.reset();
    effects.reset();
    gpu::SetDevice(nullptr);
}

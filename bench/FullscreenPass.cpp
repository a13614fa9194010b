// What one full-screen pass costs the driver at 1280 x 720 by itself, each pass waited for:
// the process CPU time (every thread of the rasteriser) and the wall time. The passes are
// the cheapest of the frame's post chain (a copy, a tone map, an added image) and a clear,
// into the formats the frame's targets have. On a software rasteriser this is the floor
// under every pass of the play frame: what the frame's sequence of passes costs at least.
//
//   bench_FullscreenPass                 run from the folder that holds Assets/ (build/bin)
//   LP_NUM_THREADS=1 bench_FullscreenPass   the same on one rasteriser thread
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "bench/Clock.h"
#include "render/FullscreenQuad.h"
#include "render/RenderTarget.h"
#include "support/GlTestContext.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUp = 5;
constexpr int kPasses = 100;

// Runs `pass` kWarmUp + kPasses times, each followed by a timestamp read back (which waits
// for the pass), and prints the CPU and wall milliseconds per pass.
void Measure(const char* name, const std::function<void()>& pass)
{
    gpu::Device* device = gpu::GetDevice();
    const gpu::QueryHandle done = device->CreateTimestampQuery();
    auto finish = [&] {
        uint64_t ns = 0;
        device->WriteTimestamp(done);
        device->GetTimestamp(done, ns);
    };
    for (int i = 0; i < kWarmUp; ++i) pass();
    finish();
    const double cpu = NowMs(CLOCK_PROCESS_CPUTIME_ID), wall = NowMs(CLOCK_MONOTONIC);
    for (int i = 0; i < kPasses; ++i) {
        pass();
        finish();
    }
    std::printf("  %-44s cpu %7.2f ms   wall %6.2f ms\n", name,
                (NowMs(CLOCK_PROCESS_CPUTIME_ID) - cpu) / kPasses, (NowMs(CLOCK_MONOTONIC) - wall) / kPasses);
    std::fflush(stdout);
    device->DestroyQuery(done);
}

}  // namespace

int main()
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlTestContext context(kWidth, kHeight);
    gpu::Device* device = context.Device();
    if (!device) {
        std::fprintf(stderr, "no GL 4.5 context\n");
        return 1;
    }
    gpu::SetDevice(device);
    {
        FullscreenQuad quad;
        quad.Init(kWidth, kHeight);
        RenderTarget hdr(device, kWidth, kHeight, gpu::Format::R16G16B16A16_FLOAT, false);
        RenderTarget hdrOut(device, kWidth, kHeight, gpu::Format::R16G16B16A16_FLOAT, false);
        RenderTarget srgb(device, kWidth, kHeight, gpu::Format::R8G8B8A8_UNORM_SRGB, false);
        const float grey[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        device->ClearColour(hdr.renderTargetView, grey);
        device->ClearColour(srgb.renderTargetView, grey);
        std::printf("== one pass at %d x %d, waited for, mean of %d\n", kWidth, kHeight, kPasses);
        Measure("clear half-float", [&] { device->ClearColour(hdrOut.renderTargetView, grey); });
        Measure("clear sRGB", [&] { device->ClearColour(srgb.renderTargetView, grey); });
        Measure("copy half-float into sRGB (\"Render\")", [&] { quad.RunPass(srgb, hdr, "Render"); });
        Measure("copy half-float into half-float", [&] { quad.RunPass(hdrOut, hdr, "Render"); });
        Measure("tone map half-float into sRGB", [&] { quad.RunPass(srgb, hdr, "ToneMap"); });
        Measure("sRGB added onto half-float (\"AddLightRays\")",
                [&] { quad.RunPass(hdrOut, srgb, "AddLightRays"); });
    }
    gpu::SetDevice(nullptr);
    return 0;
}

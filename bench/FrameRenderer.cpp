// Frame time of the reference scene at 1280 x 720 on the GPU: the whole frame (wall time
// to a finished frame) and the GPU time of each step of the frame renderer, measured with
// GPU timestamps written around the steps, printed as a table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/GpuStepTimes.h"
#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ReferenceScene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Waits for the GPU: a read-back of one texel of the frame's last target.
void Finish(FrameRenderer& renderer)
{
    std::vector<uint8_t> texel;
    gpu::GetDevice()->ReadTexture(renderer.GetLuminanceStage().CurrentAdapted()->shaderResourceView, 0, 0,
                                  texel);
}

void BM_ReferenceFrame(benchmark::State& state)
{
    GlTestContext context(kWidth, kHeight);
    if (!context.Device()) {
        state.SkipWithError("no GL 4.5 context");
        return;
    }
    gpu::SetDevice(context.Device());
    ManualClock clock;
    CreateTimers(&clock);
    {
        FrameRenderer renderer;
        renderer.Resize(kWidth, kHeight);
        ReferenceScene reference;
        reference.Build(kWidth, kHeight, true);
        renderer.SetScene(&reference.scene);
        GpuStepTimes times;
        const bool perStep = state.range(0) != 0;
        if (perStep) renderer.SetStepHook(GpuStepTimes::OnStep, &times);
        float t = 0.0f;
        // A few frames first: shader variants, buffers and the adaptation settle.
        for (int i = 0; i < 3; ++i) {
            clock.AdvanceSeconds(1.0 / 30.0);
            GetTimerManager()->master->Update();
            t += 1.0f / 30.0f;
            reference.Step(t);
            reference.scene.Update(1.0f / 30.0f);
            renderer.Render(gpu::TargetView{context.Device()->GetBackBuffer()},
                            gpu::TargetView{context.Device()->GetDepthBuffer()});
            Finish(renderer);
            times.EndFrame();
        }
        times.Reset();
        for (auto _ : state) {
            clock.AdvanceSeconds(1.0 / 30.0);
            GetTimerManager()->master->Update();
            t += 1.0f / 30.0f;
            reference.Step(t);
            reference.scene.Update(1.0f / 30.0f);
            renderer.Render(gpu::TargetView{context.Device()->GetBackBuffer()},
                            gpu::TargetView{context.Device()->GetDepthBuffer()});
            Finish(renderer);
            times.EndFrame();
        }
        if (perStep) {
            std::printf("\n");
            times.Print("step (1280 x 720, GPU time)");
        }
    }
    DestroyTimers();
    gpu::SetDevice(nullptr);
}
BENCHMARK(BM_ReferenceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// Frame time of the reference scene at 1280 x 720 on the GPU, whole and per step of the
// frame renderer, printed as a table. Each step ends with a read-back of one texel, which
// waits for the GPU, so the step times are wall times of finished GPU work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ReferenceScene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct StepTimes {
    FrameRenderer* renderer = nullptr;
    std::chrono::steady_clock::time_point start;
    std::map<int, double> total;  // milliseconds by step
};

void Sync(FrameRenderer& renderer)
{
    std::vector<uint8_t> texel;
    gpu::GetDevice()->ReadTexture(renderer.GetLuminanceStage().CurrentAdapted()->shaderResourceView, 0, 0, texel);
}

void OnStep(FrameRenderer::Step step, bool begin, void* context)
{
    StepTimes& t = *static_cast<StepTimes*>(context);
    Sync(*t.renderer);
    const auto now = std::chrono::steady_clock::now();
    if (begin)
        t.start = now;
    else
        t.total[static_cast<int>(step)] += std::chrono::duration<double, std::milli>(now - t.start).count();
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
        StepTimes times;
        times.renderer = &renderer;
        const bool perStep = state.range(0) != 0;
        if (perStep) renderer.SetStepHook(OnStep, &times);
        float t = 0.0f;
        int frames = 0;
        for (auto _ : state) {
            clock.AdvanceSeconds(1.0 / 30.0);
            GetTimerManager()->master->Update();
            t += 1.0f / 30.0f;
            reference.Step(t);
            reference.scene.Update(1.0f / 30.0f);
            renderer.Render(gpu::TargetView{context.Device()->GetBackBuffer()},
                            gpu::TargetView{context.Device()->GetDepthBuffer()});
            Sync(renderer);
            ++frames;
        }
        if (perStep && frames > 0) {
            const char* names[] = {"shadow pass", "scene pass", "sky, light rays, adaptation, bloom", "effects",
                                   "tone map and motion blur", "overlay"};
            double post = 0.0, all = 0.0;
            std::printf("\n%-36s %10s\n", "step (1280 x 720)", "ms/frame");
            for (auto& [step, ms] : times.total) {
                std::printf("%-36s %10.2f\n", names[step], ms / frames);
                if (step >= 2) post += ms / frames;
                all += ms / frames;
            }
            std::printf("%-36s %10.2f\n%-36s %10.2f\n", "post chain after the scene pass", post, "sum of steps", all);
        }
    }
    DestroyTimers();
    gpu::SetDevice(nullptr);
}
BENCHMARK(BM_ReferenceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

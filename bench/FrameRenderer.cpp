// Frame time of the reference scene at 1280 x 720 on the GPU: the whole frame (wall time
// to a finished frame) and the GPU time of each step of the frame renderer, measured with
// GPU timestamps written around the steps, printed as a table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ReferenceScene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Timestamps of one frame's step boundaries, read back once the frame is done.
struct StepTimes {
    struct Mark {
        int step;
        bool begin;
        gpu::QueryHandle query;
    };
    std::vector<gpu::QueryHandle> pool;
    std::vector<Mark> marks;                       // this frame's, in order
    double total[FrameRenderer::kStepCount] = {};  // GPU milliseconds by step
    bool clock = true;                             // the device gave every timestamp asked for

    void Write(int step, bool begin)
    {
        gpu::Device* device = gpu::GetDevice();
        if (marks.size() == pool.size()) pool.push_back(device->CreateTimestampQuery());
        const gpu::QueryHandle q = pool[marks.size()];
        device->WriteTimestamp(q);
        marks.push_back({step, begin, q});
    }

    void EndFrame()
    {
        gpu::Device* device = gpu::GetDevice();
        uint64_t started[FrameRenderer::kStepCount] = {};
        for (const Mark& m : marks) {
            uint64_t ns = 0;
            if (!device->GetTimestamp(m.query, ns)) {
                clock = false;
                continue;
            }
            if (m.begin)
                started[m.step] = ns;
            else
                total[m.step] += static_cast<double>(ns - started[m.step]) / 1.0e6;
        }
        marks.clear();
    }

    ~StepTimes()
    {
        for (gpu::QueryHandle q : pool) gpu::GetDevice()->DestroyQuery(q);
    }
};

void OnStep(FrameRenderer::Step step, bool begin, void* context)
{
    static_cast<StepTimes*>(context)->Write(static_cast<int>(step), begin);
}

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
        StepTimes times;
        const bool perStep = state.range(0) != 0;
        if (perStep) renderer.SetStepHook(OnStep, &times);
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
        for (double& ms : times.total) ms = 0.0;
        int frames = 0;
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
            ++frames;
        }
        if (perStep && frames > 0) {
            const char* names[FrameRenderer::kStepCount] = {"shadow pass",
                                                            "scene pass",
                                                            "sky and occluder image",
                                                            "effects (twice)",
                                                            "luminance and adaptation",
                                                            "bloom",
                                                            "light rays",
                                                            "final tone map",
                                                            "motion blur",
                                                            "overlay"};
            if (!times.clock) std::printf("\nthe device kept no GPU clock: no step times\n");
            double post = 0.0, all = 0.0;
            std::printf("\n%-36s %10s\n", "step (1280 x 720, GPU time)", "ms/frame");
            for (int step = 0; step < FrameRenderer::kStepCount; ++step) {
                const double ms = times.total[step] / frames;
                std::printf("%-36s %10.2f\n", names[step], ms);
                if (step >= static_cast<int>(FrameRenderer::Step::SkyAndOccluders)) post += ms;
                all += ms;
            }
            std::printf("%-36s %10.2f\n%-36s %10.2f\n", "post chain after the scene pass", post,
                        "sum of steps", all);
        }
    }
    DestroyTimers();
    gpu::SetDevice(nullptr);
}
BENCHMARK(BM_ReferenceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

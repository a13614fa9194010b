// GPU timestamps written around the frame renderer's steps through its step hook, read back
// when a frame is done and summed by step; printed as a table of milliseconds per frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/gpu/Device.h"
#include "render/FrameRenderer.h"

struct GpuStepTimes {
    struct Mark {
        int step;
        bool begin;
        gpu::QueryHandle query;
    };
    std::vector<gpu::QueryHandle> pool;
    std::vector<Mark> marks;                       // this frame's, in order
    double total[FrameRenderer::kStepCount] = {};  // GPU milliseconds by step
    bool clock = true;                             // the device gave every timestamp asked for
    int frames = 0;

    ~GpuStepTimes() { Release(); }

    // The frame renderer's step hook: FrameRenderer::SetStepHook(GpuStepTimes::OnStep, &times).
    static void OnStep(FrameRenderer::Step step, bool begin, void* context)
    {
        auto* self = static_cast<GpuStepTimes*>(context);
        gpu::Device* device = gpu::GetDevice();
        if (self->marks.size() == self->pool.size()) self->pool.push_back(device->CreateTimestampQuery());
        const gpu::QueryHandle q = self->pool[self->marks.size()];
        device->WriteTimestamp(q);
        self->marks.push_back({static_cast<int>(step), begin, q});
    }

    // After the frame is finished on the GPU: adds its step times.
    void EndFrame()
    {
        uint64_t started[FrameRenderer::kStepCount] = {};
        for (const Mark& m : marks) {
            uint64_t ns = 0;
            if (!gpu::GetDevice()->GetTimestamp(m.query, ns)) {
                clock = false;
                continue;
            }
            if (m.begin)
                started[m.step] = ns;
            else
                total[m.step] += static_cast<double>(ns - started[m.step]) / 1.0e6;
        }
        marks.clear();
        ++frames;
    }

    // Forgets the frames summed so far (after a warm-up).
    void Reset()
    {
        for (double& ms : total) ms = 0.0;
        frames = 0;
    }

    void Print(const char* heading) const
    {
        static const char* names[FrameRenderer::kStepCount] = {"shadow pass",
                                                               "scene pass",
                                                               "sky and occluder image",
                                                               "effects (twice)",
                                                               "luminance and adaptation",
                                                               "bloom",
                                                               "light rays",
                                                               "final tone map",
                                                               "motion blur",
                                                               "overlay"};
        if (!clock || frames == 0) {
            std::printf("the device kept no GPU clock: no step times\n");
            return;
        }
        double post = 0.0, all = 0.0;
        std::printf("  %-36s %10s\n", heading, "ms/frame");
        for (int step = 0; step < FrameRenderer::kStepCount; ++step) {
            const double ms = total[step] / frames;
            std::printf("  %-36s %10.2f\n", names[step], ms);
            if (step >= static_cast<int>(FrameRenderer::Step::SkyAndOccluders)) post += ms;
            all += ms;
        }
        std::printf("  %-36s %10.2f\n  %-36s %10.2f\n", "post chain after the scene pass", post,
                    "sum of steps", all);
    }

    // Gives the queries back while the device is still there.
    void Release()
    {
        for (gpu::QueryHandle q : pool) gpu::GetDevice()->DestroyQuery(q);
        pool.clear();
    }
};

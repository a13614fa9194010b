// The play frame on llvmpipe at 1280 x 720, unpaced: the level 2 fight from a fixed seed
// with a scripted pilot, level 1 flown the same way, and the reference scene. For each: the
// wall time of a whole frame (update, draw, present, waited for) as median and 95th
// percentile, the CPU time per frame of the whole process (every thread, llvmpipe's
// included) and of the main thread, and the GPU time of each frame renderer step.
//
//   bench_PlayFrame                      every scene, each in a process of its own
//   bench_PlayFrame SCENE [FRAMES]       one scene: level2, level1 or reference
//   bench_PlayFrame SCENE --picture PNG  writes the scene's fixed-seed frame and stops
//   bench_PlayFrame level2 --pairs TXT   writes the fight's recorded collision pairs and stops
//
// Run from the folder that holds Assets/ (build/bin). The machine's other load counts in
// every figure: compare builds A/B in the same minute.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Clock.h"
#include "bench/GpuStepTimes.h"
#include "platform/ManualClock.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"
#include "support/GlTestContext.h"
#include "support/PlayFrames.h"
#include "support/PlaySession.h"
#include "support/PngFile.h"

namespace {

constexpr int kWarmUp = 20;
constexpr int kStepFrames = 30;

struct Sample {
    double wall, process, thread;
};

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void Report(const char* scene, const std::vector<Sample>& samples, const GpuStepTimes& steps)
{
    std::vector<double> wall, process, thread;
    double processSum = 0.0, threadSum = 0.0;
    for (const Sample& s : samples) {
        wall.push_back(s.wall);
        process.push_back(s.process);
        thread.push_back(s.thread);
        processSum += s.process;
        threadSum += s.thread;
    }
    const double n = static_cast<double>(samples.size());
    std::printf("== %s: %zu frames, 1280 x 720, unpaced\n", scene, samples.size());
    std::printf("  wall ms/frame          median %7.2f   p95 %7.2f\n", Percentile(wall, 0.5),
                Percentile(wall, 0.95));
    std::printf("  process CPU ms/frame   mean   %7.2f   median %7.2f\n", processSum / n,
                Percentile(process, 0.5));
    std::printf("  main thread CPU ms/fr  mean   %7.2f   median %7.2f\n", threadSum / n,
                Percentile(thread, 0.5));
    steps.Print("step (GPU time)");
    std::fflush(stdout);
}

template <typename FrameFn>
std::vector<Sample> Measure(int frames, FrameFn frame)
{
    std::vector<Sample> samples;
    samples.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double w0 = NowMs(CLOCK_MONOTONIC), p0 = NowMs(CLOCK_PROCESS_CPUTIME_ID),
                     t0 = NowMs(CLOCK_THREAD_CPUTIME_ID);
        if (!frame()) break;
        samples.push_back({NowMs(CLOCK_MONOTONIC) - w0, NowMs(CLOCK_PROCESS_CPUTIME_ID) - p0,
                           NowMs(CLOCK_THREAD_CPUTIME_ID) - t0});
    }
    return samples;
}

int RunPlay(PlaySession::SceneKind kind, const char* name, int frames, const char* picture, const char* pairs)
{
    PlaySession session;
    std::string why;
    if (!session.Start(why) || !session.Enter(kind, why)) {
        std::fprintf(stderr, "%s: %s\n", name, why.c_str());
        return 1;
    }
    if (pairs) {
        PlayFrames::PairRecorder recorder;
        recorder.Watch(session.CurrentLevel()->collisionTree);
        for (int i = 0; i < PlayFrames::kPairFrames; ++i, recorder.NextFrame())
            if (!session.PilotFrame()) return 1;
        recorder.Stop(session.CurrentLevel()->collisionTree);
        FILE* f = std::fopen(pairs, "w");
        if (!f) return 1;
        for (const std::string& line : recorder.lines) std::fprintf(f, "%s\n", line.c_str());
        return std::fclose(f) == 0 ? 0 : 1;
    }
    if (picture) {
        for (int i = 0; i <= PlayFrames::PictureFrame(kind); ++i)
            if (!session.PilotFrame()) return 1;
        return pngfile::Write(picture, PlaySession::kWidth, PlaySession::kHeight, session.ReadFrame()) ? 0
                                                                                                       : 1;
    }
    for (int i = 0; i < kWarmUp; ++i) session.PilotFrame();
    const std::vector<Sample> samples = Measure(frames, [&] { return session.PilotFrame(); });
    GpuStepTimes steps;
    FrameRenderer* renderer = session.engine->GetFrameRenderer();
    renderer->SetStepHook(GpuStepTimes::OnStep, &steps);
    for (int i = 0; i < kStepFrames; ++i) {
        session.PilotFrame();
        steps.EndFrame();
    }
    renderer->SetStepHook(nullptr, nullptr);
    steps.Release();
    if (Level* level = session.CurrentLevel())
        std::printf("(%s at the end: %d active entities, %d trails)\n", name, level->activeEntities.count,
                    level->scene.streakTrails.count);
    Report(name, samples, steps);
    return 0;
}

int RunReference(int frames, const char* picture)
{
    GlTestContext context(PlaySession::kWidth, PlaySession::kHeight);
    if (!context.Device()) {
        std::fprintf(stderr, "reference: no GL 4.5 context\n");
        return 1;
    }
    gpu::SetDevice(context.Device());
    ManualClock clock;
    CreateTimers(&clock);
    int status = 0;
    {
        PlayFrames::ReferenceFrames run(clock, *context.Device());
        FrameRenderer& renderer = run.Renderer();
        if (picture) {
            status =
                pngfile::Write(picture, PlaySession::kWidth, PlaySession::kHeight, run.Picture()) ? 0 : 1;
        } else {
            for (int i = 0; i < kWarmUp; ++i) run.Frame();
            const std::vector<Sample> samples = Measure(frames, [&] { return run.Frame(); });
            GpuStepTimes steps;
            renderer.SetStepHook(GpuStepTimes::OnStep, &steps);
            for (int i = 0; i < kStepFrames; ++i) {
                run.Frame();
                steps.EndFrame();
            }
            renderer.SetStepHook(nullptr, nullptr);
            steps.Release();
            Report("reference", samples, steps);
        }
    }
    DestroyTimers();
    gpu::SetDevice(nullptr);
    return status;
}

int RunOne(const std::string& scene, int frames, const char* picture, const char* pairs)
{
    if (scene == "level2") return RunPlay(PlaySession::kLevel2Fight, "level2", frames, picture, pairs);
    if (scene == "level1") return RunPlay(PlaySession::kLevel1, "level1", frames, picture, pairs);
    if (scene == "reference") return RunReference(frames, picture);
    std::fprintf(stderr, "unknown scene %s (level2, level1, reference)\n", scene.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("STARWAKE_MESSAGEBOX", "stderr", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    if (argc >= 2) {
        int frames = 300;
        const char* picture = nullptr;
        const char* pairs = nullptr;
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "--picture") == 0 && i + 1 < argc)
                picture = argv[++i];
            else if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc)
                pairs = argv[++i];
            else
                frames = std::max(1, std::atoi(argv[i]));
        }
        return RunOne(argv[1], frames, picture, pairs);
    }
    // One process a scene: the engine is made once a process.
    int failed = 0;
    for (const char* scene : {"level2", "level1", "reference"}) {
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", argv[0], scene, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}

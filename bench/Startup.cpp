// Start-up: from the entry point's first step to the first frame of the main menu (the
// splash logos take 1.5 s of that by design), and the resident memory at that frame.
// Runs headless: SDL's offscreen driver on llvmpipe, OpenAL's null driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shell/DebugLog.h"
#include "shell/TimerManager.h"
#include "support/LiveGame.h"

namespace {

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_StartToMainMenuFrame(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DebugLog::Create(DebugLog::DefaultPath, DebugLog::DefaultFilter);
        CreateTimers();
        LiveGame game;
        std::string why;
        if (!game.Start(why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        game.app->Init();
        game.app->Update();
        game.engine->RenderFrame();
        game.engine->Present();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["resident_MB"] = ResidentMegabytes();
        game.Stop();
        DestroyTimers();
    }
}

}  // namespace

// One start per process: the engine and the message hub are made once per run.
BENCHMARK(BM_StartToMainMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

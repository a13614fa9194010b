// Resident memory over a long session of level changes: the real game over the real engine
// (SDL's offscreen driver on llvmpipe, OpenAL's null driver) goes round the shipped levels
// as the end of each level's last mission does, rebuilds the last one as a retry does, and
// plays each for a stretch of frames, the ship thrusting and firing (so that the projectile
// pool's shots and their trails come and go). Reported: the resident size after the first round (every
// cache filled), at the end, and the growth per level build in between, both of the
// resident size and of the heap in use (what the game and the drivers hold, without the
// allocator's free pages); flat memory is a growth near zero. Each round's figures go to
// stderr.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "flow/GameState.h"
#include "level/Level.h"
#include "level/SaveHandler.h"
#include "platform/ScriptedInputDevice.h"
#include "shell/App.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/TimerManager.h"
#include "support/LiveGame.h"

namespace {

constexpr int kKeyW = 17;

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Bytes the heap has handed out and not had back, small blocks and mapped ones.
double HeapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void Frame(App& app, Engine& engine)
{
    app.Update();
    engine.RenderFrame();
    engine.Present();
}

// The level as a finished mission reaches it; a cutscene in front of it is left at once.
// The ship flies and fires through the frames of play.
bool GoToLevel(App& app, Engine& engine, ScriptedInputDevice& hands, int number, int framesOfPlay)
{
    GameState* play = app.game.gameState;
    MessageHub::Get()->Send(Message(MSG_GO_TO_LEVEL, number));
    for (int i = 0; i < 4 && app.game.Top() != play; ++i) {
        MessageHub::Get()->Send(Message(MSG_POP_STATE));
        Frame(app, engine);
    }
    if (app.game.Top() != play || !play->level || play->level->levelNumber != number) return false;
    hands.SetKey(kKeyW, true);
    hands.SetButton(0, true);
    for (int i = 0; i < framesOfPlay; ++i) {
        hands.Move(3, 1);
        Frame(app, engine);
    }
    hands.SetKey(kKeyW, false);
    hands.SetButton(0, false);
    return true;
}

void BM_LevelBuildsResidentMemory(benchmark::State& state)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const int rounds = static_cast<int>(state.range(0));
    const int framesOfPlay = static_cast<int>(state.range(1));
    for (auto _ : state) {
        CreateTimers();
        LiveGame game;
        std::string why;
        if (!game.Start(why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        Engine& engine = *game.engine;
        ScriptedInputDevice& hands = game.keys;
        App* app = game.app.get();
        app->Init();
        int last = 0;
        while (app->game.GetSaveHandler().HasLevel(last + 1)) ++last;

        double afterFirst = 0.0, heapAfterFirst = 0.0;
        int builds = 0, buildsAfterFirst = 0;
        bool ok = last > 0;
        for (int round = 0; round < rounds && ok; ++round) {
            for (int number = 1; number <= last && ok; ++number)
                ok = GoToLevel(*app, engine, hands, number, framesOfPlay);
            if (ok) ok = GoToLevel(*app, engine, hands, last, framesOfPlay);  // a retry keeps the models
            builds += last + 1;
            if (round == 0) {
                afterFirst = ResidentMegabytes();
                heapAfterFirst = HeapMegabytes();
                buildsAfterFirst = builds;
            }
            const gpu::ObjectCounts held = engine.GetDevice()->CountObjects();
            std::fprintf(stderr,
                         "round %d: resident %.1f MB, heap in use %.1f MB; GL textures %d, buffers %d, "
                         "vertex arrays %d, programs %d, framebuffers %d\n",
                         round + 1, ResidentMegabytes(), HeapMegabytes(), held.textures, held.buffers,
                         held.vertexArrays, held.programs, held.framebuffers);
        }
        const double end = ResidentMegabytes(), heapEnd = HeapMegabytes();
        if (!ok) state.SkipWithError("a level was not reached");
        state.counters["builds"] = builds;
        state.counters["resident_MB_first_round"] = afterFirst;
        state.counters["resident_MB_end"] = end;
        const int later = builds - buildsAfterFirst;
        state.counters["growth_kB_per_build"] = later > 0 ? (end - afterFirst) * 1024.0 / later : 0.0;
        state.counters["heap_growth_kB_per_build"] =
            later > 0 ? (heapEnd - heapAfterFirst) * 1024.0 / later : 0.0;
        game.Stop();
        DestroyTimers();
    }
}

}  // namespace

// One session per process: the engine and the message hub are made once per run.
// Rounds, and frames of play after each build.
BENCHMARK(BM_LevelBuildsResidentMemory)->Args({10, 30})->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

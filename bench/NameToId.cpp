// NameToId on the kinds of names the data files hold: short sound and action names, and
// long asset paths that take the long hash.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/NameId.h"

namespace {

// The list is built on the first call and kept, so callers can hold the reference for the whole
// run.
const std::vector<std::string>& TypicalNames()
{
    static const std::vector<std::string> names = {
        "Player",
        "Boost",
        "EMP",
        "Laser",
        "Hit",
        "Loading",
        "ButtonHover",
        "ButtonChoose",
        "ShootPrimary",
        "EnemyFighter",
        "Assets\\Graphics\\Shaders\\Skybox.fx",
        "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae",
        "Render_Dummy",
        "Consolas"};
    return names;
}

void BM_NameToId(benchmark::State& state)
{
    const std::vector<std::string>& names = TypicalNames();
    size_t bytes = 0;
    for (auto _ : state) {
        // One iteration hashes all 14 names, so the time shown is for the set; the item rate is
        // per name.
        for (const std::string& name : names) benchmark::DoNotOptimize(NameToId(name));
    }
    // Summed after the timed loop; the lengths leave out the terminating zero.
    for (const std::string& name : names) bytes += name.size();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_NameToId);

// One five-character name by itself, to set against the long path below.
void BM_NameToIdShort(benchmark::State& state)
{
    const std::string name = "Boost";
    for (auto _ : state) benchmark::DoNotOptimize(NameToId(name));
}
BENCHMARK(BM_NameToIdShort);

void BM_NameToIdLongPath(benchmark::State& state)
{
    // 62 characters, each doubled backslash being one. The string is made before the loop, so its
    // construction is not timed.
    const std::string name = "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae";
    for (auto _ : state) benchmark::DoNotOptimize(NameToId(name));
}
BENCHMARK(BM_NameToIdLongPath);

}  // namespace

BENCHMARK_MAIN();

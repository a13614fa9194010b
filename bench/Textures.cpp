// Texture loading costs: parsing a level's sky cube map (512² BC1 faces with mips) and a
// cache hit in a texture manager holding as many textures as a level loads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/DdsImage.h"
#include "platform/gpu/NullDevice.h"
#include "render/TextureManager.h"

namespace {

const char* kSky = "Assets\\Graphics\\Cube Maps\\level01_skybox_Ruv.dds";

std::vector<uint8_t> ReadAll(const char* path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f) return bytes;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    return bytes;
}

void BM_ParseSkyCubeMap(benchmark::State& state)
{
    const std::vector<uint8_t> file = ReadAll("Assets/Graphics/Cube Maps/level01_skybox_Ruv.dds");
    if (file.empty()) {
        state.SkipWithError("run from build/bin after the assets are generated");
        return;
    }
    DdsImage image;
    for (auto _ : state) benchmark::DoNotOptimize(image.Parse(file.data(), file.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ParseSkyCubeMap);

void BM_LoadSkyCubeMapOntoTheRecordingDevice(benchmark::State& state)
{
    gpu::NullDevice device;
    for (auto _ : state) {
        TextureManager manager(&device);
        benchmark::DoNotOptimize(manager.Get(kSky, true));
        device.ClearLog();
    }
}
BENCHMARK(BM_LoadSkyCubeMapOntoTheRecordingDevice);

// The lookup scans in load order; the worst case is the last of n names. The names are
// spellings of one file in other cases, which the case-insensitive path fallback opens
// and the cache keeps apart.
std::string Spelling(int i)
{
    std::string letters = "skybox";
    for (int bit = 0; bit < 6; ++bit)
        if (i & (1 << bit))
            letters[static_cast<size_t>(bit)] = static_cast<char>(letters[static_cast<size_t>(bit)] - 32);
    return "Assets\\Graphics\\Cube Maps\\level01_" + letters + "_Ruv.dds";
}

void BM_CacheHitLastOfN(benchmark::State& state)
{
    gpu::NullDevice device;
    TextureManager manager(&device);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        if (!manager.Get(Spelling(i), true)) {
            state.SkipWithError("run from build/bin after the assets are generated");
            return;
        }
    const std::string last = Spelling(n - 1);
    for (auto _ : state) benchmark::DoNotOptimize(manager.Get(last, true));
}
BENCHMARK(BM_CacheHitLastOfN)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();

// Per-frame cost of the sound engine: one update over all 1024 effect slots (the isPlaying
// and paused queries and the looping refreshes), on the recording layer so the figure is
// the engine's own; and a frame that queues and starts 32 one-shots.
#include "shell/SoundEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/sound/RecordingSoundDevice.h"
#include "shell/NameId.h"

namespace {

void Fill(SoundEngine& engine, SoundDevice& layer, int playing)
{
    SoundEffectDesc desc;
    desc.id = NameToId("BenchLoop");
    desc.loop = true;
    desc.sound = layer.CreateSound("bench.wav", true, true);
    engine.library.effects[desc.id] = desc;
    for (int i = 0; i < playing; ++i) engine.CreateSoundEffect(desc.id)->Play();
    engine.Update(0.016f);
}

void BM_UpdateRecording(benchmark::State& state)
{
    SoundEngine engine;
    auto device = std::make_unique<RecordingSoundDevice>();
    RecordingSoundDevice* layer = device.get();
    engine.Initialize(std::move(device));
    engine.CreateChannelGroups();
    Fill(engine, *layer, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.Update(0.016f);
        layer->Calls().clear();
    }
}
BENCHMARK(BM_UpdateRecording)->Arg(0)->Arg(64)->Arg(1024);

void BM_QueueAndFlush(benchmark::State& state)
{
    SoundEngine engine;
    auto device = std::make_unique<RecordingSoundDevice>();
    RecordingSoundDevice* layer = device.get();
    engine.Initialize(std::move(device));
    engine.CreateChannelGroups();
    SoundEffectDesc desc;
    desc.id = NameToId("BenchShot");
    desc.sound = layer->CreateSound("shot.wav", false, true);
    engine.library.effects[desc.id] = desc;
    SoundEffectInstance* shot = engine.CreateSoundEffect(desc.id);
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) shot->Play();
        engine.Update(0.016f);
        layer->FinishAll();
        layer->Calls().clear();
    }
}
BENCHMARK(BM_QueueAndFlush);

}  // namespace

BENCHMARK_MAIN();

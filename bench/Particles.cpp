// Particle throughput on one core: a batch moving and ageing its particles (with and
// without orbiting ones), and the steady state of emitters that emit while particles die.
// Counters: particles updated per millisecond, and the bytes each live particle costs
// (its record, its vertex and its slot in the GPU vertex buffer, at the batch's capacity).
#include <benchmark/benchmark.h>

#include "platform/Random.h"
#include "render/ParticleManager.h"

namespace {

void Describe(ParticleEmitterDescription& d, ParticleManager& manager, float rate, float life, bool orbit)
{
    d.library = &manager;
    d.lifeTime = -1.0f;
    d.emissionRate = rate;
    d.emissionExtents = Vector3(5, 5, 5);
    ParticleEmitterDescriptionPart part;
    part.minLife = life * 0.5f;
    part.maxLife = life;
    part.minVelocity = Vector3(-3, -3, -3);
    part.maxVelocity = Vector3(3, 3, 3);
    part.velocityDelta = Vector3(0, -1, 0);
    part.sizeDelta = Vector2(0.5f, 0.5f);
    part.alphaDelta = -0.1f;
    part.colourDelta = 0.2f;
    part.rotationDelta = 1.0f;
    part.orbits = orbit;
    part.minRotationAroundEmitter = Vector3(0, 1, 0);
    part.maxRotationAroundEmitter = Vector3(0, 2, 0);
    d.particles.Add(part);
    const double wanted = static_cast<double>(rate) * life;
    d.maxParticles = wanted > rate ? static_cast<int>(rate) : static_cast<int>(wanted);
    d.batch = manager.GetBatch(&d);
}

double BytesPerParticle(const ParticleBatch& batch)
{
    const double bytes = static_cast<double>(batch.particles.capacity) * sizeof(Particle) +
                         static_cast<double>(batch.vertices.capacity) * sizeof(ParticleVertex) +
                         static_cast<double>(batch.capacity) * sizeof(ParticleVertex);
    return batch.particles.count > 0 ? bytes / batch.particles.count : 0.0;
}

// range(0): live particles; range(1): 1 when every particle also circles its centre.
void BatchUpdate(benchmark::State& state)
{
    Random::Seed(1);
    const int n = static_cast<int>(state.range(0));
    const bool orbit = state.range(1) != 0;
    ParticleManager manager;
    ParticleEmitterDescription d;
    Describe(d, manager, static_cast<float>(n), 1e9f, orbit);
    ParticleEmitter* e = manager.Spawn(&d, false);
    e->Update(1.0f);  // emits n particles that outlive the run
    ParticleBatch& batch = *d.batch;
    for (auto _ : state) {
        batch.Update(0.0001f);
        benchmark::DoNotOptimize(batch.vertices.items);
    }
    const double updated = static_cast<double>(state.iterations()) * batch.particles.count;
    state.counters["particles_per_ms"] = benchmark::Counter(updated / 1000.0, benchmark::Counter::kIsRate);
    state.counters["bytes_per_particle"] = BytesPerParticle(batch);
}

// Emitters at a steady state: each frame as many particles are born as die.
void SteadyState(benchmark::State& state)
{
    Random::Seed(2);
    const int emitters = static_cast<int>(state.range(0));
    ParticleManager manager;
    ParticleEmitterDescription d;
    Describe(d, manager, 2000.0f, 2.0f, false);
    for (int i = 0; i < emitters; ++i) manager.Spawn(&d, false);
    for (int i = 0; i < 200; ++i) manager.Update(0.016f);  // reach the steady state
    long long updated = 0;
    for (auto _ : state) {
        manager.Update(0.016f);
        updated += d.batch->particles.count;
    }
    state.counters["live_particles"] = d.batch->particles.count;
    state.counters["particles_per_ms"] =
        benchmark::Counter(static_cast<double>(updated) / 1000.0, benchmark::Counter::kIsRate);
    state.counters["bytes_per_particle"] = BytesPerParticle(*d.batch);
}

}  // namespace

BENCHMARK(BatchUpdate)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(SteadyState)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

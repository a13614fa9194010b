// The AI of a busy level: 300 enemies of both behaviours, spread around a player who flies
// through them, each running its full frame update (aggro, behaviour, the body's and the
// weapon matrix's turns, the move). The figure to watch is the time per frame of them all.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "objects/Enemy.h"
#include "platform/Random.h"
#include "shell/MessageHub.h"

namespace {

void BM_EnemyFrame(benchmark::State& state)
{
    MessageHub::Create();
    Random::Seed(7);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Enemy>> enemies;
    for (int i = 0; i < count; ++i) {
        auto e = std::make_unique<Enemy>(nullptr);
        e->SetMaxHealth(100.0f);
        e->speed = e->currentSpeed = 40.0f;
        e->rotationSpeed = 80.0f;
        e->weaponRotationSpeed = 100.0f;
        e->aggroRange = 500.0f;
        e->fireRange = 350.0f;
        e->angleOfAttack = 0.05f;
        e->roamTimer = e->roamElapsed = 4.0f;
        e->attackBehaviour = i % 2;
        e->flankRadius = 150.0f;
        e->minFlankTimer = 3.0f;
        e->maxFlankTimer = 6.0f;
        e->flankTime = 4.0f;
        EntityData record;
        record.kind = ENTITY_KIND_ENEMY;
        record.orientation(3, 0) = Random::Between(-2000.0f, 2000.0f);
        record.orientation(3, 1) = Random::Between(-500.0f, 500.0f);
        record.orientation(3, 2) = Random::Between(-2000.0f, 2000.0f);
        e->InitFromSpawnRecord(record);
        enemies.push_back(std::move(e));
    }
    float time = 0.0f;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        const Vector3 player(std::cos(time * 0.3f) * 1500.0f, 0.0f, std::sin(time * 0.3f) * 1500.0f);
        for (auto& e : enemies) {
            e->SetPlayerPosition(player);
            benchmark::DoNotOptimize(e->Update(1.0f / 60.0f));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (auto& e : enemies) e->Release();
}
BENCHMARK(BM_EnemyFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

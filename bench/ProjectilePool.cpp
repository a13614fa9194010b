// The projectile pool under a full ring of fire on one core: every frame 2048 shots are
// spawned (each reusing a slot whose shot is still flying) and all 2048 live shots are
// updated, as a level steps them; and the two halves apart. Shots carry a Hit emitter, and
// half of them home on a target. Counter: shots spawned or updated per second.
#include "objects/ProjectilePool.h"

#include <benchmark/benchmark.h>

#include "objects/CollisionTree.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/ProjectileLevel.h"
#include "objects/Ship.h"
#include "render/ModelManager.h"
#include "render/ParticleManager.h"
#include "shell/GrowingArray.h"
#include "shell/NameId.h"

namespace {

// A level's part in a shot's life: the active list (searched for a recycled slot) and the
// collision tree.
class BenchLevel : public ProjectileLevel {
public:
    BenchLevel()
    {
        active.Init(ProjectilePool::kSlots);
        tree.Init(20000.0f, 1.0f, 10000.0f);
    }
    void AddEntity(VisibleEntity* entity, bool isActive) override
    {
        entity->SetActive(isActive);
        active.Add(entity);
        tree.Add(entity);
    }
    bool RemoveLiveEntity(Entity* entity) override
    {
        tree.Remove(entity);
        if (active.Find(entity) < 0) return false;
        active.RemoveCyclic(entity);
        return true;
    }

    GrowingArray<Entity*> active;
    CollisionTree tree;
};

class Target : public Ship {
public:
    Target() : Ship(nullptr)
    {
        health = 100.0f;
        SetPosition(Vector4(300.0f, 50.0f, 2000.0f, 1.0f));
    }
    void Release() override {}
    void Move(float) override {}
    void Shoot(float) override {}
};

struct Range {
    ModelManager models{nullptr, nullptr, nullptr};
    ParticleManager particles;
    BenchLevel level;
    ProjectilePool pool{&models, nullptr};
    Target target;
    const int laser = NameToId("BenchLaser");
    const int missile = NameToId("BenchMissile");

    Range()
    {
        ParticleEmitterDescription* sparks = particles.GetDescription(NameToId("BenchSparks"));
        sparks->library = &particles;
        sparks->active = false;
        sparks->lifeTime = 0.1f;
        for (int id : {laser, missile}) {
            ProjectileData* type = new ProjectileData();
            type->name = id == laser ? "BenchLaser" : "BenchMissile";
            type->behaviour =
                id == laser ? ProjectileData::kBehaviourNormal : ProjectileData::kBehaviourHoming;
            type->technique = id == laser ? "RenderProjectile" : "RenderProjectileRed";
            type->speed = 400.0f;
            type->acceleration = 100.0f;
            type->maxSpeed = 600.0f;
            type->lifeTime = 10.0f;
            type->mass = 0.1f;
            type->emitters[ProjectileData::kHitEmitter] = sparks;
            pool.Register(id, type);
        }
        pool.SetParticleManager(&particles);
        pool.SetCurrentLevel(&level);
        SpawnAll();
    }
    ~Range() { pool.ReleaseAll(); }

    void SpawnAll()
    {
        Matrix44 mount;
        for (int i = 0; i < ProjectilePool::kSlots; ++i) {
            mount(3, 0) = static_cast<float>(i % 64) * 4.0f;
            mount(3, 1) = static_cast<float>(i / 64) * 4.0f;
            if (i & 1) {
                pool.SpawnHoming(missile, 5, mount, &target);
            } else {
                pool.Spawn(laser, 5, mount);
            }
        }
    }
    void UpdateAll()
    {
        for (int i = level.active.count - 1; i >= 0; --i) level.active.items[i]->Update(1.0f / 60.0f);
    }
};

void SetRate(benchmark::State& state)
{
    state.counters["shots"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * ProjectilePool::kSlots, benchmark::Counter::kIsRate);
}

void BM_FullRingFrame(benchmark::State& state)
{
    Range range;
    for (auto _ : state) {
        range.SpawnAll();
        range.UpdateAll();
        benchmark::DoNotOptimize(range.level.active.items);
    }
    SetRate(state);
}
BENCHMARK(BM_FullRingFrame)->Unit(benchmark::kMicrosecond);

void BM_Spawn2048(benchmark::State& state)
{
    Range range;
    for (auto _ : state) {
        range.SpawnAll();
        benchmark::DoNotOptimize(range.level.active.items);
    }
    SetRate(state);
}
BENCHMARK(BM_Spawn2048)->Unit(benchmark::kMicrosecond);

void BM_Update2048Live(benchmark::State& state)
{
    Range range;
    for (auto _ : state) {
        range.UpdateAll();
        benchmark::DoNotOptimize(range.level.active.items);
    }
    SetRate(state);
}
BENCHMARK(BM_Update2048Live)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One frame of a crowded level's collision work: 2000 entities (the player, enemies, props
// and shots flying both ways) move, the tree re-files them and runs the pair tests. The
// figure to watch is the time per frame of the whole step.
#include "objects/CollisionTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "objects/Entity.h"
#include "platform/ManualClock.h"
#include "platform/Random.h"
#include "shell/Timer.h"
#include "shell/TimerManager.h"

namespace {

constexpr float kWorldSize = 10000.0f;
constexpr float kFrameTime = 1.0f / 60.0f;

class Mover : public Entity {
public:
    Mover(int kind, int type, float radius, float speed)
    {
        EntityData data;
        data.kind = kind;
        const float half = kWorldSize * 0.45f;
        data.orientation(3, 0) = Random::Between(-half, half);
        data.orientation(3, 1) = Random::Between(-half, half);
        data.orientation(3, 2) = Random::Between(-half, half);
        InitFromSpawnRecord(data);
        collisionObject.SetType(type);
        collisionObject.SetRadius(radius);
        Vector3 v(Random::Between(-1, 1), Random::Between(-1, 1), Random::Between(-1, 1));
        v.Normalize();
        velocity = v * speed;
    }
    void Release() override {}
    void Collide(Entity* /*other*/) override { ++hits; }
    // Straight flight, turned back at the edge of the world.
    void Move(float dt)
    {
        Vector3 p = position + velocity * dt;
        const float half = kWorldSize * 0.5f;
        float* axes[3] = {&p.x, &p.y, &p.z};
        float* speeds[3] = {&velocity.x, &velocity.y, &velocity.z};
        for (int i = 0; i < 3; ++i)
            if (*axes[i] > half || *axes[i] < -half) *speeds[i] = -*speeds[i];
        SetPosition(Vector4(p.x, p.y, p.z, 1.0f));
    }

    int hits = 0;
};

struct World {
    explicit World(int count)
    {
        Random::Seed(1234);
        tree.Init(kWorldSize, 1.0f, 20000.0f);
        movers.push_back(std::make_unique<Mover>(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 10.0f, 200.0f));
        for (int i = 1; i < count; ++i) {
            const int pick = i % 10;
            if (pick < 2)
                movers.push_back(
                    std::make_unique<Mover>(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 15.0f, 150.0f));
            else if (pick < 3)
                movers.push_back(
                    std::make_unique<Mover>(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 30.0f, 10.0f));
            else if (pick < 7)
                movers.push_back(std::make_unique<Mover>(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT,
                                                         1.0f, 800.0f));
            else
                movers.push_back(
                    std::make_unique<Mover>(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_ENEMY_SHOT, 1.0f, 600.0f));
        }
        for (auto& m : movers) tree.Add(m.get());
    }

    CollisionTree tree;
    std::vector<std::unique_ptr<Mover>> movers;
};

void SetFrameTime()
{
    static ManualClock clock;
    if (!GetTimerManager()) CreateTimers(&clock);
    GetTimerManager()->timers[TimerManager::GameTimer]->delta = kFrameTime;
}

void Step(World& world, bool collide)
{
    for (auto& m : world.movers) m->Move(kFrameTime);
    world.tree.Update();
    if (collide) world.tree.Collide();
}

// Move every entity, then the tree's update and pair tests: the collision share of a frame.
// Ten seconds of play come first: an entity that crosses a split plane while its sphere
// reaches across it stays in the upper node until its centre leaves that node, so a fresh
// world is less crowded up the tree than one that has been flying for a while.
void CollisionTreeFrame(benchmark::State& state)
{
    SetFrameTime();
    World world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) Step(world, false);
    for (auto _ : state) Step(world, true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    long hits = 0;
    for (auto& m : world.movers) hits += m->hits;
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Re-filing alone, with the same motion.
void CollisionTreeUpdateOnly(benchmark::State& state)
{
    SetFrameTime();
    World world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) Step(world, false);
    for (auto _ : state) Step(world, false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Building the nodes of a level's tree.
void CollisionTreeInit(benchmark::State& state)
{
    for (auto _ : state) {
        CollisionTree tree;
        benchmark::DoNotOptimize(tree.Init(kWorldSize, 1.0f, 20000.0f));
    }
}

}  // namespace

BENCHMARK(CollisionTreeFrame)->Arg(2000)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollisionTreeUpdateOnly)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollisionTreeInit)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

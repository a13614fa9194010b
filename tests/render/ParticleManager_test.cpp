// The emitter pool, handles, level-change release, batch grouping, growth, particle
// ageing, frozen batches and emptying the batches.
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "platform/Random.h"

namespace {

class ParticleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(7); }
    ParticleManager manager;
};

// Acquire reports an exhausted pool with null, so callers have to check its result. The argument
// is the kept flag that decides whether an emitter survives a level change.
TEST_F(ParticleManagerTest, PoolGivesOutAtMost8192EmittersAndTakesThemBack)
{
    ParticleEmitter* last = nullptr;
    for (int i = 0; i < ParticleManager::EmitterLimit; ++i) {
        last = manager.Acquire(false);
        ASSERT_NE(last, nullptr);
    }
    EXPECT_EQ(manager.Acquire(false), nullptr);
    manager.Release(last);
    // Just one emitter is free at this point, so this must be the one released a moment ago.
    EXPECT_EQ(manager.Acquire(false), last);
}

TEST_F(ParticleManagerTest, ReleaseGivesBackTheWholeSubtree)
{
    ParticleEmitterDescription root, a, b, grandchild;
    MakeDescription(root, manager, 1.0f, 1.0f);
    MakeDescription(a, manager, 1.0f, 1.0f);
    MakeDescription(b, manager, 1.0f, 1.0f);
    MakeDescription(grandchild, manager, 1.0f, 1.0f);
    // The tree is linked before Spawn, because Spawn creates the child emitters from these lists.
    a.children.Add(&grandchild);
    root.children.Add(&a);
    root.children.Add(&b);
    ParticleEmitter* e = manager.Spawn(&root, false);
    ASSERT_EQ(manager.emitterPool.live.count, 4);
    const int freeBefore = manager.emitterPool.freeStack.count;
    manager.Release(e);
    // Root, two children and a grandchild make 4. Fewer would mean that part of the tree stayed
    // out of the pool for good.
    EXPECT_EQ(manager.emitterPool.freeStack.count, freeBefore + 4);
    EXPECT_EQ(manager.emitterPool.live.count, 0);
    EXPECT_EQ(manager.emitters.count, 0);
}

// Pool objects are reused, so a plain pointer cannot tell an old owner from a new one. A handle
// has to notice the change and turn null.
TEST_F(ParticleManagerTest, HandleKnowsWhenItsEmitterWasTakenBackAndReused)
{
    ParticleEmitterDescription brief;
    MakeDescription(brief, manager, 1.0f, 1.0f, 0.1f);
    ParticleEmitterHandle handle(manager.Spawn(&brief, false));
    ASSERT_TRUE(handle);
    manager.Update(0.2f);  // its life is over: the manager takes it back
    EXPECT_FALSE(handle);
    // The same object goes to the next owner; the old handle must not reach it.
    ParticleEmitter* other = manager.Spawn(&brief, false);
    ParticleEmitterHandle otherHandle(other);
    EXPECT_EQ(handle.Get(), nullptr);
    // Releasing through the outdated handle does nothing; had it followed its old pointer, it
    // would have taken the new owner's emitter.
    manager.Release(handle);
    EXPECT_EQ(manager.emitters.count, 1);
    EXPECT_EQ(otherHandle.Get(), other);
    manager.Release(otherHandle);
    EXPECT_EQ(manager.emitters.count, 0);
    EXPECT_FALSE(otherHandle);
}

TEST_F(ParticleManagerTest, LevelChangeKeepsOnlyKeptEmittersAndTheParticles)
{
    ParticleEmitterDescription d;
    MakeDescription(d, manager, 10.0f, 5.0f);
    ParticleEmitter* kept = manager.Spawn(&d, true);
    ParticleEmitterHandle keptHandle(kept);
    ParticleEmitterHandle gone(manager.Spawn(&d, false));
    manager.Spawn(&d, false);
    manager.Update(0.5f);
    const int particles = d.batch->particles.count;
    // Three emitters x 10 per second x 0.5 s. With a life of 5 s none of them has died yet.
    EXPECT_EQ(particles, 15);
    manager.ReleaseAllButKept();
    ASSERT_EQ(manager.emitters.count, 1);
    EXPECT_EQ(manager.emitters.items[0], kept);
    EXPECT_EQ(manager.emitterPool.live.count, 1);
    // Particles belong to the batch and not to their emitter, so they live on after two of the
    // three emitters are gone.
    EXPECT_EQ(d.batch->particles.count, particles);
    EXPECT_EQ(keptHandle.Get(), kept);
    EXPECT_FALSE(gone);  // its owner must not steer it any more
    manager.ClearBatches();
    EXPECT_EQ(d.batch->particles.count, 0);
    // Vertices are emptied together with the particles, since the two arrays run in parallel by
    // index.
    EXPECT_EQ(d.batch->vertices.count, 0);
    // The batches stay bound and keep their room: the kept emitter fills its batch again.
    const int capacity = d.batch->capacity;
    manager.Update(0.5f);
    // Only the kept emitter is left to emit: 10 x 0.5 = 5.
    EXPECT_EQ(d.batch->particles.count, 5);
    EXPECT_EQ(d.batch->capacity, capacity);
}

// The key is both textures together. Here a leaves colourTexture at its default and b sets it to
// null, which must count as the same pair, while c differs in the second texture alone.
TEST_F(ParticleManagerTest, DescriptionsShareABatchOnlyWithTheSameTexturePair)
{
    ParticleEmitterDescription a, b, c;
    a.texture = b.texture = c.texture = FakeTexture(1);
    b.colourTexture = nullptr;
    c.colourTexture = FakeTexture(2);
    a.maxParticles = b.maxParticles = c.maxParticles = 10;
    ParticleBatch* batchA = manager.GetBatch(&a);
    EXPECT_EQ(manager.GetBatch(&b), batchA);
    ParticleBatch* batchC = manager.GetBatch(&c);
    EXPECT_NE(batchC, batchA);
    EXPECT_EQ(batchC->colourTexture, FakeTexture(2));
    EXPECT_EQ(manager.batchPool.live.count, 2);
}

// The step is the largest maxParticles bound so far, and a new largest value adds that much room.
// With 100, 50 and 300 the capacity goes 100, 100, 400.
TEST_F(ParticleManagerTest, BatchStepAndCapacityFollowTheDescriptionsBoundToIt)
{
    ParticleEmitterDescription a, b, c;
    a.texture = b.texture = c.texture = FakeTexture(3);
    a.maxParticles = 100;
    b.maxParticles = 50;
    c.maxParticles = 300;
    ParticleBatch* batch = manager.GetBatch(&a);
    EXPECT_EQ(batch->step, 100);
    EXPECT_EQ(batch->capacity, 100);
    manager.GetBatch(&b);
    EXPECT_EQ(batch->step, 100);
    EXPECT_EQ(batch->capacity, 100);
    manager.GetBatch(&c);
    EXPECT_EQ(batch->step, 300);
    EXPECT_EQ(batch->capacity, 400);
}

TEST_F(ParticleManagerTest, FullBatchGrowsByItsStepAndKeepsItsParticles)
{
    ParticleEmitterDescription d;
    MakeDescription(d, manager, 1.0f, 10.0f);  // maxParticles 10
    ParticleBatch* batch = d.batch;
    ASSERT_EQ(batch->capacity, 10);
    Particle p;
    p.part = &d.particles.items[0];
    // Ten particles fill the batch and the eleventh forces it to grow by its step of 10. The lives
    // 1 to 11 mark each particle, so a lost or moved one would show after the arrays have grown.
    for (int i = 0; i < 11; ++i) {
        p.life = static_cast<float>(i + 1);
        batch->AddParticle(p);
    }
    EXPECT_EQ(batch->capacity, 20);
    EXPECT_EQ(batch->particles.count, 11);
    EXPECT_EQ(batch->vertices.count, 11);
    EXPECT_EQ(batch->particles.items[0].life, 1.0f);
    EXPECT_EQ(batch->particles.items[10].life, 11.0f);
}

TEST_F(ParticleManagerTest, BatchMovesAgesAndRemovesParticles)
{
    ParticleEmitterDescription d;
    MakeDescription(d, manager, 1.0f, 10.0f);
    ParticleEmitterDescriptionPart& part = d.particles.items[0];
    // One step of 0.1 turns the velocity (1,0,0) into (1,-1,0) and then moves the particle by
    // (0.1,-0.1,0). Moving with the old velocity would leave Y at 0.
    part.velocityDelta = Vector3(0, -10, 0);
    part.sizeDelta = Vector2(1, 2);
    part.alphaDelta = -0.5f;
    ParticleBatch* batch = d.batch;
    Particle p;
    p.part = &part;
    p.velocity = Vector3(1, 0, 0);
    p.alpha = 1.0f;
    p.life = 0.1f;  // dies in the first update
    // A position of its own makes the dying particle recognisable, should its vertex be left at
    // index 0.
    p.position = Vector3(-1, -1, -1);
    batch->AddParticle(p);
    p.life = 1.0f;
    p.position = Vector3(0, 0, 0);
    batch->AddParticle(p);
    batch->Update(0.1f);
    // A life of 0.1 less a step of 0.1 is 0, which already removes the particle.
    ASSERT_EQ(batch->particles.count, 1);
    const ParticleVertex& v = batch->vertices.items[0];  // the survivor took index 0
    EXPECT_NEAR(v.position.x, 0.1f, 1e-6f);
    EXPECT_NEAR(v.position.y, -0.1f, 1e-6f);  // the new velocity moves it
    EXPECT_NEAR(v.size.y, 0.2f, 1e-6f);
    EXPECT_NEAR(v.alpha, 0.95f, 1e-6f);
    EXPECT_NEAR(batch->particles.items[0].life, 0.9f, 1e-6f);
}

TEST_F(ParticleManagerTest, OrbitingParticleCirclesItsCentre)
{
    ParticleEmitterDescription d;
    MakeDescription(d, manager, 1.0f, 10.0f);
    d.particles.items[0].orbits = true;
    Particle p;
    p.part = &d.particles.items[0];
    p.life = 5.0f;
    p.position = Vector3(2, 0, 0);
    p.orbitCentre = Vector3(1, 0, 0);
    // A quarter turn per second about Z. The particle starts 1 to the right of its centre, so
    // after one second the offset (1,0,0) is (0,1,0) and the position (1,1,0).
    p.orbitSpeed = Vector3(0, 0, 3.1415927f / 2.0f);
    d.batch->AddParticle(p);
    d.batch->Update(1.0f);
    const Vector3 v = d.batch->vertices.items[0].position;
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
}

TEST_F(ParticleManagerTest, FrozenBatchKeepsItsParticlesButStillTakesNewOnes)
{
    ParticleEmitterDescription d;
    MakeDescription(d, manager, 4.0f, 0.2f);
    ParticleEmitter* e = manager.Spawn(&d, false);
    e->SetBatchFlag(false);
    // Each step of 0.25 s emits one particle at 4 per second. Their life of 0.2 is shorter than a
    // single step, so without the freeze none would last.
    for (int i = 0; i < 10; ++i) manager.Update(0.25f);
    EXPECT_EQ(d.batch->particles.count, 10);
    EXPECT_EQ(d.batch->particles.items[0].life, 0.2f);
    e->SetBatchFlag(true);
    manager.Update(0.25f);
    // This update emits an eleventh particle and still ends with 0. Emitters are therefore stepped
    // before the batches, so a new particle is aged in the same update.
    EXPECT_EQ(d.batch->particles.count, 0);
}

TEST_F(ParticleManagerTest, MoreTexturePairsThanBatchesLeavesTheRestWithoutABatch)
{
    ParticleEmitterDescription descriptions[ParticleManager::BatchLimit + 1];
    // Runs one past the limit on purpose: every index has its own texture, so the last description
    // finds no free batch.
    for (int i = 0; i <= ParticleManager::BatchLimit; ++i) {
        descriptions[i].texture = FakeTexture(i);
        descriptions[i].maxParticles = 10;
        descriptions[i].library = &manager;
        descriptions[i].batch = manager.GetBatch(&descriptions[i]);
    }
    EXPECT_NE(descriptions[ParticleManager::BatchLimit - 1].batch, nullptr);
    ParticleEmitterDescription& extra = descriptions[ParticleManager::BatchLimit];
    EXPECT_EQ(extra.batch, nullptr);
    extra.lifeTime = -1.0f;
    extra.emissionRate = 100.0f;
    ParticleEmitterDescriptionPart part;
    part.minLife = part.maxLife = 1.0f;
    // With a type, a rate and a life in place, 50 particles would be due, so the null batch is the
    // only thing in the way.
    extra.particles.Add(part);
    ParticleEmitter* e = manager.Spawn(&extra, false);
    EXPECT_TRUE(e->Update(0.5f));  // nothing to emit into, and nothing breaks
}

// FindDescription only looks, while GetDescription adds an entry when the name is unknown. Callers
// can thus spawn from any name without a null check on the description.
TEST_F(ParticleManagerTest, UnknownNamesGetAnInertEntryThatEndsAtOnce)
{
    EXPECT_EQ(manager.FindDescription(4242), nullptr);
    EXPECT_TRUE(manager.library.empty());
    ParticleEmitterDescription* entry = manager.GetDescription(4242);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(manager.FindDescription(4242), entry);
    // The entry is found by its key in the map, not by this field, which stays at -1.
    EXPECT_EQ(entry->id, -1);
    EXPECT_EQ(entry->particles.count, 0);
    EXPECT_EQ(entry->batch, nullptr);
    EXPECT_EQ(entry->preWarmUp, 0.0f);
    ParticleEmitterHandle handle(manager.Spawn(entry, false));
    ASSERT_TRUE(handle);
    // One short step is enough to end it, so an unknown name does not hold a pool emitter beyond
    // the next update.
    manager.Update(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(manager.emitterPool.live.count, 0);
}

}  // namespace

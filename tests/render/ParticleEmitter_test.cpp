// Emitter stepping with a seeded generator: delays, lives, revival, emission counts, the
// emission shapes, velocity turning, pre-warm, child emitters and the degenerate shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "platform/Random.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty manager and an
// unbound description. The fixed seed makes the random draws repeat from run to run.
class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(1234); }

    // Valid only after MakeDescription has bound the description to a batch; before that the
    // pointer must not be followed.
    ParticleBatch& Batch() { return *description.batch; }

    // Declared before the description so that it is destroyed after it: the description points
    // into a batch that lives in the manager's pool.
    ParticleManager manager;
    ParticleEmitterDescription description;
};

float Length(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST_F(ParticleEmitterTest, StartDelayIsCountedDownBeforeTheAgeStarts)
{
    // The numbers are the emission rate, the life of a particle and, where a third is given, the
    // life of the emitter itself.
    MakeDescription(description, manager, 10.0f, 1.0f);
    description.timer = 0.5f;
    ParticleEmitter* e = manager.Spawn(&description, false);
    ASSERT_NE(e, nullptr);
    // Stepping the emitter directly leaves the batch without an update, so the particles counted
    // here do not age or disappear.
    EXPECT_TRUE(e->Update(0.25f));
    EXPECT_TRUE(e->Update(0.25f));
    EXPECT_FLOAT_EQ(e->startTimer, 0.0f);
    // The step that uses up the delay adds nothing to the age. Steps of 0.25 are exact in binary,
    // so the timer lands on 0 without a remainder.
    EXPECT_FLOAT_EQ(e->age, 0.0f);
    EXPECT_EQ(Batch().particles.count, 0);
    EXPECT_TRUE(e->Update(0.25f));
    EXPECT_FLOAT_EQ(e->age, 0.25f);
    // 0.25 s at 10 per second is 2.5 particles: two are emitted and the rest is carried over.
    EXPECT_EQ(Batch().particles.count, 2);
}

TEST_F(ParticleEmitterTest, LifeEndsInTheStepThatReachesItAndThatStepEmitsNothing)
{
    MakeDescription(description, manager, 8.0f, 5.0f, 1.0f);
    ParticleEmitter* e = manager.Spawn(&description, false);
    EXPECT_TRUE(e->Update(0.5f));
    EXPECT_EQ(Batch().particles.count, 4);
    // The age reaches 1.0 exactly, which already counts as the end. False tells the owner to take
    // the emitter back, and the 4 particles already emitted stay in the batch.
    EXPECT_FALSE(e->Update(0.5f));
    EXPECT_EQ(Batch().particles.count, 4);
}

TEST_F(ParticleEmitterTest, RevivableEmitterSwitchesOffAndRunsAnotherLifeWhenActivated)
{
    MakeDescription(description, manager, 8.0f, 5.0f, 1.0f);
    description.revivable = true;
    ParticleEmitter* e = manager.Spawn(&description, false);
    EXPECT_TRUE(e->Update(0.5f));
    // Reaching the end of its life returns true here, since the emitter is to be kept. It is
    // switched off and its age goes back to 0, ready for the next activation.
    EXPECT_TRUE(e->Update(0.5f));
    EXPECT_FALSE(e->active);
    EXPECT_FLOAT_EQ(e->age, 0.0f);
    EXPECT_TRUE(e->Update(0.5f));  // inactive: nothing happens
    EXPECT_EQ(Batch().particles.count, 4);
    e->SetActive(true);
    EXPECT_TRUE(e->Update(0.5f));
    // The second life emits like the first: 0.5 s x 8 adds 4 to the 4 already there.
    EXPECT_EQ(Batch().particles.count, 8);
    EXPECT_TRUE(e->Update(0.5f));
    EXPECT_FALSE(e->active);
}

TEST_F(ParticleEmitterTest, TenPerSecondInSteps16MsEmitsFirstInTheSeventhStep)
{
    MakeDescription(description, manager, 10.0f, 5.0f);
    ParticleEmitter* e = manager.Spawn(&description, false);
    // Six steps make 0.096 s, just short of the 0.1 s between two particles.
    for (int i = 0; i < 6; ++i) e->Update(0.016f);
    EXPECT_EQ(Batch().particles.count, 0);
    e->Update(0.016f);
    EXPECT_EQ(Batch().particles.count, 1);
    // The carry is time in seconds: 7 x 0.016 = 0.112, less the 0.1 spent on one particle. Summing
    // in float makes a tolerance necessary.
    EXPECT_NEAR(e->emissionCarry, 0.012f, 1e-5f);
}

TEST_F(ParticleEmitterTest, EmissionShapesPlaceParticlesOnTheirSurface)
{
    struct Case {
        const char* name;
        Vector3 extents;
        float radius;
        bool onEdge;
    };
    const Case cases[] = {
        {"box edge with one extent", Vector3(2, 0, 0), -1.0f, true},
        {"sphere surface", Vector3(), 3.0f, false},
        {"sphere edge", Vector3(), 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A manager and description per case give each shape an empty batch, so the count of 100
        // is its own.
        ParticleManager m;
        ParticleEmitterDescription d;
        MakeDescription(d, m, 1000.0f, 5.0f);
        d.emissionExtents = c.extents;
        d.emissionRadius = c.radius;
        d.emitOnEdge = c.onEdge;
        ParticleEmitter* e = m.Spawn(&d, false);
        e->Update(0.1f);
        ASSERT_EQ(d.batch->particles.count, 100);
        for (int i = 0; i < d.batch->particles.count; ++i) {
            const Vector3 p = d.batch->particles.items[i].position;
            if (c.radius < 0.0f) {
                // Extents are half sizes, measured from the centre, so an extent of 2 puts the
                // edge at -2 or 2. This value and the radius of 3 below are fixed numbers, so a
                // case with other sizes needs new expectations.
                EXPECT_EQ(std::fabs(p.x), 2.0f);
                EXPECT_EQ(p.y, 0.0f);
                EXPECT_EQ(p.z, 0.0f);
            } else {
                EXPECT_NEAR(Length(p), 3.0f, 1e-4f);
            }
        }
    }
}

// Neither shape has a surface to choose a point on. The particles must still land on the emission
// centre, without a division by a zero length or area turning the position into NaN.
TEST_F(ParticleEmitterTest, DegenerateShapesEmitAtTheEmissionCentre)
{
    struct Case {
        const char* name;
        Vector3 extents;
        float radius;
    };
    const Case cases[] = {
        {"box without extents", Vector3(), -1.0f},
        {"sphere of radius 0", Vector3(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleManager m;
        ParticleEmitterDescription d;
        MakeDescription(d, m, 100.0f, 5.0f);
        d.emissionExtents = c.extents;
        d.emissionRadius = c.radius;
        d.emitOnEdge = true;
        d.emissionOffset = Vector3(1, 2, 3);
        ParticleEmitter* e = m.Spawn(&d, false);
        // The attachment belongs to the emitter, not the description, so it can be set only after
        // Spawn and before the step that emits.
        e->attachment.m[12] = 10.0f;
        e->Update(0.1f);
        ASSERT_EQ(d.batch->particles.count, 10);
        const Vector3 p = d.batch->particles.items[0].position;
        // The offset's X of 1 plus the attachment's 10; Y and Z come from the offset alone.
        EXPECT_EQ(p.x, 11.0f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_EQ(p.z, 3.0f);
    }
}

TEST_F(ParticleEmitterTest, PositionIsPlacedByLocalAndAttachmentButVelocityOnlyByLocal)
{
    MakeDescription(description, manager, 10.0f, 5.0f);
    // Equal bounds leave nothing to chance, so the result can be worked out by hand.
    description.particles.items[0].minVelocity = Vector3(1, 0, 0);
    description.particles.items[0].maxVelocity = Vector3(1, 0, 0);
    // The emitter's own orientation turns X onto Y; the attachment turns X onto Z and moves.
    description.orientation.Identity();
    // Elements 0 to 2 say where X goes and 4 to 6 where Y goes: (1,0,0) becomes (0,1,0), and
    // (0,1,0) becomes (-1,0,0).
    description.orientation.m[0] = 0.0f;
    description.orientation.m[1] = 1.0f;
    description.orientation.m[4] = -1.0f;
    description.orientation.m[5] = 0.0f;
    description.emissionOffset = Vector3(1, 0, 0);
    ParticleEmitter* e = manager.Spawn(&description, false);
    // Only the changed elements are written, which relies on a default Matrix44 being the
    // identity: its element 5 of 1 is what keeps Y.
    Matrix44 attachment;
    attachment.m[0] = 0.0f;
    attachment.m[2] = -1.0f;
    attachment.m[8] = 1.0f;
    attachment.m[10] = 0.0f;
    attachment.m[12] = 5.0f;
    e->attachment = attachment;
    e->Update(0.1f);
    ASSERT_EQ(Batch().particles.count, 1);
    const Particle& p = Batch().particles.items[0];
    EXPECT_NEAR(p.position.x, 5.0f, 1e-6f);  // offset (1,0,0) -> local (0,1,0) -> attachment keeps Y
    EXPECT_NEAR(p.position.y, 1.0f, 1e-6f);
    EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f);  // turned by local only
    EXPECT_NEAR(p.velocity.y, 1.0f, 1e-6f);
    EXPECT_NEAR(p.orbitCentre.x, 5.0f, 1e-6f);
}

TEST_F(ParticleEmitterTest, VelocityRotationTurnsTheVelocityAndSetsTheSpriteRotation)
{
    MakeDescription(description, manager, 10.0f, 5.0f);
    ParticleEmitterDescriptionPart& part = description.particles.items[0];
    part.minVelocity = part.maxVelocity = Vector3(10, 0, 0);
    // A quarter turn about Z takes (10,0,0) to (0,10,0). The speed must stay 10.
    part.minVelocityRotation = part.maxVelocityRotation = Vector3(0, 0, 3.1415927f / 2.0f);
    ParticleEmitter* e = manager.Spawn(&description, false);
    e->Update(0.1f);
    ASSERT_EQ(Batch().particles.count, 1);
    const Particle& p = Batch().particles.items[0];
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 10.0f, 1e-5f);
    // For a velocity pointing straight along +Y the sprite needs no turn.
    EXPECT_NEAR(p.rotation, 0.0f, 1e-6f);
}

TEST_F(ParticleEmitterTest, PreWarmRunsStepsOfTenMillisecondsCountedInFloat)
{
    struct Case {
        float preWarm;
        bool active;
        int steps;
    };
    // Each active case runs one step more than preWarm / 0.01: 0.05 gives 6 and 1.0 gives 101. An
    // emitter that starts inactive skips the pre-warm altogether.
    const Case cases[] = {{0.05f, true, 6}, {0.1f, true, 11}, {1.0f, true, 101}, {1.0f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preWarm);
        ParticleManager m;
        ParticleEmitterDescription d;
        MakeDescription(d, m, 10.0f, 5.0f);
        d.preWarmUp = c.preWarm;
        d.active = c.active;
        ParticleEmitter* e = m.Spawn(&d, false);
        // The pre-warm happens inside Spawn, so the age shows the steps without any Update: 6
        // steps leave 0.06.
        EXPECT_NEAR(e->age, c.steps * 0.01f, 1e-4f);
        // Pre-warm particles are not aged: they all still have their full life.
        for (int i = 0; i < d.batch->particles.count; ++i) EXPECT_EQ(d.batch->particles.items[i].life, 5.0f);
    }
}

TEST_F(ParticleEmitterTest, ChildrenFollowTheirParentAndAreRemovedWhenTheirLifeEnds)
{
    MakeDescription(description, manager, 10.0f, 5.0f);
    auto* shortChild = new ParticleEmitterDescription();
    auto* longChild = new ParticleEmitterDescription();
    // With a life of 0.3 this child survives the first step of 0.2 and ends in the second, at 0.4.
    MakeDescription(*shortChild, manager, 10.0f, 5.0f, 0.3f);
    MakeDescription(*longChild, manager, 10.0f, 5.0f);
    description.children.Add(shortChild);
    description.children.Add(longChild);
    ParticleEmitter* e = manager.Spawn(&description, false);
    ASSERT_EQ(e->children.count, 2);
    EXPECT_EQ(manager.emitterPool.live.count, 3);
    EXPECT_EQ(manager.emitters.count, 1);  // children are stepped by their parent only
    // Only the parent is moved; its next Update has to pass the attachment on to the children.
    e->attachment.m[13] = 7.0f;
    EXPECT_TRUE(e->Update(0.2f));
    EXPECT_EQ(e->children.items[1]->attachment.m[13], 7.0f);
    EXPECT_TRUE(e->Update(0.2f));
    ASSERT_EQ(e->children.count, 1);
    // The list closes up after the removal, so the long-lived child moves from index 1 to 0, and
    // the removed emitter has gone back to the pool.
    EXPECT_EQ(e->children.items[0]->description, longChild);
    EXPECT_EQ(manager.emitterPool.live.count, 2);
    EXPECT_TRUE(e->Update(0.2f));
    delete shortChild;
    delete longChild;
    // The description outlives this test body as part of the fixture, so its list must not keep
    // pointers to the two deleted objects.
    description.children.count = 0;
}

TEST_F(ParticleEmitterTest, NothingToEmitFromADescriptionWithoutParticleTypes)
{
    MakeDescription(description, manager, 100.0f, 5.0f);
    // The batch stays bound, so the empty type list alone is what stops the 50 particles that
    // would be due.
    description.particles.count = 0;
    ParticleEmitter* e = manager.Spawn(&description, false);
    EXPECT_TRUE(e->Update(0.5f));
    EXPECT_EQ(Batch().particles.count, 0);
}

TEST_F(ParticleEmitterTest, SameSeedGivesTheSameParticles)
{
    MakeDescription(description, manager, 100.0f, 5.0f);
    ParticleEmitterDescriptionPart& part = description.particles.items[0];
    part.minVelocity = Vector3(-1, -2, -3);
    part.maxVelocity = Vector3(1, 2, 3);
    part.minLife = 1.0f;
    description.emissionExtents = Vector3(1, 2, 3);
    // Seeding before Spawn, not just before Update, covers any draw made while spawning.
    Random::Seed(99);
    manager.Spawn(&description, false)->Update(0.1f);
    Random::Seed(99);
    manager.Spawn(&description, false)->Update(0.1f);
    ASSERT_EQ(Batch().particles.count, 20);
    // Both emitters use one description and so one batch: the first fills indices 0 to 9, the
    // second 10 to 19.
    for (int i = 0; i < 10; ++i) {
        const Particle& a = Batch().particles.items[i];
        const Particle& b = Batch().particles.items[i + 10];
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.velocity.z, b.velocity.z);
        EXPECT_EQ(a.life, b.life);
    }
    // Shows that the draws do vary, so the equal pairs above are not just one constant position.
    EXPECT_NE(Batch().particles.items[0].position.x, Batch().particles.items[1].position.x);
}

}  // namespace

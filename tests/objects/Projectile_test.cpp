// Shots in flight: preparation, straight flight and ageing, the homing states (inactive,
// homing, lock lost), turning, hits from either side of a pair, death with its emitters
// and the bus, and the trail's look by collision type, behaviour and piercing.
#include "objects/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EntityTestSupport.h"
#include "ShipTestSupport.h"
#include "objects/ProjectileData.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "render/StreakTrail.h"
#include "shell/Message.h"
#include "shell/NameId.h"

namespace {

// A shot at the origin aimed along +z; the manager's first description waits inactive
// until a hit wakes it, as the game's Hit emitters do.
class ProjectileTest : public ::testing::Test {
protected:
    // The numbers keep the arithmetic simple: speed 100 and a life of one second. The maximum
    // speed equals the starting speed, so a homing shot doesn't speed up unless a test raises the
    // limit.
    ProjectileTest()
    {
        type.name = "Bolt";
        type.speed = 100.0f;
        type.lifeTime = 1.0f;
        type.mass = 0.5f;
        type.damage = 20;
        type.acceleration = 100.0f;
        type.maxSpeed = 100.0f;
        sparks = particles.GetDescription(NameToId("TestSparks"));
        sparks->library = &particles;
        sparks->active = false;
        sparks->lifeTime = 0.08f;
        shot.SetParticleManager(&particles);
        // The trail is built on this shot's own trail type, so the look chosen when firing is the
        // one the trail reads.
        shot.SetTrail(new StreakTrail(&shot.GetTrailType()));
    }

    // Follows the order a spawn needs. The old state is cleared first, then Init sets position and
    // type, then the collision type is set. ResetTrail comes last, because the look depends on
    // collision type, behaviour and piercing, and the first point is laid at the new position.
    // Changes to the type belong before this call.
    void Fire(const Vector3& at = Vector3(), int collisionType = COLLISION_TYPE_PLAYER_SHOT)
    {
        Matrix44 aim;
        aim(3, 0) = at.x;
        aim(3, 1) = at.y;
        aim(3, 2) = at.z;
        shot.ResetForSpawn(nullptr);
        shot.Init(aim, &type);
        shot.GetCollisionObject()->SetType(collisionType);
        shot.ResetTrail();
    }

    // Starting from a description marked inactive leaves the emitter dormant. The shot then holds
    // it under the hit key until something strikes.
    ParticleEmitter* GiveHitEmitter()
    {
        ParticleEmitter* emitter = particles.Acquire(false);
        emitter->Start(sparks);
        shot.AddEmitter(ProjectileData::kHitEmitter, emitter);
        return emitter;
    }

    static Vector3 Forward(const Projectile& p) { return p.GetMatrix().GetForward(); }

    // The shot is declared last and so destroyed first, while the manager and type it points to
    // still exist.
    ParticleManager particles;
    ParticleEmitterDescription* sparks = nullptr;
    ProjectileData type;
    Projectile shot{nullptr};
};

TEST_F(ProjectileTest, ConstructionValues)
{
    Projectile fresh(nullptr);
    EXPECT_EQ(fresh.GetSpawnRecord().kind, ENTITY_KIND_PROJECTILE);
    EXPECT_EQ(fresh.GetData(), nullptr);
    EXPECT_EQ(fresh.GetTarget(), nullptr);
    EXPECT_EQ(fresh.GetAge(), 0.0f);
    EXPECT_FALSE(fresh.IsLockLost());
    EXPECT_EQ(fresh.GetEmitterCount(), 0);
    EXPECT_EQ(fresh.GetTrail(), nullptr);
    const StreakType& look = fresh.GetTrailType();
    EXPECT_FLOAT_EQ(look.interval, 0.025f);
    EXPECT_FLOAT_EQ(look.intervalTimer, 0.025f);
    EXPECT_FLOAT_EQ(look.pointLifetime, 0.8f);
    EXPECT_FLOAT_EQ(look.startWidth, 2.0f);
    EXPECT_FLOAT_EQ(look.startAlpha, 0.25f);
    EXPECT_FLOAT_EQ(look.maxPoints, 200.0f);
}

TEST_F(ProjectileTest, InitAimsAlongTheForwardAxisAtTheTypesSpeed)
{
    Matrix44 aim;  // a quarter turn about up: forward is +x
    aim(0, 0) = 0.0f;
    aim(0, 2) = -1.0f;
    aim(2, 0) = 1.0f;
    aim(2, 2) = 0.0f;
    aim(3, 1) = 5.0f;
    // Forward is row 2 of the matrix, here (1, 0, 0), and times the speed of 100 it gives the
    // velocity (100, 0, 0).
    shot.Init(aim, &type);
    EXPECT_EQ(shot.GetData(), &type);
    EXPECT_FLOAT_EQ(shot.GetVelocity().x, 100.0f);
    EXPECT_FLOAT_EQ(shot.GetVelocity().z, 0.0f);
    EXPECT_FLOAT_EQ(shot.GetMass(), 0.5f);
    EXPECT_FLOAT_EQ(shot.GetHomingSpeed(), 100.0f);
    EXPECT_FLOAT_EQ(shot.GetPosition().y, 5.0f);
    // The model instance is already in place after Init, so a shot drawn before its first Update
    // doesn't appear at its old position.
    EXPECT_FLOAT_EQ(shot.GetModelInstance()->position.y, 5.0f);
    EXPECT_FLOAT_EQ(shot.GetModelInstance()->world(2, 0), 1.0f);
}

TEST_F(ProjectileTest, StraightFlightLivesThroughItsLifeTimeAndEndsPastIt)
{
    Fire(Vector3(0.0f, 0.0f, 10.0f));
    MessageLog bus({MSG_ENTITY_DIED, MSG_TRIGGER_EVENT});
    // Quarter seconds add up exactly: after four the age equals the life time.
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_TRUE(shot.Update(0.25f)) << frame;
        EXPECT_FLOAT_EQ(shot.GetPosition().z, 10.0f + 25.0f * frame);
        EXPECT_FLOAT_EQ(shot.GetModelInstance()->position.z, 10.0f + 25.0f * frame);
        // The head trails the shot by one frame because it is set before the step: after frame 1
        // the shot is at 35 and the head still at 10.
        EXPECT_FLOAT_EQ(shot.GetTrail()->head.z, 10.0f + 25.0f * (frame - 1));
    }
    // The end needs an age greater than the life time. At exactly 1.0 the shot is alive, and the
    // fifth quarter second takes it to 1.25 and ends it.
    EXPECT_EQ(shot.GetAge(), 1.0f);
    EXPECT_TRUE(shot.GetTrail()->emitting);
    EXPECT_FALSE(shot.Update(0.25f));
    EXPECT_FLOAT_EQ(shot.GetPosition().z, 110.0f);  // no step on the frame it ends
    EXPECT_FALSE(shot.GetTrail()->emitting);
    EXPECT_TRUE(bus.messages.empty());
}

TEST_F(ProjectileTest, TrailFollowsTheShotsAxesUnlessItPierces)
{
    Matrix44 aim;
    aim(0, 0) = 0.0f;
    aim(0, 2) = -1.0f;
    aim(2, 0) = 1.0f;
    aim(2, 2) = 0.0f;
    for (bool piercing : {false, true}) {
        type.piercing = piercing;
        // The same shot serves both passes, so the orientation is reset first. Otherwise the turn
        // copied in the first pass would still be there in the piercing one.
        shot.GetTrail()->orientation.Identity();
        shot.Init(aim, &type);
        shot.Update(0.01f);
        EXPECT_FLOAT_EQ(shot.GetTrail()->orientation(2, 0), piercing ? 0.0f : 1.0f) << piercing;
    }
}

TEST_F(ProjectileTest, HomingShotFliesStraightThroughItsInactiveTimeAgeingTwiceAsFast)
{
    type.behaviour = ProjectileData::kBehaviourHoming;
    // Just above four frames of 0.125, so the fourth frame, at 0.5, is still inactive and the
    // fifth, at 0.625, is past it.
    type.inactiveTime = 0.5001f;
    type.lifeTime = 5.0f;
    TestShip target(Vector3(100.0f, 0.0f, 100.0f));
    Fire();
    shot.SetTarget(&target);
    target.AddIncomingMissile(&shot);  // the ship, going first, clears the shot's target
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_TRUE(shot.Update(0.125f));
        EXPECT_FLOAT_EQ(Forward(shot).x, 0.0f) << frame;
        EXPECT_FLOAT_EQ(shot.GetPosition().z, 12.5f * frame);
    }
    // Four inactive frames count 0.25 each and make 1.0. The fifth frame homes and adds the plain
    // 0.125, giving 1.125.
    EXPECT_FLOAT_EQ(shot.GetAge(), 1.0f);
    EXPECT_FALSE(shot.IsLockLost());
    shot.Update(0.125f);
    EXPECT_GT(Forward(shot).x, 0.0f);  // turning towards the target on its right
    EXPECT_FLOAT_EQ(shot.GetAge(), 1.125f);
}

TEST_F(ProjectileTest, HomingStepTurnsByTheGainedShareOfTheRemainingAngle)
{
    type.behaviour = ProjectileData::kBehaviourHoming;
    type.lifeTime = 5.0f;
    type.acceleration = 600.0f;
    type.maxSpeed = 105.0f;
    TestShip target(Vector3(100.0f, 0.0f, 100.0f));
    Fire();
    shot.SetTarget(&target);
    target.AddIncomingMissile(&shot);  // the ship, going first, clears the shot's target
    const float dt = 1.0f / 60.0f;
    ASSERT_TRUE(shot.Update(dt));

    const float theta = 3.14159265f / 4.0f;
    // The angle to the target is 45 degrees, about 0.785. Times 0.017453333, 1/60 and 100 this
    // makes a turn of about 0.0228 radians. The turn uses the speed of 100, not the 105 the frame
    // ends with.
    const float turned = theta * 0.017453333f * dt * 100.0f;
    const Vector3 f = Forward(shot);
    EXPECT_NEAR(f.x, std::sin(turned), 1e-5f);
    EXPECT_NEAR(f.z, std::cos(turned), 1e-5f);
    EXPECT_NEAR(f.Length(), 1.0f, 1e-5f);
    // Accelerated by 600·dt = 10, held at the maximum of 105.
    EXPECT_FLOAT_EQ(shot.GetHomingSpeed(), 105.0f);
    EXPECT_NEAR(shot.GetVelocity().Length(), 105.0f, 1e-3f);
    // The step is taken after both the turn and the gain in speed: along the new forward axis at
    // 105, so z comes to about 1.7495.
    EXPECT_NEAR(shot.GetPosition().z, std::cos(turned) * 105.0f * dt, 1e-4f);
    // The collision test still measures the path with the type's speed.
    EXPECT_FLOAT_EQ(shot.GetSpeed(), 100.0f);

    // Over many frames the shot comes round onto a distant target (a near one it would
    // overshoot, falling behind it).
    target.SetPosition(Vector4(1000.0f, 0.0f, 1000.0f, 1.0f));
    for (int i = 0; i < 120; ++i) shot.Update(dt);
    Vector4 to = target.GetPosition() - shot.GetPosition();
    Vector3 toTarget(to.x, to.y, to.z);
    toTarget.Normalize();
    // A dot product above 0.99 means the shot points within about eight degrees of the target
    // after two more seconds.
    EXPECT_GT(Forward(shot).Dot(toTarget), 0.99f);
    EXPECT_FALSE(shot.IsLockLost());
}

TEST_F(ProjectileTest, HomingShotLosesItsLockForGood)
{
    type.behaviour = ProjectileData::kBehaviourHoming;
    type.lifeTime = 5.0f;
    // Acceleration is high enough to tell the two kinds of step apart. A homing frame of 0.1 would
    // reach speed 130 and move 13, while a shot without its lock moves 10.
    type.acceleration = 300.0f;
    type.maxSpeed = 400.0f;
    // A target that has fallen behind costs the shot its movement for that frame, whereas a
    // missing or dead one lets it fly straight on at once.
    const struct {
        const char* what;
        bool hasTarget;
        bool dead;
        Vector3 at;
        bool movesOnTheFrameItLoses;
    } cases[] = {
        {"target behind", true, false, Vector3(0.0f, 0.0f, -50.0f), false},
        {"no target", false, false, Vector3(), true},
        {"dead target", true, true, Vector3(0.0f, 0.0f, 50.0f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestShip target(c.at);
        target.dead = c.dead;
        // Firing again clears the lost lock of the previous case. Without that, the later cases
        // would pass whatever their target did.
        Fire();
        shot.SetTarget(c.hasTarget ? &target : nullptr);
        shot.Update(0.1f);
        EXPECT_TRUE(shot.IsLockLost());
        EXPECT_FLOAT_EQ(shot.GetPosition().z, c.movesOnTheFrameItLoses ? 10.0f : 0.0f);
        EXPECT_FLOAT_EQ(shot.GetVelocity().z, 100.0f);  // the type's speed along the last line
        // The target coming round in front again changes nothing.
        target.dead = false;
        target.SetPosition(Vector4(30.0f, 0.0f, 200.0f, 1.0f));
        // Even setting a target afresh doesn't restore the lock. Only another spawn does.
        shot.SetTarget(&target);
        const float zBefore = shot.GetPosition().z;
        shot.Update(0.1f);
        EXPECT_TRUE(shot.IsLockLost());
        EXPECT_FLOAT_EQ(Forward(shot).x, 0.0f);
        EXPECT_FLOAT_EQ(shot.GetPosition().z, zBefore + 10.0f);
        // The ship is local to this pass of the loop, so the shot must let go of it before it is
        // destroyed.
        shot.SetTarget(nullptr);
    }
}

TEST_F(ProjectileTest, HitByAShipEndsTheShotAndWakesItsHitEmitterWhereItStruck)
{
    Fire(Vector3(0.0f, 0.0f, 40.0f));
    ParticleEmitter* hit = GiveHitEmitter();
    EXPECT_FALSE(hit->active);
    TestShip ship(Vector3(0.0f, 0.0f, 42.0f));
    ship.Collide(&shot);  // the ship's side of the pair: Ship → CollideWithShip → OnHit

    ASSERT_EQ(ship.shotsTaken.size(), 1u);
    EXPECT_FLOAT_EQ(ship.GetHealth(), 80.0f);
    EXPECT_TRUE(hit->active);
    // The emitter is placed at the shot's position, 40, and not at the ship's, 42.
    EXPECT_FLOAT_EQ(hit->attachment(3, 2), 40.0f);
    EXPECT_EQ(shot.GetEmitterCount(), 0);
    EXPECT_EQ(particles.emitters.Find(hit), 0);  // still the manager's, playing out
    // A hit ends the shot by raising its age to the life time. That alone doesn't count as over,
    // but the next Update takes it to 1.01 and returns false.
    EXPECT_FLOAT_EQ(shot.GetAge(), 1.0f);
    EXPECT_FALSE(shot.Update(0.01f));
    EXPECT_EQ(particles.emitters.Find(hit), 0);  // the shot's death does not take it back
}

TEST_F(ProjectileTest, PiercingShotHitsEveryShipAndSparksOnlyAtTheFirst)
{
    type.piercing = true;
    Fire();
    ParticleEmitter* hit = GiveHitEmitter();
    TestShip first(Vector3(0.0f, 0.0f, 2.0f)), second(Vector3(0.0f, 0.0f, 5.0f));
    first.Collide(&shot);
    const Matrix44 struck = hit->attachment;
    // Moves the shot by 2 units, so an emitter placed again at the second hit would show a
    // different z.
    shot.Update(0.02f);
    second.Collide(&shot);
    EXPECT_FLOAT_EQ(first.GetHealth(), 80.0f);
    EXPECT_FLOAT_EQ(second.GetHealth(), 80.0f);
    EXPECT_EQ(hit->attachment(3, 2), struck(3, 2));  // not moved by the second hit
    // The age holds just the one frame flown. A piercing shot isn't aged to its end by a hit, so
    // it lives on to strike the next ship.
    EXPECT_FLOAT_EQ(shot.GetAge(), 0.02f);
    EXPECT_TRUE(shot.Update(0.02f));
}

TEST_F(ProjectileTest, FromTheShotsSideTheOtherTakesItButTheShotFliesOn)
{
    Fire();
    ParticleEmitter* hit = GiveHitEmitter();
    TestShip ship(Vector3(0.0f, 0.0f, 1.0f));
    // The roles are swapped compared with ship.Collide. The ship takes the damage of 20, but the
    // shot neither ages nor wakes its emitter; that happens when the ship handles the pair.
    shot.Collide(&ship);
    EXPECT_EQ(ship.shotsTaken.size(), 1u);
    EXPECT_FLOAT_EQ(ship.GetHealth(), 80.0f);
    EXPECT_EQ(shot.GetAge(), 0.0f);
    EXPECT_FALSE(hit->active);
    EXPECT_EQ(shot.GetEmitter(ProjectileData::kHitEmitter), hit);
}

TEST_F(ProjectileTest, DeathGivesBackTheEmittersItStillHoldsAndSendsNothing)
{
    MessageLog bus({MSG_ENTITY_DIED, MSG_TRIGGER_EVENT});
    Fire();
    ParticleEmitter* hit = GiveHitEmitter();
    ParticleEmitter* other = particles.Acquire(false);
    // A second emitter under another key shows that death returns whatever the shot holds, not
    // just the hit emitter.
    shot.AddEmitter(3, other);
    ASSERT_EQ(particles.emitters.count, 2);
    EXPECT_TRUE(shot.Update(0.5f));
    EXPECT_FALSE(shot.Update(0.6f));
    EXPECT_EQ(particles.emitters.count, 0);
    EXPECT_EQ(shot.GetEmitterCount(), 0);
    EXPECT_EQ(shot.GetEmitter(ProjectileData::kHitEmitter), nullptr);
    EXPECT_LT(particles.emitters.Find(hit), 0);
    EXPECT_TRUE(bus.messages.empty());
}

TEST_F(ProjectileTest, AnEmitterTheManagerTookBackIsNoLongerTheShots)
{
    Fire(Vector3(0.0f, 0.0f, 40.0f));
    ParticleEmitter* hit = GiveHitEmitter();
    particles.Release(hit);
    ParticleEmitter* someoneElses = particles.Acquire(false);
    ASSERT_EQ(someoneElses, hit);  // the pool hands the same object out again
    // The object is the same one the shot was given, so comparing pointers can't tell that it has
    // changed hands. The shot still has to treat it as gone, or it would move and release an
    // emitter that now belongs to someone else.
    EXPECT_EQ(shot.GetEmitter(ProjectileData::kHitEmitter), nullptr);
    TestShip ship;
    ship.Collide(&shot);
    EXPECT_EQ(someoneElses->attachment(3, 2), 0.0f);  // not moved to the point of impact
    shot.ReleaseEmitters();
    EXPECT_EQ(particles.emitters.Find(someoneElses), 0);  // left with its new owner
}

TEST_F(ProjectileTest, TrailLookByCollisionTypeBehaviourAndPiercing)
{
    const Vector3 red(1.0f, 0.0f, 0.0f), pink(1.0f, 0.58f, 1.0f);
    const struct {
        int collisionType;
        int behaviour;
        bool piercing;
        float lifetime, width, alpha;
        Vector3 colour;
    } cases[] = {
        {6, 1, false, 2.0f, 2.0f, 1.0f, red},   {6, 1, true, 2.0f, 2.0f, 1.0f, red},
        {6, 0, false, 0.1f, 0.4f, 1.0f, red},   {6, 0, true, 0.1f, 0.4f, 1.0f, red},
        {5, 1, true, 1.0f, 8.0f, 1.0f, pink},   {5, 1, false, 2.0f, 2.0f, 1.0f, pink},
        {5, 0, true, 1.0f, 4.0f, 1.0f, pink},   {5, 0, false, 0.0f, 2.0f, 0.25f, pink},
        {9, 0, false, 0.0f, 2.0f, 0.25f, pink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collisionType << "/" << c.behaviour << "/" << c.piercing);
        type.behaviour = c.behaviour;
        type.piercing = c.piercing;
        Fire(Vector3(3.0f, 0.0f, 0.0f), c.collisionType);
        const StreakType& look = shot.GetTrailType();
        // One shot runs through all the cases, so each look must be written in full. A value left
        // from the row before would show here.
        EXPECT_FLOAT_EQ(look.pointLifetime, c.lifetime);
        EXPECT_FLOAT_EQ(look.startWidth, c.width);
        EXPECT_FLOAT_EQ(look.startAlpha, c.alpha);
        EXPECT_FLOAT_EQ(look.colour.x, c.colour.x);
        EXPECT_FLOAT_EQ(look.colour.y, c.colour.y);
        EXPECT_FLOAT_EQ(look.colour.z, c.colour.z);
        const StreakTrail* trail = shot.GetTrail();
        ASSERT_EQ(trail->points.count, 1);
        EXPECT_FLOAT_EQ(trail->points[0].position.x, 3.0f);
        // The first point takes its width from the look, which therefore has to be chosen before
        // that point is laid.
        EXPECT_FLOAT_EQ(trail->points[0].width, c.width);
        EXPECT_TRUE(trail->emitting);
    }
}

TEST_F(ProjectileTest, RestartingATrailLeavesItsPlaceInTheScenesList)
{
    Fire();
    shot.GetTrail()->listed = true;
    shot.GetTrail()->emitting = false;
    Fire();
    // The flag records a place in the scene's list that a restart doesn't touch. Clearing it here
    // would make it disagree with that list.
    EXPECT_TRUE(shot.GetTrail()->listed);
    EXPECT_TRUE(shot.GetTrail()->emitting);
}

TEST_F(ProjectileTest, PiercingShotsInTheTreeAreThePlayersPiercingOnes)
{
    // Both conditions are needed: type 5 without piercing and type 6 with it are each refused.
    const struct {
        int collisionType;
        bool piercing;
        bool expected;
    } cases[] = {{5, true, true}, {5, false, false}, {6, true, false}, {6, false, false}};
    for (const auto& c : cases) {
        type.piercing = c.piercing;
        Fire(Vector3(), c.collisionType);
        EXPECT_EQ(shot.IsPiercingShot(), c.expected) << c.collisionType << " " << c.piercing;
    }
}

}  // namespace

// The enemy over scripted player positions with the seeded generator: roaming, noticing the
// player, charging, flanking, turning away, the evasive manoeuvres, stationary enemies, the
// weapon matrix and firing, hits shield first, the death spin, the explosion, the drop, the
// death messages and the spawn effects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EnemyTestSupport.h"
#include "EntityTestSupport.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/ShipStat.h"
#include "platform/Random.h"
#include "render/Light.h"
#include "render/ParticleEmitter.h"
#include "render/StreakTrail.h"
#include "shell/Message.h"

namespace {

// At this step 20 frames make a second, and an enemy at speed 20 flies one unit a frame.
constexpr float kDt = 0.05f;

// A world matrix at p whose forward axis is f (unit).
Matrix44 Facing(const Vector3& p, const Vector3& f)
{
    // The helper axis must not be parallel to f, or the cross product would be zero and could not
    // be normalised. For f = (0, 1, 0) the x axis is used instead.
    Vector3 up = std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    Vector3 right = up.Cross(f).GetNormalized();
    // The helper axis need not be at right angles to f, so up is worked out again from the two
    // finished axes.
    up = f.Cross(right).GetNormalized();
    Matrix44 m;
    const Vector3 rows[4] = {right, up, f, p};
    for (int r = 0; r < 4; ++r) {
        // Rows 0 to 2 are the axes and row 3 is the position. The fourth column is not written and
        // keeps what the default constructor gave it.
        m(r, 0) = rows[r].x;
        m(r, 1) = rows[r].y;
        m(r, 2) = rows[r].z;
    }
    return m;
}

float Angle(const Vector3& a, const Vector3& b)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // so it is clamped first.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, a.GetNormalized().Dot(b.GetNormalized()))));
}

// The upper 3x3 of m is a rotation: unit rows at right angles, determinant 1 (no shrinking,
// no mirroring).
void ExpectRotation(const Matrix44& m, const char* what)
{
    SCOPED_TRACE(what);
    const Vector3 rows[3] = {Vector3(m(0, 0), m(0, 1), m(0, 2)), Vector3(m(1, 0), m(1, 1), m(1, 2)),
                             Vector3(m(2, 0), m(2, 1), m(2, 2))};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(rows[i].Dot(rows[j]), i == j ? 1.0f : 0.0f, 1e-4f) << i << "," << j;
    // A mirrored matrix also has unit rows at right angles and passes the loop above; the sign of
    // this triple product tells it apart.
    EXPECT_NEAR(rows[0].Cross(rows[1]).Dot(rows[2]), 1.0f, 1e-4f);
}

// The enemy is put together by hand rather than by the catalogue, so each number a test relies on
// is visible in Make. Tests set its fields directly and step it with Frame, or call a single
// behaviour alone.
class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Random::Seed(1234);
        services.sound = &sounds.engine;
        services.particles = &particles;
        services.arsenal = &arsenal;
        // The name must be known before Make asks for the weapon. Otherwise slot 0 would stay
        // empty and Primary would dereference null.
        arsenal.Know("PewGun");
        enemy = Make();
    }

    // An enemy flying along +z from the origin with plain values; the test changes what it needs.
    std::unique_ptr<Enemy> Make(const Vector3& at = Vector3(0, 0, 0),
                                const Vector3& forward = Vector3(0, 0, 1))
    {
        auto e = std::make_unique<Enemy>(nullptr, services);
        e->SetMaxHealth(100.0f);
        // speed is the normal value and currentSpeed the one a manoeuvre changes for a while, so
        // both must start equal.
        e->speed = e->currentSpeed = 20.0f;
        e->rotationSpeed = 60.0f;
        e->weaponRotationSpeed = 60.0f;
        e->aggroRange = 300.0f;
        e->fireRange = 200.0f;
        e->angleOfAttack = 0.0f;
        e->roamTimer = 2.0f;
        // Starting at the timer's value makes the first frame draw a roam point at once.
        e->roamElapsed = 2.0f;
        e->attackBehaviour = 0;
        e->fleeTime = 1.0f;
        // With the elapsed time already full, the first evasion does not wait.
        e->evasionTime = e->evasionElapsed = 1.0f;
        e->minFlankTimer = e->maxFlankTimer = 5.0f;
        e->flankTime = 5.0f;
        e->flankRadius = 100.0f;
        e->SetWeapons("PewGun", "");
        EntityData record;
        record.kind = ENTITY_KIND_ENEMY;
        record.id = 7;
        record.eventId = 70;
        record.orientation = Facing(at, forward);
        // The maximum health is set before the spawn record is applied; the hit tests then start
        // from a health of 100.
        e->InitFromSpawnRecord(record);
        // The spawn record turns the body but leaves the weapon matrix as it was, so the two are
        // lined up here by hand.
        e->SetWeaponMatrix(record.orientation);
        return e;
    }

    bool Frame(const Vector3& player, float dt = kDt)
    {
        // The position is set before the update, since this frame's steering and firing work from
        // it. The result is false once the enemy has finished dying.
        enemy->SetPlayerPosition(player);
        return enemy->Update(dt);
    }
    Vector3 Position() const
    {
        return Vector3(enemy->GetMatrix().m[12], enemy->GetMatrix().m[13], enemy->GetMatrix().m[14]);
    }
    // Requires a weapon in slot 0; tests that empty the slot look at GetWeapon instead.
    FakeWeapon& Primary() { return FakeArsenal::Of(enemy->GetWeapon(0)); }
    ParticleEmitter* GiveEmitter(int kind)
    {
        ParticleEmitter* e = particles.Acquire(false);
        e->Start(particles.GetDescription(NameToId("TestEffect" + std::to_string(kind))));
        // The emitter is started so that it has its description and then switched off, the state
        // in which CreateEnemy leaves one.
        e->SetActive(false);
        enemy->SetEmitter(kind, e);
        // The enemy keeps the description apart from the emitter, so it can start a new one after
        // the manager has taken the first back.
        enemy->SetEffectDescription(kind, e->description);
        return e;
    }
    SoundEffectInstance* GiveSound(int kind, bool loop = false)
    {
        // Add puts the effect into the engine's library, and its id is then used to create the
        // instance.
        SoundEffectInstance* s =
            sounds.engine.CreateSoundEffect(sounds.Add("EnemySound" + std::to_string(kind), loop));
        enemy->SetSound(kind, s);
        return s;
    }
    std::vector<int> Types() const
    {
        std::vector<int> out;
        for (const Message& m : log.messages) out.push_back(m.type);
        return out;
    }

    // Tests compare the whole list in order, so an unexpected message of one of these types fails
    // them too.
    MessageLog log{MSG_TRIGGER_EVENT, MSG_ACTIVATE,         MSG_ENTITY_DIED,       MSG_PLAYER_HIT_TARGET,
                   MSG_ENEMY_ENGAGED, MSG_ENEMY_DISENGAGED, MSG_ENGAGED_ENEMY_DIED};
    ParticleManager particles;
    SoundRig sounds;
    FakeArsenal arsenal;
    EnemyServices services;
    std::unique_ptr<Enemy> enemy;
};

// The roam points, drawn the way the enemy draws them, from the generator as it stands.
Vector3 NextRoamPoint(const Vector3& centre, float aggro)
{
    // The number of whole steps from minus to plus the aggro range. A range of 10 gives 21 steps,
    // and a drawn 25 leaves 25 % 21 = 4, that is 6 below the centre. A range of 0 gives one step,
    // the centre itself.
    const int n = static_cast<int>(aggro * 2.0f + 1.0f);
    // One statement for each coordinate keeps the draws in the order x, y, z; as arguments of a
    // single constructor call their order would be open.
    const float x = static_cast<float>(Random::Next() % n) + centre.x - aggro;
    const float y = static_cast<float>(Random::Next() % n) + centre.y - aggro;
    const float z = static_cast<float>(Random::Next() % n) + centre.z - aggro;
    return Vector3(x, y, z);
}

TEST_F(EnemyTest, RoamsAroundWhereItStartedAndDrawsAPointEveryFrameWithRoamTimerZero)
{
    // Starting away from the origin shows that the roam centre comes from the spawn place and is
    // not simply zero.
    enemy = Make(Vector3(50, 0, 0));
    enemy->roamTimer = 0.0f;
    enemy->aggroRange = 10.0f;
    const Vector3 far(5000, 0, 0);
    for (int frame = 0; frame < 5; ++frame) {
        // The generator is set to the same state before the frame and before the prediction, so
        // both draw the same three numbers.
        Random::Seed(99 + frame);
        // The direction is worked out before the enemy moves, so it has to be compared from the
        // position before the frame.
        const Vector3 before = Position();
        Frame(far);
        Random::Seed(99 + frame);
        const Vector3 expected = NextRoamPoint(Vector3(50, 0, 0), 10.0f);
        EXPECT_EQ(enemy->roamCentre.x, 50.0f);
        EXPECT_EQ(enemy->roamTarget.x, expected.x);
        EXPECT_EQ(enemy->roamTarget.y, expected.y);
        EXPECT_EQ(enemy->roamTarget.z, expected.z);
        EXPECT_GE(enemy->roamTarget.x, 40.0f);
        EXPECT_LE(enemy->roamTarget.x, 60.0f);
        EXPECT_FALSE(enemy->engaged);
        const Vector3 wanted = (enemy->roamTarget - before).GetNormalized();
        EXPECT_NEAR(enemy->desiredDirection.Dot(wanted), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EnemyTest, RoamPointsWaitForTheRoamTimer)
{
    enemy->roamTimer = 1.0f;
    Frame(Vector3(5000, 0, 0), 0.1f);  // roamElapsed started at the timer: drawn at once
    const Vector3 first = enemy->roamTarget;
    // Eight frames of 0.1 s bring the count to 0.8 s, short of the timer. The two further frames
    // below bring it to 1.0 s.
    for (int i = 0; i < 8; ++i) Frame(Vector3(5000, 0, 0), 0.1f);
    EXPECT_EQ(enemy->roamTarget.x, first.x);
    EXPECT_EQ(enemy->roamTarget.z, first.z);
    Frame(Vector3(5000, 0, 0), 0.1f);
    Frame(Vector3(5000, 0, 0), 0.1f);
    // The test fails only if all three coordinates repeat, since one of them may come out the same
    // by chance.
    EXPECT_FALSE(enemy->roamTarget.x == first.x && enemy->roamTarget.y == first.y &&
                 enemy->roamTarget.z == first.z);
}

TEST_F(EnemyTest, WithAggroRangeZeroItRoamsOnItsCentreAndOnlyAHitMakesItAttack)
{
    enemy->aggroRange = 0.0f;
    const Vector3 player(0, 0, 100);
    Frame(player);
    EXPECT_FALSE(enemy->engaged);
    EXPECT_EQ(enemy->roamTarget.x, 0.0f);  // n = 1: the centre itself
    EXPECT_EQ(enemy->roamTarget.y, 0.0f);
    EXPECT_EQ(enemy->roamTarget.z, 0.0f);
    // The hit is marked by hand. While the mark lasts the enemy goes for the player at any
    // distance, though its aggro range is 0.
    enemy->recentlyHit = true;
    Frame(Vector3(0, 1000, 0));
    EXPECT_NEAR(enemy->desiredDirection.y, 1.0f, 0.02f);  // attacking: towards the player
    EXPECT_EQ(enemy->roamCentre.x, 0.0f);
    // 4 s after the hit it forgets it and roams again, around where it is now.
    for (int i = 0; i < 81; ++i) Frame(Vector3(0, 1000, 0));
    EXPECT_FALSE(enemy->recentlyHit);
    const Vector3 here = Position();
    // The enemy has flown on by a unit a frame since the centre was set, hence the wide tolerance.
    EXPECT_NEAR(enemy->roamCentre.z, here.z, 2.0f);
    EXPECT_FALSE(enemy->engaged);
    // Attacking because of a hit does not count as engaging, so neither message is sent.
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EnemyTest, EngagesInsideAggroRangeAndSendsOneMessageEachWay)
{
    // The two distances lie on either side of the aggro range of 300. Each state is held for two
    // frames to show that the message goes with the change and not with the state.
    const Vector3 outside(0, 400, 0), inside(0, 250, 0);
    Frame(outside);
    EXPECT_FALSE(enemy->engaged);
    Frame(inside);
    Frame(inside);
    EXPECT_TRUE(enemy->engaged);
    Frame(Vector3(0, 2000, 0));
    Frame(Vector3(0, 2000, 0));
    EXPECT_FALSE(enemy->engaged);
    EXPECT_EQ(Types(), (std::vector<int>{MSG_ENEMY_ENGAGED, MSG_ENEMY_DISENGAGED}));
}

TEST_F(EnemyTest, ChargesTurningItsNoseOntoThePlayerAtAShrinkingRate)
{
    const Vector3 player(150, 0, 0);  // 90 degrees off the nose, inside aggro range
    float last = Angle(enemy->Forward(), player - Position());
    float lastStep = 10.0f;
    for (int i = 0; i < 60; ++i) {
        Frame(player);
        const float now = Angle(enemy->Forward(), player - Position());
        EXPECT_LT(now, last + 1e-4f);
        // The first steps are left out, and so are the late ones, where the change in angle has
        // become small.
        if (i > 2 && i < 20) {
            EXPECT_LT(last - now, lastStep + 1e-3f);  // turns less as it lines up
            lastStep = last - now;
        }
        last = now;
    }
    EXPECT_LT(last, 0.2f);
    // It always flies along its own nose.
    EXPECT_NEAR(enemy->GetVelocity().GetNormalized().Dot(enemy->Forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(enemy->GetVelocity().Length(), 20.0f, 1e-3f);
}

TEST_F(EnemyTest, TheBodyTurnsOnlyWhileTheAngleExceedsTheAngleOfAttack)
{
    // About 57 degrees, which the 45 degrees of the next frame do not exceed.
    enemy->angleOfAttack = 1.0f;  // radians
    Frame(Vector3(100, 0, 100));  // 45 degrees off: inside the angle of attack
    EXPECT_NEAR(enemy->Forward().z, 1.0f, 1e-6f);
    Frame(Vector3(100, 0, -10));  // about 96 degrees off
    EXPECT_LT(enemy->Forward().z, 1.0f - 1e-4f);
}

TEST_F(EnemyTest, FlankersBreakAwayInsideTheirRadiusAndComeBackOutsideIt)
{
    enemy->attackBehaviour = 1;
    enemy->flankTime = 5.0f;
    // flanking set means the break-away phase, and clear means the attack phase.
    enemy->flanking = true;
    Frame(Vector3(0, 0, 80));  // inside the flank radius, break-away phase: away
    EXPECT_NEAR(enemy->desiredDirection.z, -1.0f, 1e-4f);
    Frame(Vector3(0, 0, 150));  // outside it: back towards the player
    EXPECT_NEAR(enemy->desiredDirection.z, 1.0f, 1e-4f);
    // A phase change draws one number, even from equal bounds: the draws after it follow.
    Random::Seed(77);
    const int first = Random::Next(), second = Random::Next();
    Random::Seed(77);
    // A full count makes the next call change the phase, even with a time step of zero. Flank
    // takes the squared distance, here for a player 80 away.
    enemy->flankElapsed = enemy->flankTime;
    enemy->Flank(0.0f, 80.0f * 80.0f);
    EXPECT_EQ(Random::Next(), second) << "one draw (" << first << ") for the new phase";
    // With equal timer bounds every phase lasts exactly 5 s, whatever the generator gives.
    for (const unsigned seed : {1u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        enemy->flanking = true;
        // 4.99 s plus the frame's 0.02 s passes 5 s, so the phase changes within this one frame.
        enemy->flankElapsed = 4.99f;
        // Earlier frames have moved the enemy; putting it back keeps the player 80 away, inside
        // the flank radius of 100.
        enemy->SetPosition(Vector4(0, 0, 0, 1));
        Random::Seed(seed);
        Frame(Vector3(0, 0, 80), 0.02f);
        EXPECT_FALSE(enemy->flanking);
        EXPECT_EQ(enemy->flankTime, 5.0f);
        EXPECT_EQ(enemy->flankElapsed, 0.0f);
        EXPECT_NEAR(enemy->desiredDirection.z, 1.0f, 1e-3f);  // attack phase: towards, even inside
    }
}

TEST_F(EnemyTest, FlankPhasesOfUnequalBoundsAreDrawnBetweenThem)
{
    enemy->attackBehaviour = 1;
    enemy->minFlankTimer = 2.0f;
    enemy->maxFlankTimer = 6.0f;
    // A flank time of zero ends the phase in the first frame, which then draws the next one. A
    // fraction of 0.5 would give 0.5 * 4 + 2 = 4 s.
    enemy->flankTime = 0.0f;
    Random::Seed(55);
    Frame(Vector3(0, 0, 150));
    Random::Seed(55);
    EXPECT_FLOAT_EQ(enemy->flankTime, Random::Fraction() * 4.0f + 2.0f);
}

TEST_F(EnemyTest, TurnsAwayWhenCloseAndEvadesAfterItsFleeTimeWhenRecentlyHit)
{
    const Vector3 player(0, 0, 20);  // inside closestDistance 40
    Frame(player);
    EXPECT_NEAR(enemy->desiredDirection.z, -1.0f, 1e-3f);
    EXPECT_FALSE(enemy->evading);  // not hit: it only turns away
    enemy->recentlyHit = true;
    // A centre away from the enemy shows below that it was moved to where the enemy is.
    enemy->roamCentre = Vector3(5, 5, 5);
    Random::Seed(4321);
    int frames = 0;
    while (!enemy->evading && frames < 100) {
        // The enemy is held in place, or it would fly out of the close distance and stop counting
        // towards its evasion.
        enemy->SetPosition(Vector4(0, 0, 0, 1));
        Frame(player, 0.1f);
        ++frames;
    }
    EXPECT_EQ(enemy->roamCentre.x, 0.0f);
    // fleeTime 1.0 s at 0.1 s a frame (float sums); the first evasion starts at once.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    Random::Seed(4321);
    // The manoeuvres are numbered 0 to 6, and the choice has to be the first number drawn after
    // the seed.
    EXPECT_EQ(enemy->manoeuvre, Random::Next() % 7);
    EXPECT_TRUE(enemy->evading);
    // The player sat exactly on the nose, so "away" was exactly behind it: the enemy turned
    // about some axis across its nose, and its matrices stayed rotations.
    EXPECT_LT(enemy->Forward().z, 0.9f);
    ExpectRotation(enemy->GetMatrix(), "body");
    ExpectRotation(enemy->GetWeaponMatrix(), "weapons");
    EXPECT_NEAR(enemy->GetVelocity().Length(), 20.0f, 1e-3f);
}

TEST_F(EnemyTest, AWantedDirectionExactlyBehindOrZeroTurnsTheEnemyWithoutShrinkingIt)
{
    // In both cases the cross product of the nose and the wanted direction is zero, so it gives no
    // axis to turn about. Another axis has to be used, or the matrix would collapse.
    struct Case {
        const char* what;
        Vector3 desired;
    } cases[] = {
        {"exactly behind", Vector3(0, 0, -1)},
        {"zero", Vector3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy = Make();
        enemy->angleOfAttack = 0.0f;
        for (int i = 0; i < 20; ++i) {
            // Hold the wanted direction as the behaviours would have set it this frame.
            enemy->SetPlayerPosition(Vector3(0, 0, 150));
            enemy->currentDirection = enemy->Forward();
            enemy->desiredDirection = c.desired;
            // Steer is called alone, because a whole update would let the behaviours overwrite the
            // direction set above.
            enemy->Steer(kDt);
        }
        EXPECT_LT(enemy->Forward().z, 0.99f);
        ExpectRotation(enemy->GetMatrix(), "body");
    }
    // The weapon matrix pointing exactly away from the player turns round the same way.
    enemy = Make();
    // No angle between two directions exceeds pi, so with 10 radians the body keeps its heading
    // and the weapons alone turn.
    enemy->angleOfAttack = 10.0f;
    for (int i = 0; i < 60; ++i) Frame(Vector3(0, 0, -150));
    ExpectRotation(enemy->GetWeaponMatrix(), "weapons");
    EXPECT_LT(Angle(enemy->GetWeaponMatrix().GetForward(), Vector3(0, 0, -150) - Position()), 0.2f);
}

TEST_F(EnemyTest, LaterEvasionsWaitAFurtherEvasionTime)
{
    // Make fills this count so that the first evasion starts at once; emptying it gives the state
    // after an earlier evasion.
    enemy->evasionElapsed = 0.0f;
    enemy->evasionTime = 1.0f;
    // 0.6 s is short of the 1.0 s; the second call brings the count to 1.2 s, which starts the
    // evasion and clears the count.
    enemy->StartEvasion(0.6f);
    EXPECT_FALSE(enemy->evading);
    enemy->StartEvasion(0.6f);
    EXPECT_TRUE(enemy->evading);
    EXPECT_EQ(enemy->evasionElapsed, 0.0f);
    EXPECT_TRUE(enemy->manoeuvreStarting);
    enemy->StartEvasion(5.0f);  // already evading: nothing counts
    EXPECT_EQ(enemy->evasionElapsed, 0.0f);
}

struct ManoeuvreCase {
    int manoeuvre;
    float duration;
    // What Manoeuvre returns: 1 for the loop, number 0, which turns and moves the enemy itself,
    // and 0 for the others, which leave that to the normal steering.
    int result;
};

TEST_F(EnemyTest, EveryManoeuvreEndsOnTimeAndOnlyTheLoopMovesTheEnemyItself)
{
    const ManoeuvreCase cases[] = {{0, 2.2f, 1}, {1, 0.8f, 0}, {2, 0.8f, 0}, {3, 0.8f, 0},
                                   {4, 0.8f, 0}, {5, 1.5f, 0}, {6, 2.0f, 0}};
    for (const ManoeuvreCase& c : cases) {
        SCOPED_TRACE(c.manoeuvre);
        enemy = Make();
        // The state StartEvasion would leave, set by hand so that each manoeuvre is tried instead
        // of a random one.
        enemy->evading = true;
        enemy->manoeuvre = c.manoeuvre;
        enemy->manoeuvreStarting = true;
        float t = 0.0f;
        int frames = 0;
        // The limit of 200 frames, 6 s, keeps a manoeuvre that does not end from hanging the test.
        while (enemy->evading && frames < 200) {
            const float dt = 0.03f;
            enemy->SetPlayerPosition(Vector3(0, 0, 1000));
            const int r = enemy->Manoeuvre(dt);
            t += dt;
            EXPECT_EQ(r, c.result);
            ++frames;
        }
        EXPECT_FALSE(enemy->evading);
        // The end falls in the first frame that reaches the duration: 0.8 s takes 27 frames of
        // 0.03 s, which is 0.81 s. The small margins allow for float sums.
        EXPECT_GE(t, c.duration - 1e-4f);
        EXPECT_LT(t, c.duration + 0.03f + 1e-4f);
        EXPECT_EQ(enemy->manoeuvreElapsed, 0.0f);
        // Compared exactly, because a small remainder after each evasion would add up over an
        // enemy's life.
        EXPECT_EQ(enemy->currentSpeed, enemy->speed);  // also after brake and boost, exactly
    }
}

TEST_F(EnemyTest, TurnsSetTheirDirectionOnceFromThatFramesTime)
{
    enemy->evading = true;
    enemy->manoeuvre = 1;
    enemy->manoeuvreStarting = true;
    enemy->Manoeuvre(0.05f);
    const Vector3 set = enemy->desiredDirection;
    // The turn is 10 radians a second times the first frame's time, so 0.05 s gives 0.5 radians.
    const Vector3 expected = Vector3(0, 0, 1) * Matrix33::CreateRotateAroundY(10.0f * 0.05f);
    EXPECT_NEAR(set.x, expected.x, 1e-6f);
    EXPECT_NEAR(set.z, expected.z, 1e-6f);
    EXPECT_NEAR(Angle(set, Vector3(0, 0, 1)), 0.5f, 1e-4f);
    // Setting the direction again would turn it by 2 radians for this step of 0.2 s, so an
    // unchanged direction shows that it is set at the start alone.
    enemy->Manoeuvre(0.2f);
    EXPECT_EQ(enemy->desiredDirection.x, set.x);  // not set again
}

TEST_F(EnemyTest, BrakeAndBoostSlowsThenSpeedsUp)
{
    enemy->evading = true;
    enemy->manoeuvre = 6;
    enemy->Manoeuvre(0.5f);
    // Braking takes 80 percent of the speed a second: 20 - 20 * 0.8 * 0.5 = 12.
    EXPECT_FLOAT_EQ(enemy->currentSpeed, 20.0f - 20.0f * 0.8f * 0.5f);
    enemy->Manoeuvre(0.6f);  // t = 1.1: boosting
    // Boosting gives it back at the same rate: 12 + 20 * 0.8 * 0.6 = 21.6, above the normal speed.
    EXPECT_FLOAT_EQ(enemy->currentSpeed, 12.0f + 20.0f * 0.8f * 0.6f);
}

TEST_F(EnemyTest, TheLoopTurnsAndFliesTheEnemyAndLeavesTheWeaponMatrixBehind)
{
    enemy->evading = true;
    enemy->manoeuvre = 0;
    const Matrix44 weaponBefore = enemy->GetWeaponMatrix();
    const Vector3 forwardBefore = enemy->Forward();
    const Vector3 player(0, 0, 1000);
    for (int i = 0; i < 10; ++i) Frame(player);
    EXPECT_TRUE(enemy->evading);
    EXPECT_LT(enemy->Forward().Dot(forwardBefore), 0.999f);
    // Half a second at speed 20 makes a path of 10 units, but a curved one, so the straight
    // distance is shorter.
    EXPECT_GT(Position().Length(), 5.0f);  // it flew
    // Compared exactly: the loop must not touch the weapon matrix, even to turn it by a rounding
    // error.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(enemy->GetWeaponMatrix().m[k], weaponBefore.m[k]);
    // The entity and model matrices stay equal.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(enemy->GetMatrix().m[k], enemy->Entity::GetMatrix().m[k]);
}

TEST_F(EnemyTest, AStationaryEnemyNeverMovesTurnsOnlyInFiringRangeAndNeverEndsAnEvasion)
{
    // A speed of 0 is what makes an enemy stationary; both speeds have to be cleared.
    enemy->speed = enemy->currentSpeed = 0.0f;
    const Vector3 outside(250, 0, 0);  // engaged (aggro 300) but outside fire range 200
    for (int i = 0; i < 10; ++i) Frame(outside);
    EXPECT_NEAR(enemy->Forward().z, 1.0f, 1e-6f);
    EXPECT_EQ(Position().Length(), 0.0f);
    const Vector3 inside(150, 0, 0);
    for (int i = 0; i < 10; ++i) Frame(inside);
    EXPECT_LT(enemy->Forward().z, 0.99f);
    EXPECT_EQ(Position().Length(), 0.0f);
    enemy->evading = true;
    enemy->manoeuvre = 0;
    // 100 frames are 5 s, well past the 2.2 s a loop lasts for a flying enemy.
    for (int i = 0; i < 100; ++i) Frame(inside);
    EXPECT_TRUE(enemy->evading);
    EXPECT_EQ(Position().Length(), 0.0f);
}

TEST_F(EnemyTest, TheWeaponMatrixTurnsTowardsThePlayerEvenWhenTheBodyDoesNot)
{
    enemy->angleOfAttack = 10.0f;  // the body never turns
    enemy->speed = enemy->currentSpeed = 0.0f;
    const Vector3 player(100, 50, 0);
    float last = Angle(enemy->GetWeaponMatrix().GetForward(), player);
    for (int i = 0; i < 80; ++i) {
        Frame(player);
        const float now = Angle(enemy->GetWeaponMatrix().GetForward(), player);
        // The angle may stand still but not grow, apart from rounding, so a turn the wrong way
        // fails at once.
        EXPECT_LE(now, last + 1e-5f);
        last = now;
    }
    EXPECT_LT(last, 0.05f);
    EXPECT_NEAR(enemy->Forward().z, 1.0f, 1e-6f);
    // The mounts ride on the weapon matrix: mount 0 sits 3 below and 3 ahead along it.
    const Matrix44 expected = enemy->GetLocalMount(0) * enemy->GetWeaponMatrix();
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(enemy->GetWorldMount(0).m[k], expected.m[k]);
    const Vector3 muzzle(enemy->GetWorldMount(0).m[12], enemy->GetWorldMount(0).m[13],
                         enemy->GetWorldMount(0).m[14]);
    // The enemy is stationary at the origin, so the muzzle's position is also its offset. The 3
    // below is at right angles to the forward axis and drops out, which leaves the 3 ahead.
    EXPECT_NEAR(muzzle.Dot(enemy->GetWeaponMatrix().GetForward()), 3.0f, 1e-3f);
}

TEST_F(EnemyTest, FiresAtAnEngagedPlayerInRangeAndInFrontWithARandomisedCooldown)
{
    enemy->angleOfAttack = 10.0f;
    // Well past the fire rate of 1 s, so the weapon is ready in the very first frame.
    Primary().cooldown = 5.0f;
    Random::Seed(77);
    Frame(Vector3(0, 0, 150));
    ASSERT_EQ(Primary().shots.size(), 1u);
    EXPECT_EQ(Primary().shotCollisionType, COLLISION_TYPE_ENEMY_SHOT);
    Random::Seed(77);
    // FireSingle sets the timer to 0, and the enemy then puts it ahead by up to half the fire
    // rate. A fraction of 0.4 gives 0.2 s, so the next shot is ready 0.8 s later.
    EXPECT_FLOAT_EQ(Primary().cooldown, Random::Fraction() * 1.0f * 0.5f);
    EXPECT_EQ(Primary().shots[0].m[12], enemy->GetWorldMount(0).m[12]);
}

TEST_F(EnemyTest, AfterAShotTheNextComesBetweenHalfAndAWholeFireRateLater)
{
    enemy->angleOfAttack = 10.0f;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        enemy = Make();
        enemy->angleOfAttack = 10.0f;
        Random::Seed(seed);
        Primary().fireRate = 2.0f;
        Primary().cooldown = 2.0f;
        float t = 0.0f, firstAt = -1.0f, secondAt = -1.0f;
        while (secondAt < 0.0f && t < 5.0f) {
            // Held in place, so that the player stays at the same range and in front between the
            // shots.
            enemy->SetPosition(Vector4(0, 0, 0, 1));
            Frame(Vector3(0, 0, 150), 0.01f);
            if (Primary().shots.size() == 1 && firstAt < 0.0f) firstAt = t;
            if (Primary().shots.size() == 2) secondAt = t;
            t += 0.01f;
        }
        ASSERT_GE(firstAt, 0.0f);
        ASSERT_GE(secondAt, 0.0f);
        // With a fire rate of 2 s the timer restarts between 0 and 1 s, which leaves 1 to 2 s to
        // wait. The margin is two frames of 0.01 s.
        EXPECT_GE(secondAt - firstAt, 1.0f - 0.02f);
        EXPECT_LE(secondAt - firstAt, 2.0f + 0.02f);
    }
}

TEST_F(EnemyTest, HoldsFireOutOfRangeBesideTheNoseOrUnengaged)
{
    enemy->angleOfAttack = 10.0f;  // keep the nose where it is
    // Each case breaks one condition of firing and keeps the others. In the last one the player is
    // 150 away, inside the fire range of 200 but outside the aggro range of 100.
    struct Case {
        const char* what;
        Vector3 player;
        float aggro;
    } cases[] = {
        {"beyond the firing range", Vector3(0, 0, 250), 300.0f},
        {"exactly beside the nose", Vector3(150, 0, 0), 300.0f},
        {"behind", Vector3(0, 0, -150), 300.0f},
        {"in range but not engaged", Vector3(0, 0, 150), 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy = Make();
        enemy->angleOfAttack = 10.0f;
        enemy->aggroRange = c.aggro;
        enemy->closestDistance = 0.0f;
        // The weapon is ready, so a shot that does not come is held back by the enemy and not by
        // the cooldown.
        Primary().cooldown = 5.0f;
        Frame(c.player);
        EXPECT_TRUE(Primary().shots.empty());
    }
}

TEST_F(EnemyTest, ARunningBurstKeepsFiringWhateverThePlayerDoes)
{
    Primary().cooldown = 5.0f;
    Primary().burstPending = true;
    Frame(Vector3(0, 0, -5000));  // far behind, unengaged
    ASSERT_EQ(Primary().shots.size(), 1u);
    EXPECT_GE(Primary().cooldown, 0.0f);
    // FireSingle has put the timer to 0, and a random lead added to it would almost surely exceed
    // this bound.
    EXPECT_LT(Primary().cooldown, 1e-6f);  // a burst keeps the weapon's own timer
}

TEST_F(EnemyTest, WeaponsOfUnknownNamesLeaveTheirSlotsEmptyAndAreDeletedOnRelease)
{
    arsenal.Know("Twin", MountedWeapon::kFiringDual);
    // Setting new weapons first gives the old one back to the arsenal, so PewGun is deleted here
    // and Twin by the next SetWeapons.
    enemy->SetWeapons("Twin", "Nothing");
    ASSERT_NE(enemy->GetWeapon(0), nullptr);
    EXPECT_EQ(enemy->GetWeapon(1), nullptr);
    EXPECT_EQ(Primary().shotCollisionType, COLLISION_TYPE_ENEMY_SHOT);
    EXPECT_EQ(enemy->GetLocalMount(1).m[12], 3.0f);  // dual: mount 1 at +3
    enemy->SetWeapons("Nothing", "");
    EXPECT_EQ(enemy->GetWeapon(0), nullptr);
    Frame(Vector3(0, 0, 150));              // no primary: no firing, nothing breaks
    // The fake arsenal records a deletion but keeps the weapon object, so this list holds valid
    // pointers.
    EXPECT_EQ(arsenal.deleted.size(), 2u);  // PewGun and Twin
}

// Adds a shot of 25 damage at (1, 2, 3) flying towards -z. The coordinates differ so that a test
// can tell from any one of them whether an effect was placed at the shot.
class EnemyHitTest : public EnemyTest {
protected:
    void SetUp() override
    {
        // The base class must run first, as it creates the enemy and its services.
        EnemyTest::SetUp();
        shot = std::make_unique<Projectile>(nullptr);
        type.damage = 25;
        type.mass = 1.0f;
        type.speed = 100.0f;
        shot->Init(Facing(Vector3(1, 2, 3), Vector3(0, 0, -1)), &type);
    }
    void GiveShield(float current, float max = 50.0f)
    {
        auto* s = new ShipStat();
        s->max = max;
        s->current = current;
        s->increasePerSecond = 10.0f;
        // Past the recharge delay and not zero, so that a hit can be seen to reset it.
        s->timeSinceHit = 3.0f;
        enemy->SetShield(s);
    }

    // The shot is given the address of this data, so it is declared before the shot and outlives
    // it. Changing the damage here also changes what the shot does.
    ProjectileData type;
    std::unique_ptr<Projectile> shot;
};

TEST_F(EnemyHitTest, TheShieldTakesTheDamageFirstAndWaitsItsRechargeDelayAgain)
{
    // A shield of 10 hit for 25 is used up, and the other 15 come off the health: 100 - 15 = 85. A
    // hit of 5 stays within the shield. Without a shield the health takes all 25.
    struct Case {
        bool shield;
        float shieldLeft;
        int damage;
        float shieldAfter;
        float healthAfter;
    } cases[] = {
        {true, 10.0f, 25, 0.0f, 85.0f}, {true, 10.0f, 5, 5.0f, 100.0f}, {false, 0.0f, 25, 0.0f, 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        enemy = Make();
        if (c.shield) GiveShield(c.shieldLeft);
        type.damage = c.damage;
        enemy->CollideWithProjectile(shot.get());
        EXPECT_EQ(enemy->GetHealth(), c.healthAfter);
        if (c.shield) {
            EXPECT_EQ(enemy->GetShield()->current, c.shieldAfter);
            EXPECT_EQ(enemy->GetShield()->timeSinceHit, 0.0f);
            // No recharge until more than 1.0 s has passed since the hit.
            for (int i = 0; i < 4; ++i) Frame(Vector3(0, 0, 5000), 0.25f);
            EXPECT_EQ(enemy->GetShield()->current, c.shieldAfter);
            Frame(Vector3(0, 0, 5000), 0.25f);
            EXPECT_GT(enemy->GetShield()->current, c.shieldAfter);
        }
    }
}

TEST_F(EnemyHitTest, AHitShowsSparksAtTheShotPlaysItsSoundPushesTheEnemyAndMarksTheHud)
{
    ParticleEmitter* sparks = GiveEmitter(Enemy::kEffectHit);
    SoundEffectInstance* clang = GiveSound(Enemy::kSoundHit);
    shot->SetVelocity(Vector3(0, 0, -100));
    enemy->CollideWithProjectile(shot.get());
    EXPECT_TRUE(enemy->recentlyHit);
    EXPECT_EQ(enemy->hitElapsed, 0.0f);
    EXPECT_TRUE(sparks->active);
    EXPECT_EQ(sparks->attachment.m[12], 1.0f);
    EXPECT_EQ(sparks->attachment.m[14], 3.0f);
    EXPECT_EQ(clang->position.y, 2.0f);
    // Playing a sound only queues it; the engine's next update would start it.
    EXPECT_EQ(clang->queued, 1);
    EXPECT_LT(enemy->GetVelocity().z, 0.0f);    // the shot's impulse
    EXPECT_EQ(shot->GetVelocity().z, -100.0f);  // the shot keeps its own
    // One hit marks the player's display once, and neither the enemy's death nor an engagement is
    // reported.
    EXPECT_EQ(Types(), (std::vector<int>{MSG_PLAYER_HIT_TARGET}));
}

TEST_F(EnemyHitTest, AHitEffectTakenBackByTheManagerIsStartedAgainAtTheNextHit)
{
    GiveEmitter(Enemy::kEffectHit);
    enemy->CollideWithProjectile(shot.get());
    particles.Update(0.5f);  // its life is over: the manager takes it back
    // The enemy must notice that its emitter has been taken back, or it would go on using one that
    // may serve another effect.
    EXPECT_EQ(enemy->GetEmitter(Enemy::kEffectHit), nullptr);
    enemy->CollideWithProjectile(shot.get());
    ParticleEmitter* again = enemy->GetEmitter(Enemy::kEffectHit);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->active);
    EXPECT_EQ(again->attachment.m[13], 2.0f);
}

TEST_F(EnemyHitTest, AHitCloseByMakesItTurnAwayThenEvade)
{
    // Here the hit comes from a real collision, not from a flag set by the test, and it has to
    // lead to the same evasion.
    enemy->CollideWithProjectile(shot.get());
    int frames = 0;
    while (!enemy->evading && frames < 50) {
        enemy->SetPosition(Vector4(0, 0, 0, 1));
        Frame(Vector3(0, 0, 10), 0.1f);
        ++frames;
    }
    EXPECT_TRUE(enemy->evading);
    // The flee time of 1.0 s takes ten frames of 0.1 s, or eleven if the float sum falls just
    // short.
    EXPECT_LE(frames, 11);
}

class EnemyDeathTest : public EnemyTest {};

TEST_F(EnemyDeathTest, HealthExactlyZeroStartsTheDeathSpinWithTheExplosionAndTheTrail)
{
    ParticleEmitter* first = GiveEmitter(Enemy::kEffectFirstExplosion);
    ParticleEmitter* smoke = GiveEmitter(Enemy::kEffectDeathTrail);
    SoundEffectInstance* bang = GiveSound(Enemy::kSoundFirstExplosion);
    // The weapon is ready and the player in range, so the missing shot below is due to the dying
    // and not to the cooldown.
    Primary().cooldown = 5.0f;
    enemy->SetHealth(0.0f);
    Random::Seed(31);
    // Still true: a flying enemy spins for a while before its last explosion.
    EXPECT_TRUE(Frame(Vector3(0, 0, 150)));
    EXPECT_TRUE(enemy->dying);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(first->active);
    // The enemy lets go of the emitter without stopping it, so the explosion plays to its end by
    // itself.
    EXPECT_FALSE(enemy->HasEmitter(Enemy::kEffectFirstExplosion));  // left to run out
    EXPECT_TRUE(smoke->active);
    EXPECT_EQ(bang->queued, 1);
    EXPECT_TRUE(Primary().shots.empty());  // a dying enemy does not fire
    Random::Seed(31);
    // Three draws in the order x, y, z; the declarators of one declaration are evaluated from left
    // to right.
    const int x = Random::Next() % 3, y = Random::Next() % 3, z = Random::Next() % 3;
    EXPECT_EQ(enemy->spinAxes[0], x);
    EXPECT_EQ(enemy->spinAxes[1], y);
    EXPECT_EQ(enemy->spinAxes[2], z);
    EXPECT_FALSE(enemy->spinAxesPending);
}

TEST_F(EnemyDeathTest, ASpinningEnemyTumblesFliesOnAndDiesAfterItsDyingTime)
{
    enemy->SetHealth(-5.0f);
    // With the axes marked as chosen, the enemy keeps the ones set here instead of drawing its
    // own.
    enemy->spinAxesPending = false;
    enemy->spinAxes[0] = 2;
    enemy->spinAxes[1] = 0;
    enemy->spinAxes[2] = 1;
    ParticleEmitter* smoke = GiveEmitter(Enemy::kEffectDeathTrail);
    const Vector3 trailHead = enemy->GetTrail()->head;
    int frames = 0;
    bool alive = true;
    Vector3 lastForward = enemy->Forward();
    while (alive && frames < 100) {
        alive = Frame(Vector3(0, 0, 150), 0.1f);
        if (alive) {
            EXPECT_LT(enemy->Forward().Dot(lastForward), 1.0f - 1e-5f);
            lastForward = enemy->Forward();
            // The smoke is placed before the enemy moves, so it trails by one frame: the position
            // less the velocity times 0.1 s.
            EXPECT_EQ(smoke->attachment.m[14],
                      enemy->Entity::GetMatrix().m[14] - enemy->GetVelocity().z * 0.1f);
        }
        ++frames;
    }
    // Dying time 1.5: the first frame that begins with more than 1.5 s counted (float sums).
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17);
    // About 1.6 s at speed 20 is some 30 units, so the enemy kept flying while it tumbled.
    EXPECT_GT(Position().Length(), 20.0f);
    EXPECT_EQ(enemy->GetTrail()->head.z, trailHead.z);  // the trail stopped following
    EXPECT_FALSE(enemy->GetTrail()->emitting);
}

TEST_F(EnemyDeathTest, DeathSendsTheMessagesBringsOutTheDropAndWindsEverythingDown)
{
    TestEntity drop(ENTITY_KIND_PICK_UP, COLLISION_TYPE_TRIGGER, 1.0f);
    enemy->dropId = 42;
    // The drop is handed over directly, along with its id, which the activation message carries
    // below.
    enemy->drop = &drop;
    ParticleEmitter* last = GiveEmitter(Enemy::kEffectLastExplosion);
    GiveEmitter(Enemy::kEffectHit);
    GiveEmitter(Enemy::kEffectDeathTrail);
    GiveEmitter(Enemy::kEffectSpawn);
    GiveSound(Enemy::kSoundLastExplosion);
    SoundEffectInstance* hum = GiveSound(Enemy::kSoundMovement, true);
    const int live = sounds.Live();
    // The enemy must be engaged before it dies, or the last of the expected messages would not be
    // sent.
    Frame(Vector3(0, 0, 150));  // engaged
    ASSERT_TRUE(enemy->engaged);
    // The movement sound was only asked for during the frame; this update gives it a slot.
    sounds.engine.Update(0.0f);
    EXPECT_NE(hum->slot, -1);  // the movement sound runs
    log.messages.clear();
    enemy->speed = 0.0f;  // dies on the frame its health reaches 0
    enemy->SetHealth(0.0f);
    // Copied before the frame, as the place where the drop and the explosion must appear.
    const Matrix44 where = enemy->Entity::GetMatrix();
    EXPECT_FALSE(Frame(Vector3(0, 0, 150)));
    // The order counts: the death, the event, the drop's activation, then the end of the
    // engagement. The values below are the id 7 and the event id 70 from Make, and the drop id 42.
    EXPECT_EQ(Types(),
              (std::vector<int>{MSG_ENTITY_DIED, MSG_TRIGGER_EVENT, MSG_ACTIVATE, MSG_ENGAGED_ENEMY_DIED}));
    EXPECT_EQ(log.messages[0].value, 7);
    EXPECT_EQ(log.messages[1].value, 70);
    EXPECT_EQ(log.messages[2].value, 42);
    EXPECT_EQ(drop.GetMatrix().m[14], where.m[14]);
    EXPECT_TRUE(last->active);
    EXPECT_EQ(last->attachment.m[14], where.m[14]);
    for (int kind : {0, 1, 2, 3, 5}) EXPECT_FALSE(enemy->HasEmitter(kind));
    EXPECT_EQ(enemy->GetSoundCount(), 0);
    EXPECT_EQ(hum->slot, -1);  // stopped
    // The stopped sounds go back to the pool in the engine's update, so the count is compared
    // after it.
    sounds.engine.Update(0.0f);
    EXPECT_LT(sounds.Live(), live);
    EXPECT_FALSE(enemy->GetTrail()->emitting);
}

TEST_F(EnemyDeathTest, AnUnengagedEnemyWithoutDropOrIdsDiesQuietly)
{
    // This record sets neither an id nor an event id, so there is nobody to tell about the death.
    EntityData record;
    record.kind = ENTITY_KIND_ENEMY;
    enemy->InitFromSpawnRecord(record);
    enemy->speed = 0.0f;
    enemy->SetHealth(-1.0f);
    EXPECT_FALSE(Frame(Vector3(0, 0, 5000)));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(EnemyDeathTest, DyingWhileEngagedSendsNoDisengageAndHomingShotsLoseTheirTarget)
{
    Projectile missile(nullptr);
    missile.SetTarget(enemy.get());
    // The link runs both ways, from the missile to its target and from the enemy to its missiles,
    // and death has to clear both.
    enemy->AddIncomingMissile(&missile);
    Frame(Vector3(0, 0, 150));
    enemy->SetHealth(0.0f);
    // With no dying time the first frame starts the spin, and the second, which begins with 0.1 s
    // counted, ends it.
    enemy->dyingTime = 0.0f;
    // The player is far outside the aggro range now, which would make a living enemy disengage.
    Frame(Vector3(0, 0, 5000), 0.1f);
    EXPECT_TRUE(Frame(Vector3(0, 0, 5000), 0.1f) == false);
    EXPECT_EQ(missile.GetTarget(), nullptr);
    EXPECT_EQ(enemy->GetIncomingMissiles().count, 0);
    EXPECT_EQ(Types(), (std::vector<int>{MSG_ENEMY_ENGAGED, MSG_ENTITY_DIED, MSG_TRIGGER_EVENT,
                                         MSG_ENGAGED_ENEMY_DIED}));
}

TEST_F(EnemyTest, TheSpawnEffectShowsOnceAndTheSpawnSoundAtEveryActivation)
{
    ParticleEmitter* flash = GiveEmitter(Enemy::kEffectSpawn);
    SoundEffectInstance* chime = GiveSound(Enemy::kSoundSpawn);
    enemy->StartSpawnEffects();
    EXPECT_TRUE(flash->active);
    // The enemy gives the emitter up after one use but keeps the sound, so a second activation can
    // be heard but shows no flash.
    EXPECT_FALSE(enemy->HasEmitter(Enemy::kEffectSpawn));
    EXPECT_EQ(chime->queued, 1);
    sounds.engine.Update(0.0f);
    // The first update starts the sound, this ends it in the device, and the next update lets the
    // engine notice. Without these steps the second play could not be told from the first.
    sounds.layer->FinishAll();
    sounds.engine.Update(0.0f);
    enemy->StartSpawnEffects();
    EXPECT_EQ(chime->queued, 1);  // played again
}

TEST_F(EnemyTest, TheMovementSoundRunsWhileItFliesAndStopsWhenTheLevelSwitchesIt)
{
    SoundEffectInstance* hum = GiveSound(Enemy::kSoundMovement, true);
    Frame(Vector3(0, 0, 5000));
    EXPECT_EQ(hum->position.z, 0.0f);  // at the model's place when the step began
    sounds.engine.Update(0.0f);
    EXPECT_NE(hum->slot, -1);
    enemy->SetActive(false);
    // Switching the enemy stops the sound at once, without an update of the engine. The next frame
    // asks for it again.
    EXPECT_EQ(hum->slot, -1);
    Frame(Vector3(0, 0, 5000));
    sounds.engine.Update(0.0f);
    EXPECT_NE(hum->slot, -1);
}

TEST_F(EnemyTest, TheTrailAndTheLightFollowTheLivingEnemy)
{
    Frame(Vector3(0, 0, 5000), 0.5f);
    // The trail is moved after the enemy has flown its 10 units, so the two values match exactly.
    EXPECT_EQ(enemy->GetTrail()->head.z, Position().z);
    EXPECT_EQ(enemy->GetTrail()->orientation.m[10], enemy->Forward().z);
    EXPECT_EQ(enemy->GetTrailType().colour.y, 0.25f);
    EXPECT_EQ(enemy->GetTrailType().startAlpha, 1.0f);
    ASSERT_NE(enemy->GetLight(), nullptr);
    EXPECT_EQ(enemy->GetLight()->GetKind(), 1);
    EXPECT_EQ(enemy->GetLight()->range, 50.0f);
    EXPECT_EQ(enemy->GetLight()->position.z, Position().z);
}

TEST_F(EnemyTest, SetPositionLeavesTheTranslationsW)
{
    Matrix44 m = enemy->Entity::GetMatrix();
    // An unusual value, so that a setter writing the vector's w of 1 into the matrix would show.
    m.m[15] = 0.5f;
    enemy->SetMatrix(m);
    enemy->SetPosition(Vector4(4, 5, 6, 1));
    EXPECT_EQ(enemy->Entity::GetMatrix().m[15], 0.5f);
    EXPECT_EQ(enemy->Entity::GetMatrix().m[13], 5.0f);
}

TEST_F(EnemyTest, ReleaseHandsBackSoundsAndDeletesTrailLightAndWeapons)
{
    GiveSound(Enemy::kSoundHit);
    GiveSound(Enemy::kSoundSpawn);
    // Counted after both sounds are created, so that Release must lower it by exactly two.
    const int live = sounds.Live();
    enemy->Release();
    EXPECT_EQ(sounds.Live(), live - 2);
    EXPECT_EQ(enemy->GetTrail(), nullptr);
    EXPECT_EQ(enemy->GetLight(), nullptr);
    EXPECT_EQ(enemy->GetWeapon(0), nullptr);
    // PewGun alone; the empty second slot must not cause a deletion.
    EXPECT_EQ(arsenal.deleted.size(), 1u);
}

}  // namespace

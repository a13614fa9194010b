// Orbital weapons: shots that start far out around their lock targets and face them, the
// single form's bursts through the list, the dual form's two shots per target, the empty
// list, and the start points that have no direction or face along the up axis.
#include "objects/OrbitalWeapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EntityTestSupport.h"
#include "WeaponTestSupport.h"
#include "platform/Random.h"

namespace {

constexpr float kFrame = 1.0f / 100.0f;

WeaponData OrbitalRecord(float burstCount)
{
    WeaponData record = MakeRecord(4);
    record.fireRate = 1.0f;
    record.orbital = true;
    record.burst = true;
    record.burstTimer = 0.2f;
    record.burstCount = burstCount;
    return record;
}

// A seed whose first draws are the given values where they are not -1.
uint32_t SeedWithDraws(std::initializer_list<int> wanted)
{
    for (uint32_t seed = 0;; ++seed) {
        Random::Seed(seed);
        bool match = true;
        for (int w : wanted) {
            const int d = Random::Next();
            if (w != -1 && d != w) match = false;
        }
        if (match) return seed;
    }
}

void ExpectFacing(const Shot& shot, const Entity& target)
{
    const Vector4 t = target.GetPosition();
    const Vector3 toTarget = Vector3(t.x, t.y, t.z) - shot.Position();
    EXPECT_NEAR(DegreesBetween(shot.Forward(), toTarget), 0.0f, 0.05f);
    // The rotation is orthonormal, its rows right, up and forward.
    const Matrix44& m = shot.matrix;
    const Vector3 right(m(0, 0), m(0, 1), m(0, 2)), up(m(1, 0), m(1, 1), m(1, 2));
    EXPECT_NEAR(right.Length(), 1.0f, 1e-4f);
    EXPECT_NEAR(up.Length(), 1.0f, 1e-4f);
    EXPECT_NEAR(right.Dot(shot.Forward()), 0.0f, 1e-4f);
    EXPECT_NEAR(right.Cross(up).Dot(shot.Forward()), 1.0f, 1e-4f);  // left-handed: right × up = forward
}

TEST(OrbitalWeaponTest, StartPointsLieAroundTheTargetWithinTheirBoundsAndFaceIt)
{
    Random::Seed(11);
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(1.0f);
    TestEntity target(1, 2, 1.0f, Vector3(100, -50, 2000));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&target);
    float largest[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        weapon.Update(1.0f);
        weapon.FireDual(MountAt(0, 0, 0), MountAt(5, 0, 0));
    }
    ASSERT_EQ(shots.shots.size(), 600u);
    for (const Shot& s : shots.shots) {
        EXPECT_EQ(s.target, &target);
        EXPECT_TRUE(s.homing);
        const Vector3 offset = s.Position() - Vector3(100, -50, 2000);
        largest[0] = std::fmax(largest[0], std::fabs(offset.x));
        largest[1] = std::fmax(largest[1], std::fabs(offset.y));
        largest[2] = std::fmax(largest[2], std::fabs(offset.z));
        ExpectFacing(s, target);
    }
    EXPECT_LE(largest[0], 10000.5f);
    EXPECT_LE(largest[1], 20000.5f);
    EXPECT_LE(largest[2], 30000.5f);
    EXPECT_GT(largest[2], 10000.0f);              // not a sphere: depth reaches beyond the width
    EXPECT_EQ(weapon.GetLockTargets().count, 1);  // the dual form keeps its targets
}

TEST(OrbitalWeaponTest, TheStartPointFollowsTheThreeDrawsInOrder)
{
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(1.0f);
    TestEntity target(1, 2, 1.0f, Vector3(0, 0, 0));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    Random::Seed(321);
    const float t1 = Random::Fraction() * 6.2831855f, t2 = Random::Fraction() * 6.2831855f,
                t3 = Random::Fraction() * 6.2831855f;
    const float r = 10000.0f * std::sin(t1), s2 = std::sin(t2), s3 = std::sin(t3);
    Random::Seed(321);
    const Matrix44 m = weapon.OrbitalStart(target, Matrix44());
    EXPECT_NEAR(m(3, 0), -r * s2, 0.01f);
    EXPECT_NEAR(m(3, 1), r * s3 * (1 + s2 * s2), 0.01f);
    EXPECT_NEAR(m(3, 2), r * s3 * (s3 * (1 + s2 * s2) - s2 * s2), 0.01f);
}

// Two targets, A locked before B, burst count 2: B twice, then A twice, one burst timer
// apart; the sound plays once the list is empty, and the cooldown starts again.
TEST(OrbitalWeaponTest, SingleFormSendsEachTargetItsBurstLastLockedFirst)
{
    WeaponSound sound;
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(2.0f);
    record.soundId = NameToId("LaserShot");
    TestEntity a(1, 2, 1.0f, Vector3(0, 0, 500)), b(1, 2, 1.0f, Vector3(300, 0, 500));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&a);
    weapon.AddLockTarget(&b);
    std::vector<float> times;
    float t = 0.0f;
    for (int i = 0; i < 200; ++i) {
        t += kFrame;
        weapon.Update(kFrame);
        const size_t before = shots.shots.size();
        weapon.FireSingle(MountAt(0, 0, 0));
        if (shots.shots.size() > before) times.push_back(t);
        if (weapon.GetLockTargets().count == 0) break;
    }
    EXPECT_EQ(shots.Targets(), (std::vector<Entity*>{&b, &b, &a, &a}));
    for (size_t i = 0; i < shots.shots.size(); ++i) ExpectFacing(shots.shots[i], *shots.shots[i].target);
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.21f, 0.015f);
    EXPECT_EQ(weapon.GetFireSound()->queued, 1);
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
    EXPECT_EQ(weapon.GetLastTarget(), &a);
}

TEST(OrbitalWeaponTest, SingleFormWithAnEmptyListResetsAndPlaysItsSound)
{
    WeaponSound sound;
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(2.0f);
    record.soundId = NameToId("LaserShot");
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.5f);
    weapon.Update(0.5f);  // the burst timer has run too
    EXPECT_TRUE(weapon.FireSingle(MountAt(7, 0, 0)));
    EXPECT_TRUE(shots.shots.empty());
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
    EXPECT_EQ(weapon.GetBurstTimer(), 0.0f);
    EXPECT_EQ(weapon.GetBurstShots(), 0);
    EXPECT_EQ(weapon.GetFireSound()->queued, 1);
    EXPECT_EQ(weapon.GetFireSound()->position.x, 7.0f);
}

TEST(OrbitalWeaponTest, WithoutTheBurstFlagTheSingleFormNeverFires)
{
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(2.0f);
    record.burst = false;
    TestEntity a(1, 2, 1.0f);
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&a);
    for (int i = 0; i < 500; ++i) {
        weapon.Update(kFrame);
        weapon.FireSingle(MountAt(0, 0, 0));
    }
    EXPECT_TRUE(shots.shots.empty());
    EXPECT_EQ(weapon.GetBurstTimer(), 0.0f);
}

TEST(OrbitalWeaponTest, DualFormSendsTwoShotsAtEveryTargetAndTouchesNoBurstState)
{
    WeaponSound sound;
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(2.0f);
    record.soundId = NameToId("LaserShot");
    TestEntity a(1, 2, 1.0f, Vector3(0, 0, 500)), b(1, 2, 1.0f, Vector3(300, 0, 500));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&a);
    weapon.AddLockTarget(&b);
    weapon.Update(1.5f);
    EXPECT_TRUE(weapon.FireDual(MountAt(-4, 0, 0), MountAt(4, 2, 0)));
    EXPECT_EQ(shots.Targets(), (std::vector<Entity*>{&a, &a, &b, &b}));
    EXPECT_NE(shots.shots[0].Position().x, shots.shots[1].Position().x);  // each its own start point
    EXPECT_EQ(weapon.GetLockTargets().count, 2);
    EXPECT_EQ(weapon.GetLastTarget(), nullptr);
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
    EXPECT_EQ(weapon.GetFireSound()->position.y, 1.0f);
    EXPECT_FALSE(weapon.FireDual(MountAt(0, 0, 0), MountAt(0, 0, 0)));
}

// A first draw of 0 puts the start point on the target: the shot keeps the mount's
// orientation there instead of facing nowhere.
TEST(OrbitalWeaponTest, AStartPointOnTheTargetKeepsTheMountsOrientation)
{
    WeaponData record = OrbitalRecord(1.0f);
    TestEntity target(1, 2, 1.0f, Vector3(10, 20, 30));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    Matrix44 mount;
    const float rows[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 5, 5, 1};
    mount.Copy(rows);
    Random::Seed(SeedWithDraws({0}));
    const Matrix44 m = weapon.OrbitalStart(target, mount);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.m[i], mount.m[i]);
    EXPECT_EQ(m(3, 0), 10.0f);
    EXPECT_EQ(m(3, 1), 20.0f);
    EXPECT_EQ(m(3, 2), 30.0f);
}

// A target exactly at (0, 1, 0) swaps the up axis to (1, 0, 0); a third draw of 0 then puts
// the start point straight along that axis, and the shot takes (0, 1, 0) again rather
// than a degenerate orientation.
TEST(OrbitalWeaponTest, AShotAlongTheUpAxisTakesTheOtherAxis)
{
    WeaponData record = OrbitalRecord(1.0f);
    TestEntity target(1, 1, 1.0f, Vector3(0, 1, 0));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    Random::Seed(SeedWithDraws({-1, -1, 0}));
    const Matrix44 m = weapon.OrbitalStart(target, Matrix44());
    EXPECT_EQ(m(3, 1), 1.0f);
    EXPECT_EQ(m(3, 2), 0.0f);
    EXPECT_NE(m(3, 0), 0.0f);
    for (float v : m.m) EXPECT_TRUE(std::isfinite(v));
    ExpectFacing({0, 5, m, true, &target}, target);
}

TEST(OrbitalWeaponTest, AMissingLockEntryGetsNoShot)
{
    ShotRecorder shots;
    WeaponData record = OrbitalRecord(1.0f);
    TestEntity a(1, 2, 1.0f, Vector3(0, 0, 100));
    OrbitalWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&a);
    weapon.AddLockTarget(nullptr);
    weapon.Update(1.5f);
    weapon.FireDual(MountAt(0, 0, 0), MountAt(0, 0, 0));
    EXPECT_EQ(shots.Targets(), (std::vector<Entity*>{&a, &a}));
    shots.shots.clear();
    for (int i = 0; i < 100 && weapon.GetLockTargets().count > 0; ++i) {
        weapon.Update(kFrame * 30);
        weapon.FireSingle(MountAt(0, 0, 0));
    }
    EXPECT_EQ(shots.Targets(), (std::vector<Entity*>{&a}));
}

}  // namespace

// Burst weapons fired every frame as their owners fire them: the burst shots one burst
// timer apart after the cooldown, fractional burst counts, homing bursts through the lock
// targets, the sound of the single and dual forms, and BurstPending.
#include "objects/BurstWeapon.h"

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "WeaponTestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 100.0f;

// A burst type: fire rate 1 s, burst timer 0.3 s.
WeaponData BurstRecord(float burstCount, bool homing = false)
{
    WeaponData record = MakeRecord(1);
    record.fireRate = 1.0f;
    record.burst = true;
    record.burstTimer = 0.3f;
    record.burstCount = burstCount;
    record.homing = homing;
    return record;
}

// Runs frames of an owner that updates the weapon and then fires it (while the burst is
// pending, or always); returns the time of each frame in which shots left.
std::vector<float> RunFrames(Weapon& weapon, ShotRecorder& shots, float seconds, bool dual = false)
{
    std::vector<float> times;
    float t = 0.0f;
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        t += kFrame;
        weapon.Update(kFrame);
        const size_t before = shots.shots.size();
        if (dual)
            weapon.FireDual(MountAt(-3, 0, 0), MountAt(3, 0, 0));
        else
            weapon.FireSingle(MountAt(0, 0, 0));
        if (shots.shots.size() > before) times.push_back(t);
    }
    return times;
}

TEST(BurstWeaponTest, ThreeShotsLeaveABurstTimerApartOnceTheCooldownHasRunThenItCoolsAgain)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(3.0f);
    BurstWeapon weapon;
    weapon.SetData(&record);
    const std::vector<float> times = RunFrames(weapon, shots, 3.5f);
    // Ready at 1.0 s; shots 0.3, 0.6 and 0.9 s later (a frame late each: the timers must
    // pass their limits, not reach them); the next burst starts after a fresh cooldown.
    ASSERT_GE(times.size(), 4u);
    EXPECT_NEAR(times[0], 1.31f, 0.015f);
    EXPECT_NEAR(times[1], 1.62f, 0.015f);
    EXPECT_NEAR(times[2], 1.93f, 0.015f);
    EXPECT_NEAR(times[3], 1.93f + 1.31f, 0.03f);
}

TEST(BurstWeaponTest, BurstCountsByShotsFired)
{
    struct Case {
        float burstCount;
        size_t shotsPerBurst;
    } cases[] = {{1.0f, 1}, {2.5f, 3}, {3.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burstCount);
        ShotRecorder shots;
        WeaponData record = BurstRecord(c.burstCount);
        BurstWeapon weapon;
        weapon.SetData(&record);
        // Long enough for one burst of three, not for a second burst.
        RunFrames(weapon, shots, 2.05f);
        EXPECT_EQ(shots.shots.size(), c.shotsPerBurst);
    }
}

TEST(BurstWeaponTest, BurstCountOneIsAPlainWeaponDelayedByTheBurstTimer)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(1.0f);
    record.projectilesFired = 2;
    BurstWeapon weapon;
    weapon.SetData(&record);
    const std::vector<float> times = RunFrames(weapon, shots, 1.4f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 1.31f, 0.015f);
    EXPECT_EQ(shots.shots.size(), 2u);
    EXPECT_LT(weapon.GetCooldownTimer(), 0.1f);
}

TEST(BurstWeaponTest, BurstPendingFromTheFirstShotToTheEndOfTheBurst)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(3.0f);
    BurstWeapon weapon;
    weapon.SetData(&record);
    std::vector<bool> pendingAtShot;
    for (int i = 0; i < 250; ++i) {
        weapon.Update(kFrame);
        const bool before = weapon.BurstPending();
        const size_t count = shots.shots.size();
        weapon.FireSingle(MountAt(0, 0, 0));
        if (shots.shots.size() > count) pendingAtShot.push_back(before);
        if (shots.shots.size() == 1 && count == 0) {
            EXPECT_TRUE(weapon.BurstPending());
        }
    }
    // Not pending before the first shot; pending before the second and third; over after.
    EXPECT_EQ(pendingAtShot, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(weapon.BurstPending());
    EXPECT_EQ(weapon.GetBurstShots(), 0);
}

TEST(BurstWeaponTest, SingleFormPlaysItsSoundOnEveryCallPastTheCooldownDualFormOncePerBurst)
{
    WeaponSound sound;
    ShotRecorder shots;
    WeaponData record = BurstRecord(3.0f);
    record.soundId = NameToId("LaserShot");
    BurstWeapon single, dual;
    single.SetData(&record);
    dual.SetData(&record);
    int singleCalls = 0;
    for (int i = 0; i < 193; ++i) {  // 1.93 s: one whole burst
        single.Update(kFrame);
        dual.Update(kFrame);
        if (single.GetCooldownTimer() >= record.fireRate) ++singleCalls;
        single.FireSingle(MountAt(0, 0, 0));
        dual.FireDual(MountAt(-3, 0, 0), MountAt(3, 0, 0));
    }
    EXPECT_EQ(single.GetFireSound()->queued, singleCalls);
    EXPECT_GT(singleCalls, 80);
    EXPECT_EQ(dual.GetFireSound()->queued, 1);
    EXPECT_EQ(dual.GetFireSound()->position.x, 0.0f);
}

TEST(BurstWeaponTest, DualFormFiresFromBothMountsOnEveryBurstShot)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(3.0f);
    record.projectilesFired = 2;
    BurstWeapon weapon;
    weapon.SetData(&record);
    RunFrames(weapon, shots, 2.0f, true);
    ASSERT_EQ(shots.shots.size(), 12u);  // 3 burst shots × 2 per firing × 2 mounts
    for (size_t i = 0; i < shots.shots.size(); ++i) {
        EXPECT_EQ(shots.shots[i].Position().x, i % 2 == 0 ? -3.0f : 3.0f);
    }
}

// A homing single-form burst fires at the last-locked target until it has had the burst
// count, then one shot at each further target, and ends when the list is empty.
TEST(BurstWeaponTest, HomingSingleFormWorksThroughTheListLastLockedFirst)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(2.0f, true);
    record.projectilesFired = 3;
    TestEntity a(1, 2, 1.0f), b(1, 2, 1.0f), c(1, 2, 1.0f);
    BurstWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&a);
    weapon.AddLockTarget(&b);
    weapon.AddLockTarget(&c);
    RunFrames(weapon, shots, 2.3f);
    // c twice (then it leaves the list), then b, then a: the burst's shot counter is not
    // reset between targets.
    EXPECT_EQ(shots.Targets(), (std::vector<Entity*>{&c, &c, &b, &a}));
    EXPECT_EQ(weapon.GetLockTargets().count, 0);
    EXPECT_LT(weapon.GetCooldownTimer(), 1.0f);  // the burst ended and the cooldown restarted
}

TEST(BurstWeaponTest, HomingSingleFormWithoutTargetsEndsAtOnce)
{
    WeaponSound sound;
    ShotRecorder shots;
    WeaponData record = BurstRecord(3.0f, true);
    record.soundId = NameToId("LaserShot");
    BurstWeapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.0f);
    EXPECT_TRUE(weapon.FireSingle(MountAt(0, 0, 0)));
    EXPECT_TRUE(shots.shots.empty());
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
    EXPECT_EQ(weapon.GetFireSound()->queued, 1);
}

TEST(BurstWeaponTest, HomingDualFormFiresAtEveryTargetOnEveryBurstShotAndKeepsThem)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(2.0f, true);
    record.projectilesFired = 2;
    TestEntity a(1, 2, 1.0f), b(1, 2, 1.0f);
    BurstWeapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&a);
    weapon.AddLockTarget(&b);
    RunFrames(weapon, shots, 1.65f, true);
    EXPECT_EQ(shots.Targets(), (std::vector<Entity*>{&a, &a, &b, &b, &a, &a, &b, &b}));
    EXPECT_EQ(weapon.GetLockTargets().count, 2);
}

TEST(BurstWeaponTest, WhileCoolingDownNothingHappens)
{
    ShotRecorder shots;
    WeaponData record = BurstRecord(3.0f);
    BurstWeapon weapon;
    weapon.SetData(&record);
    weapon.Update(0.5f);
    EXPECT_FALSE(weapon.FireSingle(MountAt(0, 0, 0)));
    EXPECT_FALSE(weapon.FireDual(MountAt(0, 0, 0), MountAt(0, 0, 0)));
    EXPECT_EQ(weapon.GetBurstTimer(), 0.0f);  // the burst timer waits for the cooldown
    EXPECT_TRUE(shots.shots.empty());
}

}  // namespace

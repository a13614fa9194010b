// The plain weapon: shots from one and two mounts, the cooldown, lock targets and homing
// shots, the spread drawn from the seeded generator, the fire sound and the icon.
#include "objects/Weapon.h"

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "WeaponTestSupport.h"
#include "platform/Random.h"
#include "platform/gpu/NullDevice.h"
#include "render/Sprite.h"
#include "render/TextureManager.h"

namespace {

// Drives a Weapon through its public calls and reads the outcome from the shots that reach the
// recorder, the cooldown timer, the lock list and the fire sound. A test gives the weapon a record
// with SetData, lets Update run the timer up to the record's fire rate, and then fires from one or
// two mounts. The recorder, the overlay services and the random generator are shared by the whole
// process, so tests set them up before the weapon needs them. Tests without the fixture build
// their own recorder, sound or device.
class WeaponTest : public ::testing::Test {
protected:
    WeaponTest() { Random::Seed(7); }
    ShotRecorder shots;
    // The weapon refers to this record rather than owning it, so the record has to outlive the
    // weapon. As a fixture member it does, since each test's weapon is a local.
    WeaponData record = MakeRecord();
};

TEST_F(WeaponTest, SingleMountFiresProjectilesFiredShotsAlongTheMountThenCoolsDown)
{
    record.projectilesFired = 3;
    Weapon weapon;
    weapon.SetData(&record);
    const Matrix44 mount = MountAt(1, 2, 3);
    // 0.5 equals the fire rate of MakeRecord exactly, so a timer equal to the rate already counts
    // as ready.
    weapon.Update(0.5f);

    EXPECT_TRUE(weapon.FireSingle(mount));
    ASSERT_EQ(shots.shots.size(), 3u);
    for (const Shot& s : shots.shots) {
        EXPECT_EQ(s.type, NameToId("PlayerLaser"));
        EXPECT_EQ(s.collisionType, 5);
        EXPECT_FALSE(s.homing);
        // Exact equality is right here: without spread the mount's matrix is handed on with no
        // arithmetic done to it.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(s.matrix.m[i], mount.m[i]);
    }
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);

    // Cooling down: nothing leaves and nothing changes.
    weapon.Update(0.49f);
    EXPECT_FALSE(weapon.FireSingle(mount));
    EXPECT_EQ(shots.shots.size(), 3u);
    EXPECT_FLOAT_EQ(weapon.GetCooldownTimer(), 0.49f);
    // Ready again once the timer has reached the fire rate exactly.
    weapon.Update(0.01f);
    // 0.49f + 0.01f need not round to exactly 0.5f. Setting the rate to the timer's own value
    // makes this a true test of equality, and relies on the weapon reading the rate from the
    // record when it fires.
    record.fireRate = weapon.GetCooldownTimer();
    EXPECT_TRUE(weapon.FireSingle(mount));
    EXPECT_EQ(shots.shots.size(), 6u);
}

TEST_F(WeaponTest, ANewWeaponIsCoolingDownUntilUpdated)
{
    Weapon weapon;
    weapon.SetData(&record);
    // SetData does not make a weapon ready. Without an Update the timer is still below 0.5, so
    // both ways of firing refuse and spawn nothing.
    EXPECT_FALSE(weapon.FireSingle(Matrix44()));
    EXPECT_FALSE(weapon.FireDual(Matrix44(), Matrix44()));
    EXPECT_TRUE(shots.shots.empty());
}

TEST_F(WeaponTest, TwoMountsFireAlternatelyFromAThenB)
{
    record.projectilesFired = 2;
    record.firingType = WeaponData::kFiringDual;
    Weapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.0f);
    EXPECT_TRUE(weapon.FireDual(MountAt(-3, 0, 0), MountAt(3, 0, 0)));
    // The count is per mount: 2 projectiles from each of 2 mounts make 4 shots.
    ASSERT_EQ(shots.shots.size(), 4u);
    const float expected[] = {-3, 3, -3, 3};
    // The mounts take turns within a firing, so the order is A, B, A, B and not all of A followed
    // by all of B.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shots.shots[i].Position().x, expected[i]);
    EXPECT_EQ(weapon.GetFiringType(), 1);
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
}

TEST_F(WeaponTest, TheCooldownKeepsGrowingWhileIdleAndTheNextFiringResetsIt)
{
    Weapon weapon;
    weapon.SetData(&record);
    for (int i = 0; i < 6000; ++i) weapon.Update(0.1f);
    // 6000 steps of 0.1 add up to about 600 s. The bound is loose because rounding errors build up
    // in a float sum, but it is far above 0.5, so the timer is not capped at the fire rate.
    EXPECT_GT(weapon.GetCooldownTimer(), 590.0f);
    EXPECT_TRUE(weapon.FireSingle(Matrix44()));
    // The surplus is dropped, not carried over: 600 s of idling buys one firing, not a run of
    // them.
    EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
}

TEST_F(WeaponTest, LockTargetsAreKeptUpToProjectilesFiredAndOneTargetMayStandSeveralTimes)
{
    record.projectilesFired = 3;
    TestEntity a(1, 2, 1.0f), b(1, 2, 1.0f);
    Weapon weapon;
    weapon.SetData(&record);
    // SetData sizes the list from projectilesFired, before any target is added.
    EXPECT_EQ(weapon.GetLockTargets().capacity, 3);
    EXPECT_TRUE(weapon.AddLockTarget(&a));
    EXPECT_TRUE(weapon.AddLockTarget(&a));
    EXPECT_TRUE(weapon.AddLockTarget(&a));
    EXPECT_TRUE(weapon.AddLockTarget(&b));  // full: unchanged, still true
    ASSERT_EQ(weapon.GetLockTargets().count, 3);
    // Duplicates are kept because each entry stands for one homing shot, so three entries of the
    // same entity send three shots at it. The fourth call must not push out an earlier entry.
    for (Entity* e : weapon.GetLockTargets()) EXPECT_EQ(e, &a);
}

TEST_F(WeaponTest, HomingShotsGoOnePerLockTargetFromOneMountAndTwoFromTwo)
{
    record.projectilesFired = 3;
    record.homing = true;
    TestEntity target(1, 2, 1.0f, Vector3(0, 0, 100));
    Weapon weapon;
    weapon.SetData(&record);
    // Fills all three places with the same target, so the number of shots follows the entries and
    // not the distinct entities.
    for (int i = 0; i < 3; ++i) weapon.AddLockTarget(&target);
    weapon.Update(1.0f);

    EXPECT_TRUE(weapon.FireSingle(MountAt(0, 0, 0)));
    ASSERT_EQ(shots.shots.size(), 3u);
    for (const Shot& s : shots.shots) {
        EXPECT_TRUE(s.homing);
        EXPECT_EQ(s.target, &target);
    }
    EXPECT_EQ(weapon.GetLockTargets().count, 3);  // the targets stay

    shots.shots.clear();
    weapon.Update(1.0f);
    // The same record has just fired through FireSingle, so the caller's choice of method decides
    // the number of mounts, not the record's firing type.
    EXPECT_TRUE(weapon.FireDual(MountAt(-3, 0, 0), MountAt(3, 0, 0)));
    // Each of the 3 entries gets one shot from each mount, 3 * 2 = 6, with even indices from the
    // first mount and odd ones from the second.
    ASSERT_EQ(shots.shots.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shots.shots[i].target, &target);
        EXPECT_EQ(shots.shots[i].Position().x, i % 2 == 0 ? -3.0f : 3.0f);
    }
}

// A homing weapon without targets and a weapon of no shots still count as fired: the
// cooldown starts again and the fire sound plays.
TEST(WeaponFiringNothing, ReturnsTrueResetsTheCooldownAndPlaysTheSound)
{
    struct Case {
        const char* what;
        bool homing;
        int projectilesFired;
    } cases[] = {{"homing, no lock target", true, 2}, {"no shots per firing", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared first so that it exists when SetData asks for the sound and is destroyed last,
        // after the weapon has handed its instance back.
        WeaponSound sound;
        ShotRecorder shots;
        WeaponData record = MakeRecord(c.projectilesFired);
        record.homing = c.homing;
        record.soundId = NameToId("LaserShot");
        Weapon weapon;
        weapon.SetData(&record);
        ASSERT_NE(weapon.GetFireSound(), nullptr);
        weapon.Update(2.0f);
        EXPECT_TRUE(weapon.FireSingle(MountAt(4, 5, 6)));
        EXPECT_TRUE(shots.shots.empty());
        EXPECT_EQ(weapon.GetCooldownTimer(), 0.0f);
        EXPECT_EQ(weapon.GetFireSound()->queued, 1);
        // The sound is placed at the mount even though no shot left it.
        EXPECT_EQ(weapon.GetFireSound()->position.z, 6.0f);
    }
}

TEST(WeaponSoundTest, TheSoundPlaysAtTheMountOrBetweenTheTwoMounts)
{
    WeaponSound sound;
    ShotRecorder shots;
    WeaponData record = MakeRecord();
    record.soundId = NameToId("LaserShot");
    Weapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.0f);
    weapon.FireDual(MountAt(-3, 0, 10), MountAt(5, 2, 10));
    SoundEffectInstance* fire = weapon.GetFireSound();
    // The midpoint of the mounts: x = (-3 + 5) / 2 = 1, y = (0 + 2) / 2 = 1, and z stays 10.
    EXPECT_EQ(fire->position.x, 1.0f);
    EXPECT_EQ(fire->position.y, 1.0f);
    EXPECT_EQ(fire->position.z, 10.0f);
    // One firing queues one sound, however many mounts take part.
    EXPECT_EQ(fire->queued, 1);
    // Cooling down: no sound.
    weapon.FireSingle(MountAt(0, 0, 0));
    EXPECT_EQ(fire->queued, 1);
}

TEST(WeaponSoundTest, SetDataReplacesTheSoundAndTheDestructorHandsItBack)
{
    WeaponSound sound;
    // Counts are compared with this starting value, so instances the engine may already hold do
    // not matter.
    const int before = sound.LiveInstances();
    WeaponData loud = MakeRecord(), silent = MakeRecord(), unknown = MakeRecord();
    loud.soundId = NameToId("LaserShot");
    unknown.soundId = NameToId("NoSuchSound");
    {
        Weapon weapon;
        weapon.SetData(&loud);
        EXPECT_NE(weapon.GetFireSound(), nullptr);
        EXPECT_EQ(sound.LiveInstances(), before + 1);
        weapon.SetData(&loud);  // the old instance goes back, a new one comes
        EXPECT_EQ(sound.LiveInstances(), before + 1);
        weapon.SetData(&silent);
        EXPECT_EQ(weapon.GetFireSound(), nullptr);
        EXPECT_EQ(sound.LiveInstances(), before);
        weapon.SetData(&unknown);  // the library has no such sound: the weapon fires silently
        EXPECT_EQ(weapon.GetFireSound(), nullptr);
        // Leaves the weapon holding an instance at the end of the block, so that its destructor
        // has one to give back.
        weapon.SetData(&loud);
    }
    EXPECT_EQ(sound.LiveInstances(), before);
}

TEST_F(WeaponTest, SetDataGivesAFreshLockListSizedByTheNewRecord)
{
    TestEntity target(1, 2, 1.0f);
    record.projectilesFired = 2;
    WeaponData wider = MakeRecord(5);
    Weapon weapon;
    weapon.SetData(&record);
    weapon.AddLockTarget(&target);
    weapon.SetData(&wider);
    // The old target is dropped although it still exists, so a caller has to add its targets again
    // after SetData.
    EXPECT_EQ(weapon.GetLockTargets().count, 0);
    EXPECT_EQ(weapon.GetLockTargets().capacity, 5);
}

TEST_F(WeaponTest, BurstPendingOnlyForABurstTypeWithAShotOutAfterItsCooldown)
{
    Weapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.0f);
    EXPECT_FALSE(weapon.BurstPending());  // not a burst type
}

// Spread, drawn from the game's generator: h = spread / 2 truncated, each angle the
// difference of two draws mod h, pitch about the mount's right axis and then yaw about
// its up axis; four draws per perturbed shot.
TEST(WeaponSpread, DrawsAndDeviationsByWidth)
{
    struct Case {
        float spread;
        int drawsPerShot;
        float largestDeviation;  // degrees, per shot
    } cases[] = {
        {0.0f, 0, 0.0f},    {-5.0f, 0, 0.0f}, {1.5f, 0, 0.0f},  // below 2: no whole degree to turn by
        {2.0f, 4, 0.0f},    {3.0f, 4, 0.0f},  {4.0f, 4, 1.5f},  // one degree each way at most
        {1e30f, 4, 180.0f},                                     // any draw difference: still four draws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        ShotRecorder shots;
        WeaponData record = MakeRecord(50);
        record.spread = c.spread;
        // The flag is set for 1.5 too, so the lack of draws in that case comes from the half
        // width: 1.5 / 2 truncates to 0.
        record.hasSpread = c.spread > 0.0f;
        Weapon weapon;
        weapon.SetData(&record);
        weapon.Update(1.0f);
        // Seeded directly before firing, so that only the draws of the firing itself are counted.
        Random::Seed(99);
        weapon.FireSingle(MountAt(1, 2, 3));
        const int next = Random::Next();
        Random::Seed(99);
        for (int i = 0; i < 50 * c.drawsPerShot; ++i) Random::Next();
        // The generator's position gives the count away: after the same seed and 50 * 4 = 200
        // skipped draws, the next value must match the one seen after the firing.
        EXPECT_EQ(next, Random::Next()) << "draws per shot";
        float largest = 0.0f;
        for (const Shot& s : shots.shots) {
            largest = std::fmax(largest, DegreesBetween(s.Forward(), Vector3(0, 0, 1)));
            EXPECT_EQ(s.Position().x, 1.0f);
            EXPECT_EQ(s.Position().z, 3.0f);
        }
        // For a spread of 4, h is 2, so each draw is 0 or 1 and each angle is -1, 0 or 1 degree.
        // Pitch and yaw together reach about 1.41 degrees, within 1.5. For 2 and 3, h is 1 and
        // every remainder is 0: the draws are made but nothing turns.
        EXPECT_LE(largest, c.largestDeviation);
        if (c.largestDeviation > 0.0f) {
            EXPECT_GT(largest, 0.5f);
        }
    }
}

TEST(WeaponSpread, PitchesAboutTheMountsRightAxisThenYawsAboutItsUpAxis)
{
    ShotRecorder shots;
    WeaponData record = MakeRecord(1);
    record.spread = 40.0f;
    record.hasSpread = true;
    Weapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.0f);
    // A mount turned 90 degrees about its forward axis: right is world up.
    Matrix44 mount;
    // The rows are right (0, 1, 0), up (-1, 0, 0), forward (0, 0, 1) and the position. With right
    // and up off the world's X and Y, turning about the wrong axes shows.
    const float rows[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    mount.Copy(rows);

    Random::Seed(1234);
    // A braced list is evaluated from left to right, so d holds the draws in order. A spread of 40
    // gives h = 20, so each is 0 to 19 and each difference lies between -19 and 19 degrees.
    const int d[4] = {Random::Next() % 20, Random::Next() % 20, Random::Next() % 20, Random::Next() % 20};
    const float pitch = static_cast<float>(d[0] - d[1]) * 3.1415927f / 180.0f;
    const float yaw = static_cast<float>(d[2] - d[3]) * 3.1415927f / 180.0f;
    // Both angles must be nonzero, or a missing rotation or a swapped order would go unnoticed.
    ASSERT_NE(pitch, 0.0f);
    ASSERT_NE(yaw, 0.0f);
    Random::Seed(1234);
    weapon.FireSingle(mount);
    ASSERT_EQ(shots.shots.size(), 1u);
    // The rows are the mount's axes, so a rotation multiplied from the left turns about those
    // axes, while one from the right would turn about the world's.
    const Matrix33 expected =
        Matrix33::CreateRotateAroundY(yaw) * (Matrix33::CreateRotateAroundX(pitch) * mount.ToMatrix33());
    const Matrix44& got = shots.shots[0].matrix;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got(r, c), expected(r, c), 1e-6f);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(got(3, c), mount(3, c));
}

TEST(WeaponSpread, EachShotOfAFiringHasItsOwnPerturbation)
{
    ShotRecorder shots;
    WeaponData record = MakeRecord(2);
    record.spread = 30.0f;
    record.hasSpread = true;
    Weapon weapon;
    weapon.SetData(&record);
    weapon.Update(1.0f);
    Random::Seed(5);
    weapon.FireDual(MountAt(-3, 0, 0), MountAt(3, 0, 0));
    ASSERT_EQ(shots.shots.size(), 4u);
    int distinct = 0;
    for (size_t i = 1; i < shots.shots.size(); ++i) {
        if (DegreesBetween(shots.shots[i].Forward(), shots.shots[0].Forward()) > 1e-3f) ++distinct;
    }
    // One differing shot is enough, since separate draws may happen to give equal angles.
    EXPECT_GT(distinct, 0);
}

TEST(WeaponIcon, TheIconShowsTheTextureOfThePathInSrgb)
{
    gpu::NullDevice device;
    // The device has to be set before anything uses it. The inner block ends the weapon and the
    // texture manager before the device is taken away.
    gpu::SetDevice(&device);
    {
        TextureManager textures(&device);
        Overlay() = {};
        Overlay().textures = &textures;
        WeaponData record = MakeRecord();
        Weapon weapon;
        weapon.SetData(&record);
        weapon.LoadIcon(WeaponData::kDefaultIcon);
        ASSERT_NE(weapon.GetIcon(), nullptr);
        EXPECT_EQ(weapon.GetIcon()->texture, textures.Get(WeaponData::kDefaultIcon, true));
        weapon.LoadIcon(WeaponData::kDefaultIcon);  // a second icon replaces the first
        EXPECT_NE(weapon.GetIcon(), nullptr);
        // Clears the overlay while the texture manager still exists, so it never points at a
        // destroyed one.
        Overlay() = {};
    }
    gpu::SetDevice(nullptr);
}

}  // namespace

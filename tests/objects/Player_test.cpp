// The player's ship over scripted input frames: the player file, flight (thrust, boost,
// brake, strafe, roll, dodge, mouse steering, banking, shake, field of view, radial blur),
// weapons (firing, switching, lock-on), damage shield first, ramming props, the EMP, solar
// flares, the messages it answers and its save record.
#include "objects/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/CollisionTree.h"
#include "objects/PickUp.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/Prop.h"
#include "objects/ShipStat.h"
#include "objects/TriggerSpot.h"
#include "platform/KeyCodes.h"
#include "render/Light.h"
#include "render/ParticleBatch.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "render/StreakType.h"
#include "shell/XMLReader.h"
#include "tests/objects/PlayerTestSupport.h"

using namespace player_test;

namespace {

using namespace KeyCode;

// An enemy stand-in: a ship that neither moves nor fires.
class Target : public Ship {
public:
    explicit Target(Model* model) : Ship(model) {}
    void Move(float) override {}
    void Shoot(float) override {}
    void Release() override {}
};

// A prop stand-in: an entity of the given mass.
class Block : public Entity {
public:
    explicit Block(float blockMass)
    {
        mass = blockMass;
        collisionObject.SetRadius(1.0f);
        // Nothing updates the block, so the matrix and the position are both set by hand to the
        // same point, 3 units ahead of a ship at the origin. That lies within the two radii, 4 +
        // 1.
        matrix(3, 2) = 3.0f;
        position.z = 3.0f;
    }
    void Release() override {}
    // Does nothing because the ramming test calls the player's RamProp directly.
    void Collide(Entity*) override {}
};

class PlayerTest : public PlayerFixture {};

// ---------------------------------------------------------------------------------------
// The player file

TEST_F(PlayerTest, PlayerFileSetsTheShipUp)
{
    Player& p = Make();
    const Player::Movement& m = p.GetMovement();
    // Derived on loading from the plain speeds: 10 * 10 = 100, 1 / 10 = 0.1 and 20 * 20 = 400.
    EXPECT_FLOAT_EQ(m.maxForwardSpeedSquared, 100.0f);
    EXPECT_FLOAT_EQ(m.maxForwardSpeedReciprocal, 0.1f);
    EXPECT_FLOAT_EQ(m.boostSquared, 400.0f);
    EXPECT_FLOAT_EQ(m.dodgeCooldown, 1.0f);
    EXPECT_FLOAT_EQ(p.GetBaseTurnSpeed(), 0.01f);
    EXPECT_FLOAT_EQ(p.currentAcceleration, 15.0f);
    EXPECT_FLOAT_EQ(p.GetMaxHealth(), 100.0f);
    EXPECT_FLOAT_EQ(p.GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(p.GetBaseCollisionRadius(), 4.0f);
    EXPECT_EQ(p.GetCollisionObject()->GetType(), COLLISION_TYPE_PLAYER);
    ASSERT_NE(p.GetShield(), nullptr);
    EXPECT_FLOAT_EQ(p.GetShield()->max, 50.0f);
    EXPECT_FLOAT_EQ(p.GetShield()->current, 50.0f);
    // This is not the shield's own max of 50. A pick-up can lift current above max, as
    // PickUpsOptionsAndSensitivity shows with 80.
    EXPECT_FLOAT_EQ(p.GetMaxShieldValue(), 100.0f);
    // Both slopes run over squared speed. The view gains 110 - 90 = 20 degrees over boostSquared,
    // 400; the blur gains 0.5 - 0.1 = 0.4 over the part above normal top speed, 400 - 100 = 300.
    EXPECT_FLOAT_EQ(p.fovSlope, 20.0f / 400.0f);
    EXPECT_FLOAT_EQ(p.radialBlurSlope, 0.4f / 300.0f);
    // The player is built with a model but makes no instance of it.
    EXPECT_EQ(p.GetModelInstance(), nullptr);
    ASSERT_NE(p.GetLight(), nullptr);
    EXPECT_NE(p.GetLockSound(), nullptr);
    EXPECT_NE(p.GetDodgeFailSound(), nullptr);
    EXPECT_NE(p.GetEngineSound(), nullptr);

    ASSERT_NE(p.GetWeaponInSlot(0), nullptr);
    ASSERT_NE(p.GetWeaponInSlot(1), nullptr);
    EXPECT_EQ(p.GetWeaponInSlot(0)->GetId(), NameToId("TestGun"));
    EXPECT_EQ(p.GetWeaponInSlot(1)->GetId(), NameToId("TestSeeker"));
    EXPECT_EQ(p.GetWeaponInSlot(2), nullptr);
    EXPECT_EQ(p.GetDefaultWeaponIds().count, 2);
    EXPECT_EQ(p.GetSaveRecord().weaponIds.count, 2);
    // The indexes are slot numbers, not positions among weapons of one kind, so the only secondary
    // has index 1.
    EXPECT_EQ(p.GetSaveRecord().primaryIndex, 0);
    EXPECT_EQ(p.GetSaveRecord().secondaryIndex, 1);
    // These are message types written as plain numbers. The streamed type tells which subscription
    // is missing.
    for (int type : {23, 30, 31, 37, 38, 40, 41}) EXPECT_TRUE(p.IsSubscribed(type)) << type;
}

// Reads the game's own files, so it depends on the directory the tests run from. It compares only
// signs and order, which lets the shipped numbers be tuned without touching the test.
TEST_F(PlayerTest, GameFilesGiveAFlyingShip)
{
    player = std::make_unique<Player>(&model, Services());
    player->Load();
    EXPECT_GT(player->GetMovement().maxForwardSpeed, 0.0f);
    EXPECT_GT(player->GetMovement().boost, player->GetMovement().maxForwardSpeed);
    EXPECT_GT(player->GetMaxHealth(), 0.0f);
    EXPECT_NE(player->GetShield(), nullptr);
    EXPECT_GT(player->GetBaseCollisionRadius(), 0.0f);
}

TEST_F(PlayerTest, UnknownAndSurplusWeaponsAreLeftOutAndTheOthersFillTheSlotsInOrder)
{
    // Seven entries for five slots. The unknown name is skipped without leaving a gap, so
    // TestRocket moves up to slot 1, and the last TestRocket finds no slot left.
    Player& p = Make(
        "<Weapon name=\"TestGun\"/><Weapon name=\"NoSuchGun\"/><Weapon name=\"TestRocket\"/>"
        "<Weapon name=\"TestCannon\"/><Weapon name=\"TestSeeker\"/><Weapon name=\"TestGun\"/>"
        "<Weapon name=\"TestRocket\"/>");
    const char* expected[] = {"TestGun", "TestRocket", "TestCannon", "TestSeeker", "TestGun"};
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_NE(p.GetWeaponInSlot(slot), nullptr) << slot;
        EXPECT_EQ(p.GetWeaponInSlot(slot)->GetId(), NameToId(expected[slot])) << slot;
    }
    // The last weapon of each kind in the file decides the record's indexes.
    EXPECT_EQ(p.GetSaveRecord().primaryIndex, 4);
    // TestSeeker in slot 3 comes after TestRocket in slot 1. The rocket that found no slot does
    // not count.
    EXPECT_EQ(p.GetSaveRecord().secondaryIndex, 3);
}

TEST_F(PlayerTest, WithoutShieldDamageGoesToTheHullAndShieldPickUpsDoNothing)
{
    Player& p = Make(kTwoWeapons, "");
    EXPECT_EQ(p.GetShield(), nullptr);
    p.ApplyDamage(30.0f);
    EXPECT_FLOAT_EQ(p.GetHealth(), 70.0f);
    // Value 3 is the kind of pick-up that feeds the shield. With no shield to feed, it must not
    // spill over into health.
    Subscriber::Send(Message::WithFloat(MSG_PICK_UP_COLLECTED, 3, 40.0f));
    EXPECT_FLOAT_EQ(p.GetHealth(), 70.0f);
    EntityData spawn;
    spawn.kind = 0;
    // Initialising again from a spawn record refills the hull, here from 70 to 100.
    p.InitFromSpawnRecord(spawn);
    EXPECT_FLOAT_EQ(p.GetHealth(), 100.0f);
    p.FillSaveRecord();
    // A ship without a shield writes zeros into its record instead of reading through the null
    // shield.
    EXPECT_FLOAT_EQ(p.GetSaveRecord().maxShield, 0.0f);
    EXPECT_FLOAT_EQ(p.GetSaveRecord().currentShield, 0.0f);
}

// With all speeds at 0, the reciprocal and both slopes would divide by zero. They must come out as
// 0, since an infinity would spread into the velocity and the field of view.
TEST_F(PlayerTest, AFileWithoutSpeedsLoadsWithoutInfinities)
{
    player = std::make_unique<Player>(&model, Services());
    player->LoadFromFile(Write("bare.xml",
                               "<Ship><Movement/><Health max=\"10\"/><Collission radius=\"1\"/>"
                               "<Weapons/><FOV normalFOV=\"80\" maxFOV=\"100\" FOVdelta=\"5\"/>"
                               "<RadialBlur minStrength=\"0\" maxStrength=\"1\"/></Ship>"));
    EXPECT_FLOAT_EQ(player->GetMovement().maxForwardSpeedReciprocal, 0.0f);
    EXPECT_FLOAT_EQ(player->fovSlope, 0.0f);
    EXPECT_FLOAT_EQ(player->radialBlurSlope, 0.0f);
    EXPECT_FLOAT_EQ(player->GetFov(), 80.0f);
    player->SetCamera(&camera);
    EntityData spawn;
    spawn.kind = ENTITY_KIND_PLAYER;
    player->InitFromSpawnRecord(spawn);
    // Thrust and boost together exercise the code that uses those derived values.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Frame({W, LeftShift}));
    EXPECT_TRUE(std::isfinite(player->GetVelocity().Length()));
}

TEST_F(PlayerTest, AMissingPlayerFileLeavesAnUnarmedShip)
{
    player = std::make_unique<Player>(&model, Services());
    // A file that can't be opened must leave a ship that can still be asked for its weapons and
    // health: empty slots and a maximum of 0.
    player->LoadFromFile((dir / "missing.xml").string());
    EXPECT_EQ(player->GetWeaponInSlot(0), nullptr);
    EXPECT_FLOAT_EQ(player->GetMaxHealth(), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Flight

TEST_F(PlayerTest, ThrustHoversAtTheSpeedLimitAndTimesTheTopSpeed)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    // Thrust adds 15 * 0.1 = 1.5 per frame, so the limit of 10 is passed in the seventh frame at
    // 10.5 and the rest of the four seconds counts as time at top speed.
    for (int i = 0; i < 40; ++i) Frame({W});
    EXPECT_GT(ForwardSpeed(), 9.0f);
    // The last push may start just below 10 and overshoot by one step: 10 + 1.5 = 11.5.
    EXPECT_LT(ForwardSpeed(), 11.6f);
    EXPECT_GT(player->GetTimeAtTopSpeed(), 0.5f);
    EXPECT_FALSE(player->IsBoosting());
    EXPECT_EQ(bus.Actions(PlayerAction::Forward), 40);
    Frame();
    // One frame without thrust is enough to clear the timer, so the wait for a boost starts over.
    EXPECT_FLOAT_EQ(player->GetTimeAtTopSpeed(), 0.0f);
    // The camera flies with the ship.
    EXPECT_FLOAT_EQ(camera.position.z, player->GetPosition().z);
}

TEST_F(PlayerTest, ReverseAndStrafeStopAtTheirLimits)
{
    Make();
    for (int i = 0; i < 30; ++i) Frame({S});
    // The tolerance is one step of reverse thrust, 5 * 0.1 = 0.5, plus a little for rounding.
    EXPECT_NEAR(ForwardSpeed(), -5.0f, 0.51f);
    // A new ship at rest, so that the reverse speed doesn't mix with the strafe.
    Make();
    Bus bus({MSG_PLAYER_ACTION});
    for (int i = 0; i < 30; ++i) Frame({D});
    // Again one step either way: 10 * 0.1 = 1.
    EXPECT_NEAR(player->GetVelocity().x, 10.0f, 1.01f);
    // Strafing is reported as Turn, once per frame.
    EXPECT_EQ(bus.Actions(PlayerAction::Turn), 30);
}

TEST_F(PlayerTest, BoostEngagesOnlyAfterTheDelayAtTopSpeed)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    // Seven frames reach the top speed, and the few that remain keep the timer below the boost
    // delay of 0.5 s.
    for (int i = 0; i < 12; ++i) Frame({W});
    ASSERT_LT(player->GetTimeAtTopSpeed(), 0.5f);
    // Shift before the delay has passed only reports the boost.
    int boostActions = 0;
    // Until the timer passes the delay, each pass checks that the key is reported but has not
    // engaged the boost. The limit of 20 keeps the loop finite if the timer stands still.
    for (int i = 0; i < 20; ++i) {
        Frame({W, LeftShift});
        if (player->GetTimeAtTopSpeed() > 0.5f) break;
        EXPECT_FALSE(player->IsBoosting());
        boostActions = bus.Actions(PlayerAction::Boost);
    }
    EXPECT_GT(boostActions, 0);
    for (int i = 0; i < 10 && !player->IsBoosting(); ++i) Frame({W, LeftShift});
    ASSERT_TRUE(player->IsBoosting());
    for (int i = 0; i < 40; ++i) Frame({W, LeftShift});
    // The boost limit is 20 and one step is 20 * 0.1 = 2, so hovering can reach 22.
    EXPECT_GT(ForwardSpeed(), 15.0f);
    EXPECT_LT(ForwardSpeed(), 22.5f);
    EXPECT_GT(player->GetTargetFov(), 100.0f);
    EXPECT_GT(frameRenderer.radialBlurStrength, 0.1f);
    // A sound that was started is either still queued or already has a slot. Both count as
    // started, because which of the two holds depends on how far the sound engine has got.
    EXPECT_NE(player->GetBoostSound()->queued + (player->GetBoostSound()->slot != -1 ? 1 : 0), 0);
}

TEST_F(PlayerTest, ReleasedBoostHoldsUntilTheSpeedFallsBelowTheMargin)
{
    Make();
    for (int i = 0; i < 80; ++i) Frame({W, LeftShift});
    ASSERT_TRUE(player->IsBoosting());
    // The turn speed keeps its boost modifier while the boost holds.
    Frame({W}, 0.1f, 10, 0);
    EXPECT_TRUE(player->IsBoosting());
    // Ten mouse counts at 0.01 each, halved by turnSpeedBoostModifier: 0.05. After the boost has
    // ended the same movement gives 0.1.
    EXPECT_FLOAT_EQ(player->GetYaw(), 10 * 0.01f * 0.5f);
    int frames = 0;
    // The limit of 100 frames ends the test if the boost never lets go.
    while (player->IsBoosting() && frames < 100) {
        const float before = ForwardSpeed();
        Frame({W});
        ++frames;
        if (player->IsBoosting()) continue;
        // before is the speed at the start of the frame that ended the boost. The margin lies a
        // little above the normal top speed of 10, so letting go of shift at 20 does not end the
        // boost at once.
        EXPECT_LT(before, 11.0f);
    }
    EXPECT_FALSE(player->IsBoosting());
    // Blur and target view drop back in the same frame as the boost ends, even though the ship is
    // still coasting.
    EXPECT_FLOAT_EQ(frameRenderer.radialBlurStrength, 0.0f);
    EXPECT_FLOAT_EQ(player->GetTargetFov(), 90.0f);
    Frame({W}, 0.1f, 10, 0);
    EXPECT_FLOAT_EQ(player->GetYaw(), 10 * 0.01f);
}

TEST_F(PlayerTest, FieldOfViewNeverPassesItsTarget)
{
    Make();
    float fov = player->GetFov();
    // The new value must lie between the previous value and the current target. Using min and max
    // makes one check serve both directions, and the small tolerance allows for rounding.
    auto check = [&] {
        const float target = player->GetTargetFov();
        const float now = player->GetFov();
        EXPECT_LE(std::min(fov, target) - 1e-4f, now);
        EXPECT_GE(std::max(fov, target) + 1e-4f, now);
        fov = now;
    };
    for (int i = 0; i < 80; ++i) {
        Frame({W, LeftShift});
        check();
    }
    EXPECT_GT(player->GetFov(), 100.0f);
    for (int i = 0; i < 80; ++i) {
        Frame();
        check();
    }
    // It settles on the target exactly rather than swinging around it.
    EXPECT_FLOAT_EQ(player->GetFov(), 90.0f);
    // The camera's projection follows the field of view.
    Camera expected;
    // The projection takes radians, so half of pi stands for the 90 degrees that GetFov reports.
    expected.SetPerspective(3.14159265f / 2.0f, 800, 600);
    EXPECT_NEAR(camera.projection(0, 0), expected.projection(0, 0), 1e-4f);
    for (int i = 0; i < 80; ++i) Frame({W, LeftShift});
    // A wider view makes the horizontal scale smaller, so boosting must lower this entry.
    EXPECT_LT(camera.projection(0, 0), expected.projection(0, 0) - 0.1f);
}

TEST_F(PlayerTest, BrakeStopsExactlyWhenItWouldOvershootAndIgnoresCrawling)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    player->SetVelocity(Vector3(0.0f, 0.0f, 1.5f));
    Frame({Space}, 0.2f);
    // One braking step is 10 * 0.2 = 2. From 1.5 that would give -0.5, a ship braking itself into
    // reverse, so it stops at 0 instead. From 5 the same step leaves 3.
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    player->SetVelocity(Vector3(0.0f, 0.0f, 5.0f));
    Frame({Space}, 0.2f);
    EXPECT_NEAR(Speed(), 3.0f, 1e-4f);
    player->SetVelocity(Vector3(0.0f, 0.0f, 0.9f));
    Frame({Space}, 0.2f);
    // At 0.9 the brake leaves the speed as it is, yet the key is still reported, hence three
    // actions below.
    EXPECT_FLOAT_EQ(Speed(), 0.9f);
    EXPECT_EQ(bus.Actions(PlayerAction::Brake), 3);
}

TEST_F(PlayerTest, RollingShrinksTheCollisionSphereUntilTheRollRateIsBackToZero)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    Frame({E});
    Frame({E});
    // Two frames at 4 * 0.1 = 0.4 each. The sphere shrinks to 4 * 0.5 = 2, a fixed reduction that
    // does not depend on how fast the ship rolls.
    EXPECT_FLOAT_EQ(player->GetRollRate(), 0.8f);
    EXPECT_FLOAT_EQ(player->GetCollisionObject()->GetRadius(), 2.0f);
    EXPECT_LT(player->GetMatrix()(0, 0), 1.0f);  // rolled about the forward axis
    Frame();
    // With the key released the rate falls by the same 0.4 per frame. The small sphere stays until
    // the rate is 0, not just until the key is up.
    EXPECT_NEAR(player->GetRollRate(), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(player->GetCollisionObject()->GetRadius(), 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(player->GetRollRate(), 0.0f);
    EXPECT_FLOAT_EQ(player->GetCollisionObject()->GetRadius(), 4.0f);
    for (int i = 0; i < 20; ++i) Frame({Q});
    // The limit is 2, and the rate may be one step of 0.4 to either side of it.
    EXPECT_NEAR(player->GetRollRate(), -2.0f, 0.41f);
    // Two frames of E and twenty of Q. The two frames of winding down are not reported.
    EXPECT_EQ(bus.Actions(PlayerAction::Roll), 22);
}

TEST_F(PlayerTest, MouseYawsAndPitchesAboutTheShipsAxesAndInvertYFlipsOnlyThePitch)
{
    Make();
    Frame({}, 0.1f, 10, 5);
    // Mouse counts times the turn speed: 10 * 0.01 = 0.1 and 5 * 0.01 = 0.05 radians, whatever the
    // frame time.
    EXPECT_FLOAT_EQ(player->GetYaw(), 0.1f);
    EXPECT_FLOAT_EQ(player->GetPitch(), 0.05f);
    const Vector3 forward = player->GetMatrix().GetForward();
    // The cosine is there because pitching the nose shortens the sideways part of the forward
    // direction.
    EXPECT_NEAR(forward.x, std::sin(0.1f) * std::cos(0.05f), 1e-4f);
    Subscriber::Send(Message(MSG_SET_INVERT_Y, 1));
    Frame({}, 0.1f, 10, 5);
    EXPECT_FLOAT_EQ(player->GetYaw(), 0.1f);
    EXPECT_FLOAT_EQ(player->GetPitch(), -0.05f);
}

TEST_F(PlayerTest, DoubleTapDodgesOncePerCooldownEachSide)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    // Press, release, press within 0.15 s. The empty frame is needed, since a key that stays held
    // is not a second press.
    auto tap = [&](int key) {
        Frame({key}, 0.05f);
        Frame({}, 0.05f);
        Frame({key}, 0.05f);
    };
    tap(D);
    EXPECT_EQ(bus.Actions(PlayerAction::Dodge), 1);
    EXPECT_FLOAT_EQ(player->GetDodgeVelocity().x, 30.0f);
    EXPECT_EQ(player->GetDodgeSound()->queued, 1);
    // 30 units/s for 0.05 s frames (the matrix takes each step a frame later), besides
    // the small strafe of the taps.
    Frame({}, 0.05f);
    Frame({}, 0.05f);
    Frame({}, 0.05f);
    // One dodge step is 30 * 0.05 = 1.5, so 3.0 is two whole steps; the rest is strafe.
    EXPECT_GT(player->GetPosition().x, 3.0f);
    EXPECT_LT(player->GetPosition().x, 3.5f);
    // Seven frames since the dodge began make 0.35 s, beyond its duration of 0.2 s, but well
    // within the cooldown of 1 s.
    for (int i = 0; i < 4; ++i) Frame({}, 0.05f);
    EXPECT_FLOAT_EQ(player->GetDodgeVelocity().x, 0.0f);
    tap(D);  // still cooling down
    EXPECT_EQ(bus.Actions(PlayerAction::Dodge), 1);
    // A refused dodge is heard but not reported, so the action count stays at 1 while the fail
    // sound is queued.
    EXPECT_EQ(player->GetDodgeFailSound()->queued, 1);
    tap(A);  // the other side may dodge
    EXPECT_EQ(bus.Actions(PlayerAction::Dodge), 2);
    // Each side has its own cooldown, so the left dodge starts while the right one still waits.
    EXPECT_FLOAT_EQ(player->GetDodgeVelocity().x, -30.0f);
}

TEST_F(PlayerTest, NoDodgeStartsWhileBoosting)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    for (int i = 0; i < 60; ++i) Frame({W, LeftShift});
    ASSERT_TRUE(player->IsBoosting());
    Frame({W, LeftShift, D}, 0.05f);
    Frame({W, LeftShift}, 0.05f);
    Frame({W, LeftShift, D}, 0.05f);
    EXPECT_EQ(bus.Actions(PlayerAction::Dodge), 0);
    // While boosting, the double tap is ignored altogether: neither a dodge nor the sound of a
    // refused one.
    EXPECT_EQ(player->GetDodgeFailSound()->queued, 0);
}

TEST_F(PlayerTest, SteadyYawBanksTheCameraAfterSixSamples)
{
    Make();
    // Six frames fill the window of yaw samples without any tilt. The seventh is the first to
    // bank.
    for (int i = 0; i < 6; ++i) {
        Frame({}, 0.1f, 10, 0);
        EXPECT_FALSE(player->IsBanking()) << i;
    }
    Frame({}, 0.1f, 10, 0);
    ASSERT_TRUE(player->IsBanking());
    const Matrix44 render = player->GetRenderMatrix();
    const Matrix44& ship = player->GetMatrix();
    EXPECT_GT(std::fabs(render(0, 1) - ship(0, 1)), 1e-3f);  // tilted about the forward axis
    // Row 2 is the forward direction. If it is unchanged while the right vector has tilted, the
    // difference is a pure roll and the aim is not disturbed.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(render(2, c), ship(2, c), 1e-4f);
    // The camera gets the tilted matrix, while the ship's own matrix, which the collisions and
    // shots rely on, stays level.
    EXPECT_FLOAT_EQ(camera.world(0, 1), render(0, 1));
    // A frame time of 0 banks by nothing and keeps the sample count bounded.
    Frame({}, 0.0f, 10, 0);
    EXPECT_FALSE(player->IsBanking());
    // Frames without yaw: the earlier yaw still fills part of the window, so it banks by a
    // finite tilt about its own forward axis until six still samples have replaced it.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(player->IsBanking());
    const Matrix44 easing = player->GetRenderMatrix();
    // Checks all sixteen entries, since one bad number anywhere would spoil the whole view.
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isfinite(easing.m[k])) << k;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(easing(2, c), player->GetMatrix()(2, c), 1e-4f);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(player->IsBanking());
    const Matrix44 still = player->GetRenderMatrix();
    // Compared exactly, not within a tolerance: without banking the render matrix is the ship's
    // matrix itself, with no rotation by a tiny angle applied.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(still.m[k], player->GetMatrix().m[k]) << k;
}

TEST_F(PlayerTest, ShakeSwingsThenReturnsToTheSteeredOrientationAndIgnoresNewRequests)
{
    Make();
    // This only files a request. The next frame turns it into a running shake.
    player->StartShake(0.5f, 4);
    EXPECT_TRUE(player->IsShakeRequested());
    Frame({}, 0.01f);
    ASSERT_TRUE(player->IsShaking());
    player->StartShake(2.0f, 9);
    // The absolute value is needed because the amplitude may have changed sign with the swing.
    EXPECT_FLOAT_EQ(std::fabs(player->GetShakeAmplitude()), 0.5f);
    EXPECT_EQ(player->GetShakeSwings(), 4);
    int frames = 1;
    // Each pass steers by 10 * 0.01 = 0.1 radians while the ship is shaking.
    while (player->IsShaking() && frames < 100) {
        Frame({}, 0.01f, 10, 0);
        ++frames;
    }
    EXPECT_FALSE(player->IsShaking());
    EXPECT_GT(frames, 8);
    // Steering during the shake survives it: the ship ends up yawed by every frame's turn.
    const float turned = (frames - 1) * 0.1f;
    // The first frame of the shake had no mouse movement, hence frames - 1 turns. After 11 frames,
    // for example, the ship must face 1.0 radians to the side, as if it had not been shaken at
    // all.
    const Vector3 forward = player->GetMatrix().GetForward();
    EXPECT_NEAR(forward.x, std::sin(turned), 1e-3f);
    EXPECT_NEAR(forward.z, std::cos(turned), 1e-3f);
    EXPECT_NEAR(player->GetMatrix()(0, 1), 0.0f, 1e-4f);  // no roll left
}

// ---------------------------------------------------------------------------------------
// Weapons

TEST_F(PlayerTest, PlainWeaponFiresWhileHeldAndHomingWeaponOnRelease)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    for (int i = 0; i < 3; ++i) Frame({}, 0.1f, 0, 0, {0});
    ASSERT_EQ(shots.shots.size(), 3u);
    EXPECT_EQ(shots.shots[0].collisionType, COLLISION_TYPE_PLAYER_SHOT);
    EXPECT_FALSE(shots.shots[0].homing);
    EXPECT_EQ(bus.Actions(PlayerAction::ShootPrimary), 3);
    // Faster frames than the fire rate: the weapon's cooldown limits the shots.
    for (int i = 0; i < 4; ++i) Frame({}, 0.05f, 0, 0, {0});
    // Four frames of 0.05 s make 0.2 s, enough for two more shots at 0.1 s each: 3 + 2 = 5.
    EXPECT_EQ(shots.shots.size(), 5u);

    shots.shots.clear();
    for (int i = 0; i < 3; ++i) Frame({}, 0.1f, 0, 0, {1});
    // Holding the button on a homing weapon collects locks and fires nothing.
    EXPECT_EQ(bus.Actions(PlayerAction::ShootSecondary), 0);
    Frame();
    // No target ever in view: the release fires at an empty lock list.
    EXPECT_EQ(bus.Actions(PlayerAction::ShootSecondary), 1);
    // The release is reported as a shot although no projectile leaves, because each homing
    // projectile needs a lock.
    EXPECT_TRUE(shots.shots.empty());
    Frame();
    // The release counts once. Further frames with the button up must not report it again.
    EXPECT_EQ(bus.Actions(PlayerAction::ShootSecondary), 1);
}

TEST_F(PlayerTest, StartedBurstFinishesAfterTheButtonIsReleased)
{
    Make("<Weapon name=\"TestBurst\"/><Weapon name=\"TestRocket\"/>");
    // Stops holding as soon as the first shot is out, so the rest of the burst must come without
    // the button.
    for (int i = 0; i < 3 && shots.shots.empty(); ++i) Frame({}, 0.1f, 0, 0, {0});
    ASSERT_EQ(shots.shots.size(), 1u);
    for (int i = 0; i < 10; ++i) Frame({}, 0.1f);
    // One shot while held and two more on their own, the burstCount of 3, and then no more in the
    // remaining frames.
    EXPECT_EQ(shots.shots.size(), 3u);
}

TEST_F(PlayerTest, DualWeaponFiresFromBothMounts)
{
    Make("<Weapon name=\"TestCannon\"/><Weapon name=\"TestRocket\"/>");
    Frame({}, 0.1f, 0, 0, {0});
    // The weapon has projectiles_fired at 1, so the second shot comes from the dual firing type.
    // The single rocket then adds just one.
    EXPECT_EQ(shots.shots.size(), 2u);
    Frame({}, 0.1f, 0, 0, {1});
    EXPECT_EQ(shots.shots.size(), 3u);
}

TEST_F(PlayerTest, WeaponKeysCycleThroughWeaponsOfTheirKind)
{
    Bus bus({MSG_PLAYER_ACTION});
    Make();
    // One primary weapon: key 1 keeps it and still reports the switch.
    Frame({Digit1});
    EXPECT_EQ(player->GetPrimaryIndex(), 0);
    EXPECT_EQ(bus.Actions(PlayerAction::ChangePrimary), 1);
    // Null means there is no other weapon of the kind. The current one is not offered as its own
    // successor.
    EXPECT_EQ(player->NextPrimaryWeapon(), nullptr);

    Make(
        "<Weapon name=\"TestGun\"/><Weapon name=\"TestSeeker\"/><Weapon name=\"TestCannon\"/>"
        "<Weapon name=\"TestRocket\"/>");
    // The input still has key 1 held from the previous ship. An empty frame releases it, so the
    // next one is a new press.
    Frame();
    EXPECT_EQ(player->NextPrimaryWeapon(), player->GetWeaponInSlot(2));
    EXPECT_EQ(player->NextSecondaryWeapon(), player->GetWeaponInSlot(3));
    // Slots 0 and 2 hold the primaries, so the key steps over the secondary in slot 1. From slot 2
    // it wraps around to 0.
    Frame({Digit1});
    EXPECT_EQ(player->GetPrimaryIndex(), 2);
    EXPECT_EQ(player->NextPrimaryWeapon(), player->GetWeaponInSlot(0));
    Frame();
    Frame({Digit1});
    EXPECT_EQ(player->GetPrimaryIndex(), 0);
    Frame({Digit2});
    EXPECT_EQ(player->GetSecondaryIndex(), 3);
    Frame({Digit2});  // held, not pressed again
    EXPECT_EQ(player->GetSecondaryIndex(), 3);
    EXPECT_EQ(bus.Actions(PlayerAction::ChangeSecondary), 1);
}

TEST_F(PlayerTest, HoldingOnATargetAddsALockEveryLockTimeUpToTheShotCount)
{
    Make();
    Target enemy(&model);
    // 35 frames of 0.1 s cover three lock times of 1.0 s. The candidate is passed in by the caller
    // after each frame, as the player does not look for one by itself here.
    for (int i = 0; i < 35; ++i) {
        Frame({}, 0.1f, 0, 0, {1});
        player->UpdateLockOn(&enemy, 0.1f);
    }
    EXPECT_EQ(player->CountLocks(&enemy), 3);
    EXPECT_EQ(player->GetSecondaryLockTarget(), &enemy);
    // One sound per lock, not per frame.
    EXPECT_EQ(player->GetLockSound()->queued, 3);
    // The button is up now, so the collected locks turn into shots: one homing projectile for each
    // lock.
    Frame();
    player->UpdateLockOn(&enemy, 0.1f);
    ASSERT_EQ(shots.shots.size(), 3u);
    for (const FiredShot& s : shots.shots) {
        EXPECT_TRUE(s.homing);
        EXPECT_EQ(s.target, &enemy);
    }
    // Firing uses the locks up, so the next hold starts from none.
    EXPECT_EQ(player->CountLocks(&enemy), 0);
    EXPECT_EQ(player->GetSecondaryLockTarget(), nullptr);
}

TEST_F(PlayerTest, LockTimeRunsOnlyWithACandidateAndAHomingPrimaryLocksToo)
{
    Make("<Weapon name=\"TestHomingGun\"/><Weapon name=\"TestSeeker\"/>");
    Target enemy(&model);
    // Holds for 1.5 s, more than a lock time, with nothing in view: no lock may be given to a
    // target that isn't there.
    for (int i = 0; i < 15; ++i) {
        Frame({}, 0.1f, 0, 0, {0});
        player->UpdateLockOn(nullptr, 0.1f);
    }
    EXPECT_EQ(player->CountLocks(&enemy), 0);
    Frame({}, 0.1f, 0, 0, {0});
    player->UpdateLockOn(&enemy, 0.1f);  // the held time counts once a target shows up
    EXPECT_EQ(player->CountLocks(&enemy), 1);
    EXPECT_EQ(player->GetPrimaryLockTarget(), &enemy);
    // Only button 0 was held, so the secondary weapon has not taken up the target.
    EXPECT_EQ(player->GetSecondaryLockTarget(), nullptr);
}

TEST_F(PlayerTest, SwitchingAwayFromALockingWeaponForgetsItsLockTarget)
{
    // Homing primary and secondary first, then a plain one of each kind: once switched to
    // the plain one nothing would clear the old weapon's target.
    struct Case {
        int key;
        // A pointer to the getter lets the same steps run for the primary and the secondary.
        Entity* (Player::*target)() const;
    } cases[] = {{Digit1, &Player::GetPrimaryLockTarget}, {Digit2, &Player::GetSecondaryLockTarget}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Make(
            "<Weapon name=\"TestHomingGun\"/><Weapon name=\"TestSeeker\"/><Weapon name=\"TestGun\"/>"
            "<Weapon name=\"TestRocket\"/>");
        Target enemy(&model);
        Frame({}, 0.1f, 0, 0, {0, 1});
        player->UpdateLockOn(&enemy, 0.1f);
        // The target is noted as soon as it is a candidate. At 0.1 s of the 1.0 s lock time there
        // is no lock yet.
        ASSERT_EQ(((*player).*c.target)(), &enemy);
        // Both buttons stay held through the switch, so it is the switch, not a release, that must
        // clear the target.
        Frame({c.key}, 0.1f, 0, 0, {0, 1});
        player->UpdateLockOn(&enemy, 0.1f);
        EXPECT_EQ(((*player).*c.target)(), nullptr);
        // One frame more, to see that the old target does not come back while the plain weapon is
        // in use.
        Frame({}, 0.1f, 0, 0, {0, 1});
        player->UpdateLockOn(&enemy, 0.1f);
        EXPECT_EQ(((*player).*c.target)(), nullptr);
    }
    // A key that finds no other weapon of its kind keeps the weapon and its target.
    Make("<Weapon name=\"TestHomingGun\"/><Weapon name=\"TestSeeker\"/>");
    Target enemy(&model);
    Frame({}, 0.1f, 0, 0, {0, 1});
    player->UpdateLockOn(&enemy, 0.1f);
    Frame({Digit1, Digit2}, 0.1f, 0, 0, {0, 1});
    EXPECT_EQ(player->GetPrimaryLockTarget(), &enemy);
    EXPECT_EQ(player->GetSecondaryLockTarget(), &enemy);
}

TEST_F(PlayerTest, ClearingTheLockTargetsForgetsEveryLock)
{
    Make("<Weapon name=\"TestHomingGun\"/><Weapon name=\"TestSeeker\"/>");
    Target enemy(&model);
    for (int i = 0; i < 12; ++i) {
        Frame({}, 0.1f, 0, 0, {0, 1});
        player->UpdateLockOn(&enemy, 0.1f);
    }
    // 1.2 s gives each of the two homing weapons one lock, and CountLocks adds up both.
    ASSERT_EQ(player->CountLocks(&enemy), 2);
    player->ClearLockTargets();
    EXPECT_EQ(player->GetPrimaryLockTarget(), nullptr);
    EXPECT_EQ(player->GetSecondaryLockTarget(), nullptr);
    EXPECT_EQ(player->CountLocks(&enemy), 0);
    // The held time must go as well. Otherwise the next candidate would be locked before a full
    // lock time had passed.
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ(player->GetWeaponInSlot(slot)->GetLockTimer(), 0.0f) << slot;
}

TEST_F(PlayerTest, ReplaceWeaponBySlotOrById)
{
    Make();
    // The arguments are the new weapon, the weapon to replace and a slot. With -1 as the second
    // the slot decides, and it may be an empty one.
    player->ReplaceWeapon(NameToId("TestCannon"), -1, 2);
    ASSERT_NE(player->GetWeaponInSlot(2), nullptr);
    EXPECT_EQ(player->GetWeaponInSlot(2)->GetId(), NameToId("TestCannon"));
    // With an id to replace, the slot argument is ignored: TestSeeker is found in slot 1 and slot
    // 0 keeps its gun.
    player->ReplaceWeapon(NameToId("TestRocket"), NameToId("TestSeeker"), 0);
    EXPECT_EQ(player->GetWeaponInSlot(1)->GetId(), NameToId("TestRocket"));
    EXPECT_EQ(player->GetWeaponInSlot(0)->GetId(), NameToId("TestGun"));
    // An id the ship does not carry changes nothing. It must not fall back to the slot given.
    player->ReplaceWeapon(NameToId("TestRocket"), NameToId("NotCarried"), 0);
    EXPECT_EQ(player->GetWeaponInSlot(0)->GetId(), NameToId("TestGun"));
    player->ReplaceWeapon(NameToId("TestRocket"), -1, 7);  // no such slot: nothing happens
    EXPECT_EQ(player->GetWeaponInSlot(3), nullptr);
}

// ---------------------------------------------------------------------------------------
// Damage, props, touching

TEST_F(PlayerTest, EnemyShotHitsTheShieldFirstAndOwnShotsAreHarmless)
{
    Bus bus({MSG_PLAYER_DAMAGED});
    Make();
    player->GetShield()->current = 5.0f;
    ProjectileData data;
    data.damage = 20;
    Projectile shot(&model);
    shot.Init(Matrix44(), &data);
    shot.GetCollisionObject()->SetType(COLLISION_TYPE_PLAYER_SHOT);
    // The collision type alone tells whose shot it is. The same projectile is harmless here and
    // hurts once its type is changed.
    player->CollideWithProjectile(&shot);
    EXPECT_FLOAT_EQ(player->GetShield()->current, 5.0f);
    EXPECT_EQ(bus.Count(MSG_PLAYER_DAMAGED), 0);
    shot.GetCollisionObject()->SetType(COLLISION_TYPE_ENEMY_SHOT);
    player->CollideWithProjectile(&shot);
    EXPECT_FLOAT_EQ(player->GetShield()->current, 0.0f);
    // Of the 20 points the shield takes its last 5, and the remaining 15 go to the hull: 100 - 15
    // = 85. Both parts together send one message.
    EXPECT_FLOAT_EQ(player->GetHealth(), 85.0f);
    EXPECT_EQ(bus.Count(MSG_PLAYER_DAMAGED), 1);
}

TEST_F(PlayerTest, RammingAPropHurtsBySpeedAndTheLighterMassUpToThirty)
{
    struct Case {
        float speed;
        float expectedDamage;
    };
    for (const Case c : {Case{100.0f, 10.0f}, Case{1000.0f, 30.0f}}) {
        Bus bus({MSG_PLAYER_DAMAGED});
        // Without a shield, so that the health shows the whole damage.
        Make(kTwoWeapons, "");
        Block prop(50.0f);
        player->SetVelocity(Vector3(0.0f, 0.0f, c.speed));
        // A step of zero seconds runs the movement code without covering any distance, so the ship
        // is still 3 units from the block.
        player->Move(0.0f);
        player->RamProp(&prop);
        EXPECT_FLOAT_EQ(player->GetHealth(), 100.0f - c.expectedDamage) << c.speed;
        EXPECT_TRUE(player->IsShakeRequested());
        // The shake is as strong as the damage, after the limit of thirty has been applied.
        EXPECT_FLOAT_EQ(player->GetShakeAmplitude(), c.expectedDamage);
        EXPECT_EQ(player->GetShakeSwings(), 4);
        EXPECT_EQ(bus.Count(MSG_PLAYER_DAMAGED), 1);
    }
}

TEST_F(PlayerTest, PropsAndPickUpsReachThePlayersSideOfThePair)
{
    Bus bus({MSG_PLAYER_DAMAGED});
    Make(kTwoWeapons, "");
    Prop prop(&model, nullptr);
    prop.SetMass(50.0f);
    prop.SetPosition(Vector4(0.0f, 0.0f, 3.0f, 1.0f));
    player->SetVelocity(Vector3(0.0f, 0.0f, 100.0f));
    player->Move(0.0f);
    // Starts from the prop's side, yet the result is the same 10 points as in the direct call
    // above: 50 mass at a speed of 100.
    prop.Collide(player.get());
    EXPECT_FLOAT_EQ(player->GetHealth(), 90.0f);
    EXPECT_EQ(bus.Count(MSG_PLAYER_DAMAGED), 1);

    PickUp pickUp(&model, nullptr);
    // Far enough out to be pulled but not collected at once.
    pickUp.SetPosition(Vector4(0.0f, 0.0f, 50.0f, 1.0f));
    pickUp.Collide(player.get());
    EXPECT_TRUE(pickUp.IsPullPending());  // the pick-up starts towards the player that touched it
}

TEST_F(PlayerTest, TouchingATriggerSpotLetsItReact)
{
    Bus bus({MSG_TRIGGER_SPOT_ENTERED});
    Make();
    TriggerSpot spot;
    EntityData data;
    data.kind = ENTITY_KIND_TRIGGER_SPOT;
    data.id = 7;
    data.radius = 10.0f;
    spot.InitFromSpawnRecord(data);
    player->CollideWithTriggerSpot(&spot);
    // The message carries the id of the spot as its value, so 7 is what tells this spot from
    // others.
    EXPECT_EQ(bus.Count(MSG_TRIGGER_SPOT_ENTERED, 7), 1);
}

TEST_F(PlayerTest, DeadPlayerStopsItsEngineAndReportsFalse)
{
    Make();
    Frame({W});
    player->SetHealth(0.0f);
    // Frame passes on what Update returns; false is how the player reports that it is dead.
    EXPECT_FALSE(Frame({W}));
    player->StopEngineEffects();
    EXPECT_FLOAT_EQ(player->GetFov(), 90.0f);
}

// ---------------------------------------------------------------------------------------
// EMP

TEST_F(PlayerTest, EmpCatchesMissilesInsideItsRadiusOnceEveryCooldown)
{
    Bus bus({MSG_PLAYER_ACTION, MSG_MISSILE_WARNING});
    Make();
    ProjectileData data;
    Matrix44 near, edge;
    // Sets the translation row, which puts one missile 50 ahead of the ship and the other 100.
    near(3, 2) = 50.0f;
    edge(3, 2) = 100.0f;
    Projectile inside(&model), atEdge(&model);
    inside.Init(near, &data);
    atEdge.Init(edge, &data);
    // The missile's target and the player's list of incoming missiles are two separate records, so
    // the test sets both.
    inside.SetTarget(player.get());
    atEdge.SetTarget(player.get());
    player->AddIncomingMissile(&inside);
    player->AddIncomingMissile(&atEdge);
    EXPECT_EQ(bus.Count(MSG_MISSILE_WARNING), 2);

    Frame({LeftControl});
    EXPECT_EQ(bus.Actions(PlayerAction::EMP), 1);
    ASSERT_EQ(player->GetIncomingMissiles().count, 1);
    // The missile at exactly 100 is not caught, so the edge itself is outside the blast.
    EXPECT_EQ(player->GetIncomingMissiles()[0], &atEdge);
    // With no secondary lock to turn on, the caught missile is left without a target, and its
    // trail turns yellow: red and green 1, blue 0.
    EXPECT_EQ(inside.GetTarget(), nullptr);
    EXPECT_FLOAT_EQ(inside.GetTrailType().colour.x, 1.0f);
    EXPECT_FLOAT_EQ(inside.GetTrailType().colour.y, 1.0f);
    EXPECT_FLOAT_EQ(inside.GetTrailType().colour.z, 0.0f);
    EXPECT_EQ(player->GetEmpSound()->queued, 1);
    Frame();
    // The frame before released the key, so this is a fresh press, and it is the cooldown that
    // refuses it.
    Frame({LeftControl});  // within the cooldown
    EXPECT_EQ(bus.Actions(PlayerAction::EMP), 1);
    // Lets four seconds pass.
    for (int i = 0; i < 40; ++i) Frame();
    Frame({LeftControl});
    EXPECT_EQ(bus.Actions(PlayerAction::EMP), 2);
}

TEST_F(PlayerTest, EmpTurnsCaughtMissilesOnTheFirstSecondaryLock)
{
    Make();
    Target enemy(&model);
    for (int i = 0; i < 12; ++i) {
        Frame({}, 0.1f, 0, 0, {1});
        player->UpdateLockOn(&enemy, 0.1f);
    }
    // 1.2 s of holding gives exactly one lock, which is what the blast will hand on to both
    // missiles.
    ASSERT_EQ(player->CountLocks(&enemy), 1);
    ProjectileData data;
    Projectile a(&model), b(&model);
    a.Init(Matrix44(), &data);
    b.Init(Matrix44(), &data);
    for (Projectile* m : {&a, &b}) {
        m->GetCollisionObject()->SetType(COLLISION_TYPE_ENEMY_SHOT);
        m->SetTarget(player.get());
        player->AddIncomingMissile(m);
    }
    // The secondary button stays held. Letting go of it would fire at the lock instead of leaving
    // it for the EMP.
    Frame({LeftControl}, 0.1f, 0, 0, {1});
    EXPECT_EQ(player->GetIncomingMissiles().count, 0);
    for (Projectile* m : {&a, &b}) {
        EXPECT_EQ(m->GetTarget(), &enemy);
        // A missile turned around must change sides too, or it would still count as an enemy shot.
        EXPECT_EQ(m->GetCollisionObject()->GetType(), COLLISION_TYPE_PLAYER_SHOT);
        EXPECT_FLOAT_EQ(m->GetTrailType().colour.y, 0.58f);
    }
    // The new target is told about the missiles, just as the player was: both are now in the
    // enemy's own list.
    EXPECT_EQ(enemy.GetIncomingMissiles().count, 2);
}

TEST_F(PlayerTest, EngineFlameBurnsWhileMovingAndTheEmpWakesItsEmitter)
{
    // Local to the test, so it is destroyed before the fixture's player. The player has to be
    // reset by hand before the end.
    ParticleManager particles;
    particles.Load("Assets\\Particles\\ParticleEmitters.xml");
    PlayerServices withParticles = Services();
    withParticles.particles = &particles;
    player = std::make_unique<Player>(&model, withParticles);
    player->LoadFromFile(
        Write("emitters.xml",
              PlayerFile(kTwoWeapons, std::string(kEffects) + "<ParticleEmitter name=\"EngineExhaust\"/>"
                                                              "<EMPEmitter name=\"EMPBlast\"/>")));
    EntityData spawn;
    spawn.kind = ENTITY_KIND_PLAYER;
    player->InitFromSpawnRecord(spawn);
    ParticleEmitter* flame = player->GetEngineEmitter();
    ParticleEmitter* emp = player->GetEmpEmitter();
    ASSERT_NE(flame, nullptr);
    ASSERT_NE(emp, nullptr);
    // Marked as kept, so that it stays with the player through the frames in which it is switched
    // off.
    EXPECT_TRUE(flame->kept);
    EXPECT_FALSE(emp->active);
    Frame();
    // At rest the flame is off although its emitter exists.
    EXPECT_FALSE(flame->active);
    for (int i = 0; i < 3; ++i) Frame({W});
    EXPECT_TRUE(flame->active);
    // The flame is attached at the ship's current place, not where it stood in the last frame.
    EXPECT_FLOAT_EQ(flame->attachment(3, 2), player->GetMatrix()(3, 2));
    Frame({LeftControl});
    EXPECT_TRUE(emp->active);
    // Its blast over, the EMP emitter waits for the next one instead of going back to the pool.
    for (int i = 0; i < 10; ++i) particles.Update(0.1f);
    EXPECT_EQ(player->GetEmpEmitter(), emp);
    EXPECT_FALSE(emp->active);
    player.reset();  // gives its emitters back while the manager lives
}

// The emitter the shipped player file names for its engine.
std::string ShippedEngineEmitter()
{
    // Taking the name from the shipped file makes the tests run on the effect the game really
    // uses, even after the file names another.
    XMLReader reader;
    reader.Open("Assets/Entities/Player/Player.xml");
    return reader.ReadChildAttribute("ParticleEmitter", "name");
}

TEST_F(PlayerTest, HeldAtTheWorldsEdgeTheViewLightAndFlameStandWhereTheShipIs)
{
    ParticleManager particles;
    particles.Load("Assets\\Particles\\ParticleEmitters.xml");
    PlayerServices withParticles = Services();
    withParticles.particles = &particles;
    player = std::make_unique<Player>(&model, withParticles);
    player->LoadFromFile(
        Write("edge.xml", PlayerFile(kTwoWeapons, std::string(kEffects) + "<ParticleEmitter name=\"" +
                                                      ShippedEngineEmitter() + "\"/>")));
    player->SetCamera(&camera);
    EntityData spawn;
    spawn.kind = ENTITY_KIND_PLAYER;
    player->InitFromSpawnRecord(spawn);
    ASSERT_NE(player->GetEngineEmitter(), nullptr);
    ASSERT_NE(player->GetLight(), nullptr);
    CollisionTree tree;
    // A world 100 wide reaches from -50 to 50, so a ship starting at 49 is at the edge after a few
    // frames.
    tree.Init(100.0f, 1.0f, 5000.0f);
    tree.Add(player.get());
    player->SetPosition(Vector4(0.0f, 0.0f, 49.0f, 1.0f));
    for (int i = 0; i < 5; ++i) {
        Frame({W});
        // The tree runs after the player's own update and holds the ship at the edge. By then
        // camera, light and flame have already been placed, so they must be brought back along
        // with it.
        tree.Update();
    }
    // Frames of uneven length, as a loaded machine gives them: each overshoots the edge by
    // another distance, and the view must not jump ahead by it.
    for (float dt : {0.1f, 0.02f, 0.15f, 0.05f, 0.1f}) {
        Frame({W}, dt);
        tree.Update();
        // Stops the test if the ship is not held at all, since the checks that follow would then
        // mean nothing.
        ASSERT_FLOAT_EQ(player->GetPosition().z, 50.0f);
        EXPECT_FLOAT_EQ(camera.position.z, 50.0f);
        EXPECT_FLOAT_EQ(camera.world(3, 2), 50.0f);
        EXPECT_FLOAT_EQ(player->GetLight()->position.z, 50.0f);
        EXPECT_FLOAT_EQ(player->GetEngineEmitter()->attachment(3, 2), 50.0f);
    }
    // The tree was given a plain pointer, so the player leaves it before being destroyed.
    tree.Remove(player.get());
    player.reset();
}

// A rotation from its rows: right, up, forward.
Matrix33 Facing(float a, float b, float c, float d, float e, float f, float g, float h, float i)
{
    // Fills the nine entries in storage order, row after row, so g, h and i end up as the forward
    // direction.
    Matrix33 m;
    const float values[9] = {a, b, c, d, e, f, g, h, i};
    for (int k = 0; k < 9; ++k) m.m[k] = values[k];
    return m;
}

// The ship's own engine glow never hangs in front of the eye: slow, standing, reversing or
// held at the world's edge, facing along any axis.
TEST_F(PlayerTest, TheEngineGlowStaysBehindTheEye)
{
    struct Case {
        const char* name;
        Matrix33 facing;  // rows: right, up, forward
        int key;
        // When set, the ship starts one unit inside the edge and flies into it.
        bool pinned;
    };
    const Case cases[] = {
        {"slow towards -z", Facing(-1, 0, 0, 0, 1, 0, 0, 0, -1), W, false},
        {"held at the -z edge", Facing(-1, 0, 0, 0, 1, 0, 0, 0, -1), W, true},
        {"held at the +z edge", Matrix33(), W, true},
        {"held at the +x edge", Facing(0, 0, -1, 0, 1, 0, 1, 0, 0), W, true},
        {"held at the -y edge", Facing(1, 0, 0, 0, 0, 1, 0, -1, 0), W, true},
        {"backing towards +z", Matrix33(), S, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleManager particles;
        particles.Load("Assets\\Particles\\ParticleEmitters.xml");
        PlayerServices withParticles = Services();
        withParticles.particles = &particles;
        player = std::make_unique<Player>(&model, withParticles);
        player->LoadFromFile(
            Write("glow.xml", PlayerFile(kTwoWeapons, std::string(kEffects) + "<ParticleEmitter name=\"" +
                                                          ShippedEngineEmitter() + "\"/>")));
        player->SetCamera(&camera);
        EntityData spawn;
        spawn.kind = ENTITY_KIND_PLAYER;
        player->InitFromSpawnRecord(spawn);
        ParticleEmitter* flame = player->GetEngineEmitter();
        ASSERT_NE(flame, nullptr);
        // The test reads the particles from this batch, so it is checked before being
        // dereferenced.
        ASSERT_NE(flame->description->batch, nullptr);
        const ParticleBatch& batch = *flame->description->batch;
        CollisionTree tree;
        tree.Init(100.0f, 1.0f, 5000.0f);
        tree.Add(player.get());
        player->SetRotation(c.facing);
        const Vector3 forward(c.facing(2, 0), c.facing(2, 1), c.facing(2, 2));
        // Along -z, for example, this gives (0, 0, -49), one unit short of the edge at -50.
        const Vector3 start = c.pinned ? forward * 49.0f : Vector3();
        player->SetPosition(Vector4(start.x, start.y, start.z, 1.0f));
        int seen = 0, ahead = 0, firstFrame = -1;
        float farthest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            // Every third frame is four times as long. An error that depends on the length of the
            // previous frame would stay hidden at a steady rate.
            const float dt = frame % 3 == 0 ? 0.04f : 0.01f;
            // The order matters: the ship moves, the tree holds it at the edge, and only then are
            // the particles advanced from where the flame really is.
            Frame({c.key}, dt);
            tree.Update();
            particles.Update(dt);
            const Vector3 eye = camera.position;
            const Vector3 look(camera.world(2, 0), camera.world(2, 1), camera.world(2, 2));
            for (int i = 0; i < batch.vertices.count; ++i) {
                ++seen;
                // The distance along the line of sight: negative is behind the eye. Zero already
                // counts as in front.
                const float distance = (batch.vertices[i].position - eye).Dot(look);
                if (distance < 0.0f) continue;
                ++ahead;
                if (firstFrame < 0) firstFrame = frame;
                farthest = std::max(farthest, distance);
            }
        }
        // Without this the test would pass when the engine emitted nothing at all.
        EXPECT_GT(seen, 0) << "the engine burned nothing";
        EXPECT_EQ(ahead, 0) << "glow particles in front of the eye from frame " << firstFrame << ", up to "
                            << farthest << " ahead";
        tree.Remove(player.get());
        player.reset();
    }
}

// ---------------------------------------------------------------------------------------
// Solar flares and messages

TEST_F(PlayerTest, FlareHurtsInTheOpenAndShakesTheShelteredShip)
{
    Bus bus({MSG_PLAYER_FLARE_DAMAGE});
    Make(kTwoWeapons, "");
    Subscriber::Send(Message::WithFloat(MSG_SOLAR_FLARE_STRIKES, 0, 10.0f));
    EXPECT_TRUE(player->IsInFlare());
    Frame();
    // The flare's 10 is damage per second: 10 * 0.1 = 1 point for this frame.
    EXPECT_FLOAT_EQ(player->GetHealth(), 99.0f);
    EXPECT_EQ(bus.Count(MSG_PLAYER_FLARE_DAMAGE), 1);

    Subscriber::Send(Message(MSG_SHIELD_FROM_FLARE));
    Frame();
    EXPECT_FLOAT_EQ(player->GetHealth(), 99.0f);
    EXPECT_EQ(bus.Count(MSG_PLAYER_FLARE_DAMAGE), 1);
    // The request may still be waiting or may already have become a shake, depending on the order
    // of steps within the frame.
    EXPECT_TRUE(player->IsShakeRequested() || player->IsShaking());
    EXPECT_EQ(player->GetShakeSwings(), 8);

    // The shelter is taken away while the flare is ended as well, so unharmed health afterwards
    // shows that the flare itself has stopped.
    Subscriber::Send(Message(MSG_UNSHIELD_FROM_FLARE));
    Subscriber::Send(Message(MSG_INACTIVATE_SOLAR_FLARE));
    Frame();
    EXPECT_FALSE(player->IsInFlare());
    EXPECT_FLOAT_EQ(player->GetHealth(), 99.0f);
}

TEST_F(PlayerTest, PickUpsOptionsAndSensitivity)
{
    Make();
    player->SetHealth(90.0f);
    Subscriber::Send(Message::WithFloat(MSG_PICK_UP_COLLECTED, 0, 50.0f));
    // Value 0 is repair. It stops at the maximum: 90 + 50 gives 100, not 140.
    EXPECT_FLOAT_EQ(player->GetHealth(), 100.0f);
    Subscriber::Send(Message::WithFloat(MSG_PICK_UP_COLLECTED, 3, 30.0f));
    EXPECT_FLOAT_EQ(player->GetShield()->current, 80.0f);  // above the maximum: it decays back
    Subscriber::Send(Message::WithFloat(MSG_PICK_UP_COLLECTED, 2, 12.5f));
    Subscriber::Send(Message::WithFloat(MSG_PICK_UP_COLLECTED, 1, 99.0f));
    // Value 2 adds to the resources. The 99 sent with value 1 must not end up there.
    EXPECT_FLOAT_EQ(player->GetResources(), 12.5f);

    Subscriber::Send(Message::WithFloat(MSG_SET_SENSITIVITY, 0, 0.5f));
    Subscriber::Send(Message::WithFloat(MSG_SET_SENSITIVITY, 0, 0.5f));
    // Sent twice on purpose: the factor applies to the base turn speed, 0.01 * 0.5 = 0.005, and
    // does not build up to 0.0025.
    EXPECT_FLOAT_EQ(player->GetTurnSpeed(), 0.005f);
    Subscriber::Send(Message(MSG_SET_INVERT_Y, 1));
    EXPECT_TRUE(player->IsInvertY());
    // The option is switched off by 2.
    Subscriber::Send(Message(MSG_SET_INVERT_Y, 2));
    EXPECT_FALSE(player->IsInvertY());
}

// ---------------------------------------------------------------------------------------
// The save record

TEST_F(PlayerTest, SaveRecordCarriesTheStateAcrossARestore)
{
    Make("<Weapon name=\"TestGun\"/><Weapon name=\"TestSeeker\"/><Weapon name=\"TestCannon\"/>");
    player->SetResources(42.0f);
    player->GetShield()->current = 20.0f;
    player->SetPrimaryIndex(2);
    player->FillSaveRecord();
    // A copy, because the Make below destroys the player that owns the record.
    PlayerSaveData saved = player->GetSaveRecord();
    EXPECT_FLOAT_EQ(saved.maxHealth, 100.0f);
    EXPECT_FLOAT_EQ(saved.resources, 42.0f);
    EXPECT_FLOAT_EQ(saved.currentShield, 20.0f);
    EXPECT_FLOAT_EQ(saved.maxShield, 50.0f);
    EXPECT_EQ(saved.primaryIndex, 2);
    ASSERT_EQ(saved.weaponIds.count, 3);
    EXPECT_EQ(saved.weaponIds[2], NameToId("TestCannon"));

    // The new ship has only two weapons, so TestCannon in slot 2 can come only from the record.
    Make();
    // Different from the 100 in the player file, to show which of the two wins.
    saved.maxHealth = 150.0f;
    player->RestoreFromRecord(saved);
    EXPECT_FLOAT_EQ(player->GetMaxHealth(), 150.0f);
    EXPECT_FLOAT_EQ(player->GetBaseMaxHealth(), 150.0f);
    // A restored ship starts with full health at the restored maximum.
    EXPECT_FLOAT_EQ(player->GetHealth(), 150.0f);
    EXPECT_FLOAT_EQ(player->GetResources(), 42.0f);
    EXPECT_FLOAT_EQ(player->GetShield()->current, 20.0f);
    EXPECT_EQ(player->GetPrimaryIndex(), 2);
    ASSERT_NE(player->GetWeaponInSlot(2), nullptr);
    EXPECT_EQ(player->GetWeaponInSlot(2)->GetId(), NameToId("TestCannon"));
    EXPECT_EQ(player->GetSaveRecord().weaponIds.count, 3);

    // Restoring from its own record is safe.
    player->RestoreFromRecord(player->GetSaveRecord());
    EXPECT_EQ(player->GetWeaponInSlot(2)->GetId(), NameToId("TestCannon"));
}

TEST_F(PlayerTest, UnsavedRecordOnlyRefreshesTheCopyAndEmptyWeaponListGivesTheFileWeapons)
{
    Make();
    player->SetResources(7.0f);
    player->ApplyDamage(80.0f);
    PlayerSaveData fresh;
    // A record with nothing filled in counts as no save at all: the ship keeps its 7 resources,
    // and its own record is brought up to date from it.
    player->RestoreFromRecord(fresh);
    EXPECT_FLOAT_EQ(player->GetResources(), 7.0f);
    EXPECT_FLOAT_EQ(player->GetSaveRecord().resources, 7.0f);
    // The maximum is recorded, not the damaged value: 80 points took the shield's 50 and 30 of the
    // hull.
    EXPECT_FLOAT_EQ(player->GetSaveRecord().maxHealth, 100.0f);
    EXPECT_FLOAT_EQ(player->GetSaveRecord().maxShield, 50.0f);

    player->ReplaceWeapon(NameToId("TestCannon"), NameToId("TestGun"), 0);
    PlayerSaveData noWeapons;
    // A maximum health is enough to make this a real save, though its weapon list is empty.
    noWeapons.maxHealth = 100.0f;
    player->RestoreFromRecord(noWeapons);
    // The cannon put in slot 0 is replaced again by the file's gun, so an empty list never leaves
    // the ship unarmed.
    EXPECT_EQ(player->GetWeaponInSlot(0)->GetId(), NameToId("TestGun"));
    EXPECT_EQ(player->GetWeaponInSlot(1)->GetId(), NameToId("TestSeeker"));
    // The damage had emptied the shield; the restore fills it to 100, above the file's maximum of
    // 50.
    EXPECT_FLOAT_EQ(player->GetShield()->current, 100.0f);
}

}  // namespace

// Ships: the damage step (shield first), the spawn record's health, the weapon mounts and
// their trip into the world, the incoming-missile list, and the collision responses.
#include <gtest/gtest.h>

#include "ShipTestSupport.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/ShipStat.h"

namespace {

TEST(ShipTest, ConstructionDefaults)
{
    TestShip ship;
    const Ship& base = ship;
    EXPECT_EQ(base.GetPrimaryIndex(), 0);
    EXPECT_EQ(base.GetSecondaryIndex(), 1);
    EXPECT_EQ(base.GetMountCount(), 4);
    EXPECT_EQ(base.GetShield(), nullptr);
    EXPECT_EQ(base.GetIncomingMissiles().count, 0);
    EXPECT_EQ(base.GetIncomingMissiles().capacity, 8);
    for (int i = 0; i < Ship::kWeaponSlots; ++i) EXPECT_EQ(base.GetWeapon(i), nullptr);
    for (int i = 0; i < Ship::kMounts; ++i) {
        for (int k = 0; k < 16; ++k) EXPECT_EQ(base.GetLocalMount(i).m[k], Matrix44().m[k]);
    }
    EXPECT_EQ(TestShip(Vector3(), -1.0f).GetHealth(), -1.0f);
    EXPECT_TRUE(ship.IsVisible());
}

TEST(ShipTest, DamageStepShieldFirst)
{
    const struct {
        bool hasShield;
        float shield, hit, shieldAfter, hullAfter;
    } cases[] = {
        {true, 10.0f, 25.0f, 0.0f, 85.0f},    // the shield gives out, the hull takes the rest
        {true, 10.0f, 5.0f, 5.0f, 100.0f},    // the shield holds
        {true, 10.0f, 10.0f, 0.0f, 100.0f},   // exactly used up
        {true, 0.0f, 30.0f, 0.0f, 70.0f},     // an empty shield passes everything on
        {false, 0.0f, 30.0f, 0.0f, 70.0f},    // no shield at all
        {false, 0.0f, 150.0f, 0.0f, -50.0f},  // the hull goes below 0
    };
    for (const auto& c : cases) {
        TestShip ship;
        ShipStat stat;
        stat.max = 50.0f;
        stat.current = c.shield;
        stat.timeSinceHit = 4.0f;
        if (c.hasShield) ship.SetShield(&stat);
        ship.ApplyDamage(c.hit);
        EXPECT_FLOAT_EQ(ship.GetHealth(), c.hullAfter) << c.shield << " hit for " << c.hit;
        if (c.hasShield) {
            EXPECT_FLOAT_EQ(stat.current, c.shieldAfter);
            EXPECT_EQ(stat.timeSinceHit, 0.0f);
        }
    }
}

TEST(ShipTest, SpawnRecordHealth)
{
    const struct {
        float startHealth, maxHealth, recordHealth, expected;
    } cases[] = {
        {-1.0f, 100.0f, 50.0f, 50.0f},   // the record wins even below the maximum
        {-1.0f, 100.0f, -1.0f, 100.0f},  // -1 means the maximum
        {30.0f, 100.0f, -1.0f, 30.0f},   // a ship that already has health keeps it
        {-1.0f, 100.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        TestShip ship;
        ship.SetHealth(c.startHealth);
        ship.SetMaxHealth(c.maxHealth);
        EntityData record;
        record.kind = ENTITY_KIND_ENEMY;
        record.health = c.recordHealth;
        record.orientation(3, 0) = 7.0f;
        ship.InitFromSpawnRecord(record);
        EXPECT_FLOAT_EQ(ship.GetHealth(), c.expected) << c.recordHealth;
        EXPECT_FLOAT_EQ(ship.GetPosition().x, 7.0f);
        EXPECT_FLOAT_EQ(ship.GetModelInstance()->position.x, 7.0f);
    }
}

TEST(ShipTest, WriteSpawnRecordKeepsMatrixAndHealth)
{
    TestShip ship(Vector3(1.0f, 2.0f, 3.0f), 80.0f);
    ship.ApplyDamage(20.0f);
    ship.WriteSpawnRecord();
    EXPECT_FLOAT_EQ(ship.GetSpawnRecord().health, 60.0f);
    EXPECT_FLOAT_EQ(ship.GetSpawnRecord().orientation(3, 2), 3.0f);
}

TEST(ShipTest, MountOffsetsByFiringType)
{
    const Vector3 none(-99.0f, -99.0f, -99.0f);
    const struct {
        int primary, secondary;  // firing type, -1 for no weapon
        Vector3 mounts[4];       // `none`: left at the ship's own position
    } cases[] = {
        {0, 0, {{0, -3, 3}, none, {0, -2, 3}, none}},
        {1, 1, {{-3, -3, 3}, {3, -3, 3}, {-3, 3, 3}, {3, 3, 3}}},
        {1, -1, {{-3, -3, 3}, {3, -3, 3}, none, none}},
        {-1, 0, {none, none, {0, -2, 3}, none}},
        {5, 7, {none, none, none, none}},
    };
    for (const auto& c : cases) {
        TestShip ship;
        TestWeapon primary(c.primary), secondary(c.secondary);
        if (c.primary >= 0) ship.SetWeapon(0, &primary);
        if (c.secondary >= 0) ship.SetWeapon(1, &secondary);
        ship.SetMountOffsets();
        for (int i = 0; i < 4; ++i) {
            const Vector3 want = c.mounts[i].x == -99.0f ? Vector3() : c.mounts[i];
            const Matrix44& mount = ship.GetLocalMount(i);
            EXPECT_FLOAT_EQ(mount(3, 0), want.x) << c.primary << "/" << c.secondary << " mount " << i;
            EXPECT_FLOAT_EQ(mount(3, 1), want.y) << c.primary << "/" << c.secondary << " mount " << i;
            EXPECT_FLOAT_EQ(mount(3, 2), want.z) << c.primary << "/" << c.secondary << " mount " << i;
        }
    }
}

TEST(ShipTest, MountOffsetsFollowTheCurrentSlotsAndStartFromTheShipsMatrix)
{
    TestShip ship(Vector3(10.0f, 20.0f, 30.0f));
    TestWeapon single(0), dual(1);
    ship.SetWeapon(3, &dual);
    ship.SetWeapon(4, &single);
    ship.SetPrimaryIndex(3);
    ship.SetSecondaryIndex(4);
    ship.SetMountOffsets();
    EXPECT_FLOAT_EQ(ship.GetLocalMount(0)(3, 0), 7.0f);
    EXPECT_FLOAT_EQ(ship.GetLocalMount(1)(3, 0), 13.0f);
    EXPECT_FLOAT_EQ(ship.GetLocalMount(1)(3, 1), 17.0f);
    EXPECT_FLOAT_EQ(ship.GetLocalMount(2)(3, 1), 18.0f);
    EXPECT_FLOAT_EQ(ship.GetLocalMount(2)(3, 2), 33.0f);
    EXPECT_FLOAT_EQ(ship.GetLocalMount(3)(3, 0), 10.0f);  // single secondary: mount 3 stays
}

TEST(ShipTest, UpdateWeaponsCarriesMountsIntoTheWorldAndAdvancesEverySlotInOrder)
{
    TestShip ship;
    std::vector<std::string> log;
    TestWeapon a(1, "slot0", &log), c(0, "slot2", &log), e(0, "slot4", &log);
    ship.SetWeapon(0, &a);
    ship.SetWeapon(2, &c);
    ship.SetWeapon(4, &e);
    ship.SetMountOffsets();  // at the identity: pure offsets

    // Turned a quarter about the up axis and moved: forward is +x.
    Matrix44 placed;
    placed(0, 0) = 0.0f;
    placed(0, 2) = -1.0f;
    placed(2, 0) = 1.0f;
    placed(2, 2) = 0.0f;
    placed(3, 0) = 100.0f;
    placed(3, 1) = 50.0f;
    ship.SetMatrix(placed);
    ship.UpdateWeapons(0.5f);

    EXPECT_EQ(log, (std::vector<std::string>{"slot0", "slot2", "slot4"}));
    EXPECT_FLOAT_EQ(a.elapsed, 0.5f);
    // Mount 0 sits 3 left, 3 down and 3 ahead of the centre.
    const Matrix44& world = ship.GetWorldMount(0);
    EXPECT_FLOAT_EQ(world(3, 0), 100.0f + 3.0f);
    EXPECT_FLOAT_EQ(world(3, 1), 50.0f - 3.0f);
    EXPECT_FLOAT_EQ(world(3, 2), 3.0f);
    EXPECT_FLOAT_EQ(world(2, 0), 1.0f);  // aims where the ship does
}

TEST(ShipTest, IncomingMissileList)
{
    TestShip ship;
    Projectile a(nullptr), b(nullptr), c(nullptr), stranger(nullptr);
    for (Projectile* p : {&a, &b, &c}) {
        p->SetTarget(&ship);
        ship.AddIncomingMissile(p);
    }
    ship.RemoveIncomingMissile(&stranger);
    EXPECT_EQ(ship.GetIncomingMissiles().count, 3);
    ship.RemoveIncomingMissile(&a);
    ASSERT_EQ(ship.GetIncomingMissiles().count, 2);
    EXPECT_EQ(ship.GetIncomingMissiles()[0], &c);  // the last moved into the hole
    EXPECT_EQ(ship.GetIncomingMissiles()[1], &b);
    a.SetTarget(nullptr);
}

TEST(ShipTest, AShipThatGoesTakesItselfOutOfItsMissilesTargets)
{
    Projectile missile(nullptr), other(nullptr);
    TestShip elsewhere;
    other.SetTarget(&elsewhere);
    {
        TestShip ship;
        missile.SetTarget(&ship);
        ship.AddIncomingMissile(&missile);
        // A slot that was re-aimed since keeps its new target.
        ship.AddIncomingMissile(&other);
    }
    EXPECT_EQ(missile.GetTarget(), nullptr);
    EXPECT_EQ(other.GetTarget(), &elsewhere);
    other.SetTarget(nullptr);
}

TEST(ShipTest, ProjectileDamagesAndPushesTheShipOnly)
{
    ProjectileData type;
    type.damage = 25;
    type.speed = 100.0f;
    type.lifeTime = 1.0f;
    type.mass = 1.0f;
    Projectile shot(nullptr);
    Matrix44 aim;
    aim(3, 2) = -5.0f;
    shot.Init(aim, &type);

    TestShip ship;
    ShipStat stat;
    stat.current = 10.0f;
    ship.SetShield(&stat);
    ship.CollideWithProjectile(&shot);
    EXPECT_FLOAT_EQ(ship.GetHealth(), 85.0f);
    EXPECT_FLOAT_EQ(stat.current, 0.0f);
    // Mass 10 against 1, head on along z at 100: the ship takes 2·100/11 of it.
    EXPECT_NEAR(ship.GetVelocity().z, 200.0f / 11.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shot.GetVelocity().z, 100.0f);
}

TEST(ShipTest, ShipsDispatchAsShipsAndBounceApart)
{
    TestShip a(Vector3(0.0f, 0.0f, 0.0f)), b(Vector3(1.0f, 0.0f, 0.0f));
    b.Collide(&a);
    ASSERT_EQ(a.shipsMet.size(), 1u);
    EXPECT_EQ(a.shipsMet[0], &b);
    // a was pushed out of b, 0.1 beyond the two radii of 2.
    EXPECT_FLOAT_EQ(a.GetPosition().x, 1.0f - 4.0f - 0.1f);
    EXPECT_FLOAT_EQ(b.GetPosition().x, 1.0f);
}

}  // namespace

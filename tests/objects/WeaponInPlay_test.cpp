// Weapons of the game's own types in a ship's slots, firing into the game context's
// projectile pool and the level in play: mounts placed by the firing type, shots of the
// right type and side, homing shots bound to ship targets; and the game's weapon files
// naming projectile types, sounds and icons that exist.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "EntityTestSupport.h"
#include "ShipTestSupport.h"
#include "WeaponTestSupport.h"
#include "objects/OrbitalWeapon.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/ProjectilePool.h"
#include "objects/WeaponsDirectory.h"
#include "platform/FileSystem.h"
#include "shell/MessageHub.h"

namespace {

// Written out by hand, so a weapon added to the game's files is only checked once its name is
// here. The \"Player\" prefix matters: the tests use it to tell the player's weapons from the
// enemies'.
const char* const kGameWeapons[] = {
    "PlayerBlaster",       "PlayerScatter", "PlayerBurstLaser", "PlayerBeam",    "PlayerMissiles",
    "PlayerOrbitalStrike", "EnemyGun",      "EnemyTwinGun",     "EnemyBurstGun", "EnemyMissileLauncher"};

class WeaponInPlayTest : public ::testing::Test {
protected:
    // The hub must exist before its pool can be asked for, and the pool needs a level to put its
    // shots into. Error output is captured around the loading alone, so `report` holds just what
    // the weapon files caused.
    WeaponInPlayTest()
    {
        MessageHub::Create();
        pool = MessageHub::Get()->GetProjectilePool();
        pool->SetCurrentLevel(&level);
        testing::internal::CaptureStderr();
        loaded = LoadWeaponsDirectory();
        report = testing::internal::GetCapturedStderr();
    }
    // The pool comes from the hub, not from this fixture, so it must let go of `level` before that
    // member is destroyed.
    ~WeaponInPlayTest() override { pool->SetCurrentLevel(nullptr); }

    // The cast holds because these tests put no ships or other entities into the level: its active
    // list has only what the pool launched, in firing order.
    std::vector<Projectile*> Shots() const
    {
        std::vector<Projectile*> out;
        for (Entity* e : level.active) out.push_back(static_cast<Projectile*>(e));
        return out;
    }

    WeaponSound sound;
    TestLevel level;
    ProjectilePool* pool = nullptr;
    bool loaded = false;
    std::string report;
};

TEST_F(WeaponInPlayTest, TheGamesWeaponFilesAllLoadAndNameWhatExists)
{
    EXPECT_TRUE(loaded);
    EXPECT_EQ(report, "");
    for (const char* name : kGameWeapons) {
        SCOPED_TRACE(name);
        const WeaponData* r = FindWeaponData(NameToId(name));
        ASSERT_NE(r, nullptr);
        EXPECT_NE(pool->FindType(r->projectileTypeId), nullptr) << "projectile type";
        EXPECT_TRUE(sound.sound.library.effects.count(r->soundId)) << "fire sound";
        EXPECT_TRUE(r->spread == 0.0f || r->spread >= 2.0f);
        // An orbital type fires through its single form only with the burst flag.
        if (r->orbital) {
            EXPECT_TRUE(r->burst);
        }
        // Homing types go to ship targets: their projectile type must home.
        if (r->homing || r->orbital) {
            EXPECT_EQ(pool->FindType(r->projectileTypeId)->behaviour, ProjectileData::kBehaviourHoming);
        }
        // rfind with position 0 matches at the start of the name only. Icons are required of the
        // player's weapons alone.
        if (std::string(name).rfind("Player", 0) == 0) {
            EXPECT_TRUE(FileSystem::Exists(r->iconSprite)) << r->iconSprite;
        }
    }
    int primaries = 0, secondaries = 0;
    for (const char* name : kGameWeapons) {
        if (std::string(name).rfind("Player", 0) != 0) continue;
        (FindWeaponData(NameToId(name))->weaponType == WeaponData::kPrimary ? primaries : secondaries) += 1;
    }
    EXPECT_GE(primaries, 2);
    EXPECT_GE(secondaries, 2);
}

TEST_F(WeaponInPlayTest, ADualPrimaryInAShipsSlotFiresFromMountsZeroAndOne)
{
    TestShip ship;
    Weapon* blaster = CreateWeapon(NameToId("PlayerBlaster"));
    ASSERT_NE(blaster, nullptr);
    ship.SetWeapon(0, blaster);
    // Done while the ship is still at the origin, because the offsets start from the ship's
    // current matrix. UpdateWeapons later carries them along with the ship: -3 becomes 100 - 3 =
    // 97. Had the ship moved first, its 100 would have been counted twice.
    ship.SetMountOffsets();
    ship.SetPosition(Vector4(100, 0, 0, 1));
    // Computes the world mounts used below and also runs the cooldown, which counts up from 0.
    ship.UpdateWeapons(1.0f);
    EXPECT_FLOAT_EQ(blaster->GetCooldownTimer(), 1.0f);

    // Set before firing, since the shots take their side from the weapon's data.
    blaster->GetData()->shotCollisionType = COLLISION_TYPE_PLAYER_SHOT;
    // The firing type also chose the mount offsets, so with any other type FireDual would be
    // tested from the wrong places.
    ASSERT_EQ(blaster->GetFiringType(), WeaponData::kFiringDual);
    EXPECT_TRUE(blaster->FireDual(ship.GetWorldMount(0), ship.GetWorldMount(1)));
    const std::vector<Projectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    for (Projectile* p : shots) {
        EXPECT_EQ(p->GetData(), pool->FindType(NameToId("PlayerLaser")));
        EXPECT_EQ(p->GetCollisionObject()->GetType(), COLLISION_TYPE_PLAYER_SHOT);
        EXPECT_EQ(p->GetTarget(), nullptr);
    }
    EXPECT_FLOAT_EQ(shots[0]->GetPosition().x, 97.0f);
    EXPECT_FLOAT_EQ(shots[1]->GetPosition().x, 103.0f);
    EXPECT_FLOAT_EQ(shots[0]->GetPosition().y, -3.0f);
    // The slot is emptied before the delete, so the ship, which is destroyed later, isn't left
    // with a dangling pointer.
    ship.SetWeapon(0, nullptr);
    delete blaster;
}

TEST_F(WeaponInPlayTest, ASingleEnemyGunFiresFromMountZeroOnly)
{
    TestShip ship;
    Weapon* gun = CreateWeapon(NameToId("EnemyGun"));
    ASSERT_NE(gun, nullptr);
    ship.SetWeapon(0, gun);
    ship.SetMountOffsets();
    // Needed even though the ship hasn't moved: without it the world mounts would not yet hold the
    // offsets.
    ship.UpdateWeapons(1.0f);
    gun->GetData()->shotCollisionType = COLLISION_TYPE_ENEMY_SHOT;
    EXPECT_TRUE(gun->FireSingle(ship.GetWorldMount(0)));
    const std::vector<Projectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetCollisionObject()->GetType(), COLLISION_TYPE_ENEMY_SHOT);
    EXPECT_FLOAT_EQ(shots[0]->GetPosition().x, 0.0f);
    // A single primary has the offset (0, -3, 3), so the shot starts on the centre line, 3 ahead.
    EXPECT_FLOAT_EQ(shots[0]->GetPosition().z, 3.0f);
    ship.SetWeapon(0, nullptr);
    delete gun;
}

TEST_F(WeaponInPlayTest, HomingShotsTakeShipTargetsAndOtherEntitiesGiveShotsWithoutOne)
{
    TestShip enemy(Vector3(0, 0, 400));
    // Lockable like any entity, but not a ship, so it has no incoming-missile list for a shot to
    // join.
    TestEntity notAShip(1, COLLISION_TYPE_ENEMY, 1.0f, Vector3(0, 0, 300));
    Weapon* missiles = CreateWeapon(NameToId("PlayerMissiles"));
    ASSERT_NE(missiles, nullptr);
    missiles->AddLockTarget(&enemy);
    missiles->AddLockTarget(&notAShip);
    missiles->Update(10.0f);
    missiles->GetData()->shotCollisionType = COLLISION_TYPE_PLAYER_SHOT;
    EXPECT_TRUE(missiles->FireDual(MountAt(-3, 3, 3), MountAt(3, 3, 3)));
    const std::vector<Projectile*> shots = Shots();
    // Two locked targets times two mounts. The shots come out target by target: the first pair for
    // the ship, the second for the other entity, which still gets its shots but leaves them
    // without a target.
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0]->GetTarget(), &enemy);
    EXPECT_EQ(shots[1]->GetTarget(), &enemy);
    EXPECT_EQ(shots[2]->GetTarget(), nullptr);
    EXPECT_EQ(shots[3]->GetTarget(), nullptr);
    // Each bound shot is also entered in the ship's own list, which lets a ship that goes away
    // clear itself from the missiles still aimed at it.
    EXPECT_EQ(enemy.GetIncomingMissiles().count, 2);
    delete missiles;
}

TEST_F(WeaponInPlayTest, TheOrbitalStrikeSendsItsMissilesFromFarOutAtTheTarget)
{
    TestShip enemy(Vector3(50, 60, 700));
    Weapon* strike = CreateWeapon(NameToId("PlayerOrbitalStrike"));
    // A cast of null gives null too, so this one check covers both a weapon that wasn't created
    // and one of the wrong class.
    ASSERT_NE(dynamic_cast<OrbitalWeapon*>(strike), nullptr);
    strike->AddLockTarget(&enemy);
    strike->GetData()->shotCollisionType = COLLISION_TYPE_PLAYER_SHOT;
    // The strike drops its target once the burst is out, which ends the loop; the limit of 1000
    // frames, 20 s at this step, keeps a strike that never finishes from hanging the test.
    for (int frame = 0; frame < 1000 && strike->GetLockTargets().count > 0; ++frame) {
        strike->Update(0.02f);
        // The result is ignored: what counts is the shots found in the level afterwards.
        strike->FireSingle(MountAt(0, 0, 0));
    }
    const std::vector<Projectile*> shots = Shots();
    // burstCount is a float, hence the cast. One target gets exactly one burst.
    ASSERT_EQ(static_cast<float>(shots.size()), strike->GetData()->burstCount);
    for (Projectile* p : shots) {
        EXPECT_EQ(p->GetTarget(), &enemy);
        const Vector4 at = p->GetPosition();
        // The line from the shot's start to the ship. The shot must already face along it when
        // launched, within 0.05 degrees, rather than turn towards it later.
        const Vector3 toTarget(50 - at.x, 60 - at.y, 700 - at.z);
        EXPECT_NEAR(DegreesBetween(p->GetMatrix().GetForward(), toTarget), 0.0f, 0.05f);
    }
    delete strike;
}

}  // namespace

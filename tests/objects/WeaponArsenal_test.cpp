// The game's arsenal over real weapons: an enemy armed from the weapon map fires enemy
// shots from its weapon matrix's mount, starts its cooldown part-way, keeps a burst going
// and frees its weapons.
#include "objects/WeaponArsenal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EntityTestSupport.h"
#include "WeaponTestSupport.h"
#include "objects/Enemy.h"
#include "objects/EnemyCatalogue.h"
#include "objects/WeaponsDirectory.h"
#include "platform/Random.h"

namespace {

namespace fs = std::filesystem;

class WeaponArsenalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("weapon_arsenal_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string single = Write(
            "single.xml",
            R"(<W><Data name="ArsenalGun" projectile_type="EnemyLaser" fire_rate="2" projectiles_fired="1" spread="0" firing_type="single"/></W>)");
        const std::string burst = Write(
            "burst.xml",
            R"(<W><Data name="ArsenalBurst" projectile_type="EnemyLaser" fire_rate="0.5" projectiles_fired="1" spread="0" firing_type="dual" burst="true" burstTimer="0.1" burstCount="3"/></W>)");
        LoadWeaponsDirectory(
            Write("dir.xml", "<D><Weapon path=\"" + single + "\"/><Weapon path=\"" + burst + "\"/></D>"));
        services.arsenal = &arsenal;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::unique_ptr<Enemy> Armed(const std::string& weapon)
    {
        auto e = std::make_unique<Enemy>(nullptr, services);
        e->SetMaxHealth(10.0f);
        e->aggroRange = 500.0f;
        e->fireRange = 400.0f;
        e->angleOfAttack = 10.0f;
        e->SetWeapons(weapon, "");
        EntityData record;
        record.kind = ENTITY_KIND_ENEMY;
        e->InitFromSpawnRecord(record);
        return e;
    }

    fs::path dir;
    MessageLog log{MSG_ENEMY_ENGAGED};
    ShotRecorder shots;
    WeaponArsenal arsenal;
    EnemyServices services;
};

TEST_F(WeaponArsenalTest, AnEnemyFiresEnemyShotsFromItsWeaponMountAndStartsItsCooldownPartWay)
{
    // Engaging starts the cooldown part way at random: a fixed seed keeps the shot's frame
    // the same whichever tests ran before in this program.
    Random::Seed(1);
    auto e = Armed("ArsenalGun");
    Weapon* gun = WeaponArsenal::WeaponOf(e->GetWeapon(0));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetData()->shotCollisionType, COLLISION_TYPE_ENEMY_SHOT);
    EXPECT_EQ(e->GetWeapon(1), nullptr);
    for (int i = 0; i < 25; ++i) {  // the cooldown starts at 0 and must reach 2 s
        e->SetPlayerPosition(Vector3(0, 0, 200));
        e->Update(0.1f);
    }
    ASSERT_EQ(shots.shots.size(), 1u);
    EXPECT_EQ(shots.shots[0].collisionType, COLLISION_TYPE_ENEMY_SHOT);
    EXPECT_EQ(shots.shots[0].type, NameToId("EnemyLaser"));
    EXPECT_FLOAT_EQ(shots.shots[0].matrix(3, 1), -3.0f);  // mount 0: 3 below, 3 ahead
    EXPECT_FLOAT_EQ(shots.shots[0].matrix(3, 2), 3.0f);
    EXPECT_GE(gun->GetCooldownTimer(), 0.0f);
    EXPECT_LE(gun->GetCooldownTimer(), 1.0f);
    e->Release();
    EXPECT_EQ(e->GetWeapon(0), nullptr);
}

TEST_F(WeaponArsenalTest, ABurstStartsOnTimeAndRunsToItsEndOnceStarted)
{
    // Fire rate 0.5, three shots 0.1 apart: the first leaves a little over 0.1 s after the
    // cooldown has run, whatever the frame rate.
    auto e = Armed("ArsenalBurst");
    Random::Seed(3);
    float t = 0.0f;
    while (shots.shots.empty() && t < 3.0f) {
        e->SetPlayerPosition(Vector3(0, 0, 200));
        e->Update(0.01f);
        t += 0.01f;
    }
    ASSERT_EQ(shots.shots.size(), 1u);
    EXPECT_NEAR(t, 0.62f, 0.03f);
    // The player goes far behind: the burst still finishes, then waits its cooldown.
    for (int i = 0; i < 30; ++i) {
        e->SetPlayerPosition(Vector3(0, 0, -5000));
        e->Update(0.01f);
    }
    EXPECT_EQ(shots.shots.size(), 3u);
    Weapon* gun = WeaponArsenal::WeaponOf(e->GetWeapon(0));
    EXPECT_FALSE(gun->BurstPending());
    EXPECT_LT(gun->GetCooldownTimer(), 0.5f);
    e->Release();
}

}  // namespace

namespace {

TEST(WeaponArsenalGameData, TheGamesEnemyTypesAreArmedWithTheGamesWeapons)
{
    MessageHub::Create();
    ASSERT_TRUE(LoadWeaponsDirectory());
    WeaponArsenal arsenal;
    EnemyServices services;
    services.arsenal = &arsenal;
    EnemyCatalogue catalogue(services);
    catalogue.LoadFromRoot();
    ASSERT_EQ(catalogue.GetTypes().size(), 2u);
    for (const auto& [id, type] : catalogue.GetTypes()) {
        SCOPED_TRACE(type.name);
        std::unique_ptr<Enemy> e(catalogue.CreateEnemy(type));
        Weapon* primary = WeaponArsenal::WeaponOf(e->GetWeapon(0));
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->GetId(), NameToId(type.weaponID));
        EXPECT_EQ(primary->GetData()->shotCollisionType, COLLISION_TYPE_ENEMY_SHOT);
        EXPECT_EQ(e->GetWeapon(1) != nullptr, !type.secondaryWeaponID.empty());
        e->Release();
    }
}

}  // namespace

// The projectile pool: its 2048 slots as built, the ring order of spawns and the reuse of
// a slot whose shot is still flying, the reset of a slot for each shot, homing targets,
// emitters, piercing shots, ReleaseAll (and the trail buffers it gives back), ReloadModels
// and the projectile directory.
#include "objects/ProjectilePool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ShipTestSupport.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/Light.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "render/StreakTrail.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"

namespace {

// Computed when the program starts, before a fixture exists, so NameToId can't depend on anything
// a test sets up.
const int kLaser = NameToId("PlayerLaser");
const int kMissile = NameToId("PlayerMissile");
const int kBeam = NameToId("PiercingBeam");
const int kEnemyLaser = NameToId("EnemyLaser");

// The game's emitter library and projectile directory, a model cache without a device and
// a level in play.
class ProjectilePoolTest : public ::testing::Test {
protected:
    // The order matters. The emitter library is loaded and handed to the pool before
    // LoadDirectory, because loading a type looks up its hit emitter in that library. The level
    // comes last, since loading types doesn't need one.
    ProjectilePoolTest()
    {
        particles.Load("Assets\\Particles\\ParticleEmitters.xml");
        pool.SetParticleManager(&particles);
        pool.LoadDirectory();
        pool.SetCurrentLevel(&level);
    }

    // Row 3 holds the translation. The axes stay as the default matrix has them, so a shot fired
    // from here faces +z and its velocity shows up in z alone.
    static Matrix44 At(float x, float y, float z)
    {
        Matrix44 m;
        m(3, 0) = x;
        m(3, 1) = y;
        m(3, 2) = z;
        return m;
    }

    // The ring index names the slot filled last, not the next one to fill, so call this straight
    // after the spawn in question. Before the first spawn it gives slot 0, which has not been
    // fired yet.
    Projectile* Last() const { return pool.GetProjectile(pool.GetRingIndex()); }

    // The declaration order is also the order of lifetimes. The pool keeps pointers to the three
    // members above it, so it stands last in order to be built after them and destroyed before
    // them.
    ModelManager models{nullptr, nullptr, nullptr};
    ParticleManager particles;
    TestLevel level;
    ProjectilePool pool{&models, nullptr};
};

TEST_F(ProjectilePoolTest, SlotsAsBuilt)
{
    EXPECT_EQ(pool.GetRingIndex(), 0);
    Model* placeholder = models.Find(ProjectilePool::kPlaceholderModel);
    ASSERT_NE(placeholder, nullptr);
    // A second instance given the same technique name supplies the expected ids, so the test
    // doesn't depend on their numeric values.
    ModelInstance expected(nullptr);
    expected.SetTechnique("RenderProjectile");
    // The first two slots and the last one stand for the whole ring. An array built one short
    // would show at 2047.
    for (int slot : {0, 1, 2047}) {
        SCOPED_TRACE(slot);
        Projectile* p = pool.GetProjectile(slot);
        EXPECT_EQ(p->GetCollisionObject()->GetType(), COLLISION_TYPE_IDLE_SHOT);
        EXPECT_EQ(p->GetCollisionObject()->GetAcceptList().count, 0);
        EXPECT_FLOAT_EQ(p->GetCollisionObject()->GetRadius(), 1.0f);
        EXPECT_FLOAT_EQ(p->GetMass(), 0.1f);
        EXPECT_EQ(p->GetModelInstance()->model, placeholder);
        for (int pass = 0; pass < 4; ++pass)
            EXPECT_EQ(p->GetModelInstance()->techniqueIds[pass], expected.techniqueIds[pass]);
        ASSERT_NE(p->GetTrail(), nullptr);
        // The trail reads its look from the StreakType inside its own projectile. Changing the
        // look of one slot therefore leaves the other trails alone.
        EXPECT_EQ(p->GetTrail()->type, &p->GetTrailType());
        const Light* light = pool.GetLight(slot);
        EXPECT_EQ(light->GetKind(), Light::kPoint);
        EXPECT_FLOAT_EQ(light->colour.y, 0.58f);
        EXPECT_FLOAT_EQ(light->colour.w, 1.0f);
        EXPECT_FLOAT_EQ(light->range, 50.0f);
        // The pool has a light ready for the slot, but an idle projectile isn't attached to it.
        // Spawning makes that link.
        EXPECT_EQ(p->GetLight(), nullptr);
    }
    EXPECT_NE(pool.GetProjectile(0), pool.GetProjectile(1));
    EXPECT_NE(pool.GetLight(0), pool.GetLight(1));
}

TEST_F(ProjectilePoolTest, RingOrderAndTheReuseOfAShotStillFlying)
{
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    // The index moves on before the slot is used, so the first shot lands in slot 1 and slot 0 is
    // the last to be filled.
    EXPECT_EQ(pool.GetRingIndex(), 1);
    Projectile* first = Last();
    // Shots 2 to 2047 fill the slots of the same numbers. The 2048th then wraps round to slot 0,
    // at which point the ring is full and nothing has been evicted yet.
    for (int shot = 2; shot <= 2047; ++shot) pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    EXPECT_EQ(pool.GetRingIndex(), 2047);
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    EXPECT_EQ(pool.GetRingIndex(), 0);
    EXPECT_EQ(level.active.count, 2048);
    EXPECT_EQ(level.removed, 0);

    // The 2049th shot takes the first one's slot while it still flies.
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(5, 6, 7));
    EXPECT_EQ(pool.GetRingIndex(), 1);
    EXPECT_EQ(Last(), first);
    // The reused shot is taken out of the level before it is added again: 2049 additions less one
    // removal leave 2048 active. Without the removal the same pointer would stand in the list
    // twice, which the CountOf check below would catch.
    EXPECT_EQ(level.removed, 1);
    EXPECT_EQ(level.added, 2049);
    EXPECT_EQ(level.CountOf(first), 1);
    EXPECT_EQ(level.tree.GetEntities().count, 2048);
    EXPECT_EQ(level.tree.GetEntities().Find(first) >= 0, true);
    EXPECT_FLOAT_EQ(first->GetPosition().z, 7.0f);
    EXPECT_EQ(first->GetAge(), 0.0f);
}

TEST_F(ProjectilePoolTest, EachSpawnResetsTheSlotForItsType)
{
    ProjectileData* missile = pool.FindType(kMissile);
    ASSERT_NE(missile, nullptr);
    TestShip target(Vector3(0, 0, 500));
    pool.SpawnHoming(kMissile, COLLISION_TYPE_PLAYER_SHOT, At(1, 2, 3), &target);
    Projectile* shot = Last();
    // Flown for a while: aged, turned, light on, in the tree.
    for (int i = 0; i < 30; ++i) shot->Update(0.05f);
    // A mass no type is expected to have, so a spawn that failed to set it again would show up
    // below.
    shot->SetMass(42.0f);

    // Around the ring to the same slot with another type.
    for (int i = 0; i < ProjectilePool::kSlots - 1; ++i)
        pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    pool.Spawn(kEnemyLaser, COLLISION_TYPE_ENEMY_SHOT, At(9, 0, 0));
    ASSERT_EQ(Last(), shot);
    const ProjectileData* enemyLaser = pool.FindType(kEnemyLaser);
    EXPECT_EQ(shot->GetData(), enemyLaser);
    EXPECT_EQ(shot->GetAge(), 0.0f);
    EXPECT_EQ(shot->GetTarget(), nullptr);
    EXPECT_FALSE(shot->IsLockLost());
    EXPECT_EQ(shot->GetInactiveTime(), 0.0f);
    EXPECT_FLOAT_EQ(shot->GetMass(), enemyLaser->mass);
    EXPECT_FLOAT_EQ(shot->GetPosition().x, 9.0f);
    // The missile flew with its own matrix for 30 updates. A 1 here means the new aim replaced it
    // instead of being combined with it.
    EXPECT_FLOAT_EQ(shot->GetMatrix()(2, 2), 1.0f);
    EXPECT_FLOAT_EQ(shot->GetVelocity().z, enemyLaser->speed);
    EXPECT_EQ(shot->GetSpawnId(), -1);
    // Every spawned shot is a point for the swept test, of the firing ship's shot type.
    EXPECT_EQ(shot->GetCollisionObject()->GetRadius(), 0.0f);
    EXPECT_EQ(shot->GetCollisionObject()->GetType(), COLLISION_TYPE_ENEMY_SHOT);
    EXPECT_TRUE(shot->GetCollisionObject()->Accepts(COLLISION_TYPE_PLAYER));
    EXPECT_FALSE(shot->GetCollisionObject()->Accepts(COLLISION_TYPE_ENEMY));
    ModelInstance red(nullptr);
    red.SetTechnique("RenderProjectileRed");
    // Passes 0 and 3 are the first and last of the four, enough to show that the technique of the
    // previous type was replaced across the range.
    EXPECT_EQ(shot->GetModelInstance()->techniqueIds[0], red.techniqueIds[0]);
    EXPECT_EQ(shot->GetModelInstance()->techniqueIds[3], red.techniqueIds[3]);
    EXPECT_EQ(shot->GetModelInstance()->model, enemyLaser->model);
    EXPECT_EQ(shot->GetLight(), pool.GetLight(pool.GetRingIndex()));
    EXPECT_FLOAT_EQ(shot->GetLight()->colour.y, 0.1f);
    EXPECT_FLOAT_EQ(shot->GetTrailType().pointLifetime, 0.1f);
    EXPECT_FLOAT_EQ(shot->GetTrailType().interval, 0.025f);
    // The trail restarts with a single point. Had the old points stayed, a streak would be drawn
    // from where the missile was to where the laser starts.
    EXPECT_EQ(shot->GetTrail()->points.count, 1);
    // Reused, it stopped being a missile on its old target.
    EXPECT_EQ(target.GetIncomingMissiles().count, 0);
}

TEST_F(ProjectilePoolTest, NothingIsFiredWithoutAKnownTypeOrALevel)
{
    // A refused spawn must leave no trace. The ring index stays put, so no slot is used up, and
    // the level gets nothing. The same holds for an unknown name and for the id -1.
    pool.Spawn(NameToId("NoSuchShot"), COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    pool.SpawnHoming(-1, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0), nullptr);
    EXPECT_EQ(pool.GetRingIndex(), 0);
    EXPECT_EQ(level.added, 0);

    pool.SetCurrentLevel(nullptr);
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    EXPECT_EQ(pool.GetRingIndex(), 0);
    // With a known type but no level, the spawn has to give up before it takes a hit emitter,
    // otherwise that emitter would stay out of the pool with no flying shot to return it.
    EXPECT_EQ(particles.emitters.count, 0);
    // Releasing with no level set has to work too, as there is then no active list or tree to take
    // shots from.
    pool.ReleaseAll();
}

TEST_F(ProjectilePoolTest, ReleaseAllGivesBackTheBuffersOfTrailsStillInFlight)
{
    // The device is declared outside the inner block, so the pool and the effects are destroyed
    // while it is still current and their buffers can be released through it. It is unset after
    // that block.
    gpu::NullDevice device;
    gpu::SetDevice(&device);
    {
        EffectManager effects;
        ProjectilePool drawn(&models, &effects);
        drawn.SetParticleManager(&particles);
        drawn.LoadDirectory();
        drawn.SetCurrentLevel(&level);
        // Counted after the pool and effects are built, so whatever buffers they made for
        // themselves drop out of the comparison.
        const int idle = device.CountObjects().buffers;
        Camera camera;
        std::vector<StreakTrail*> flying;
        for (int i = 0; i < 3; ++i) {
            drawn.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
            flying.push_back(drawn.GetProjectile(drawn.GetRingIndex())->GetTrail());
            // Once spawned and rendered, a trail holds one vertex buffer, so three shots raise the
            // count by exactly three.
            flying.back()->Render(camera);
        }
        EXPECT_EQ(device.CountObjects().buffers, idle + 3);
        drawn.ReleaseAll();
        EXPECT_EQ(device.CountObjects().buffers, idle);
        // The count alone would not show a stale handle. The trail must also forget its buffer, or
        // a later render could use one that no longer exists.
        for (StreakTrail* trail : flying) EXPECT_FALSE(trail->vertexBuffer.IsValid());
    }
    gpu::SetDevice(nullptr);
}

TEST_F(ProjectilePoolTest, HomingTargets)
{
    TestShip alive(Vector3(0, 0, 200)), spent(Vector3(0, 0, 200), 0.0f);
    const struct {
        const char* what;
        Ship* target;
        bool locked;
    } cases[] = {{"a ship with health", &alive, true},
                 {"no target", nullptr, false},
                 {"no health left", &spent, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pool.SpawnHoming(kMissile, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0), c.target);
        Projectile* shot = Last();
        EXPECT_EQ(shot->GetTarget(), c.locked ? c.target : nullptr);
        if (c.target) {
            // The lock is kept on both sides: the shot points at the ship and the ship lists the
            // shot. A refused target must get neither, or the ship would count a missile that
            // isn't following it.
            EXPECT_EQ(c.target->GetIncomingMissiles().Find(shot) >= 0, c.locked);
        }
        // Past its inactive time it homes, or flies straight with its lock lost.
        for (int i = 0; i < 10; ++i) shot->Update(0.05f);
        EXPECT_EQ(shot->IsLockLost(), !c.locked);
    }
}

TEST_F(ProjectilePoolTest, EveryShotTakesItsOwnHitEmitterAndGivesItBackIfItNeverHits)
{
    ASSERT_EQ(pool.FindType(kLaser)->emitters.count(ProjectileData::kHitEmitter), 1u);
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    Projectile* a = Last();
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    Projectile* b = Last();
    EXPECT_EQ(particles.emitters.count, 2);
    ParticleEmitter* hitA = a->GetEmitter(ProjectileData::kHitEmitter);
    ASSERT_NE(hitA, nullptr);
    EXPECT_NE(hitA, b->GetEmitter(ProjectileData::kHitEmitter));
    EXPECT_FALSE(hitA->active);  // waits for a hit
    EXPECT_EQ(hitA->description, pool.FindType(kLaser)->emitters.at(ProjectileData::kHitEmitter));

    // A dormant emitter outlives its life time in the manager's hands.
    for (int i = 0; i < 5; ++i) particles.Update(0.05f);
    EXPECT_EQ(particles.emitters.count, 2);
    // This drives the first shot to its death by hand. The second is not updated, so its emitter
    // is the one still counted afterwards.
    while (a->Update(0.1f)) {
    }
    EXPECT_EQ(particles.emitters.count, 1);
    EXPECT_EQ(a->GetEmitterCount(), 0);
}

TEST_F(ProjectilePoolTest, AnEmptyEmitterPoolLeavesShotsWithoutHitEmitters)
{
    // Drains the pool until Acquire returns null. The shot must still be fired then, just without
    // an emitter to wake on a hit.
    while (particles.Acquire(false) != nullptr) {
    }
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    EXPECT_EQ(Last()->GetEmitterCount(), 0);
    EXPECT_EQ(level.added, 1);
}

TEST_F(ProjectilePoolTest, PiercingPlayerShotsStandInTheTreesOwnList)
{
    pool.Spawn(kBeam, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    Projectile* player = Last();
    pool.Spawn(kBeam, COLLISION_TYPE_ENEMY_SHOT, At(0, 0, 0));
    Projectile* enemy = Last();
    // Find gives an index, negative when absent. The player's piercing shot is first in its own
    // list and absent from the general one, while the same type fired by an enemy goes into the
    // general list.
    EXPECT_EQ(level.tree.GetPiercingShots().Find(player), 0);
    EXPECT_LT(level.tree.GetEntities().Find(player), 0);
    EXPECT_GE(level.tree.GetEntities().Find(enemy), 0);

    // Recycled, the piercing shot leaves that list too.
    for (int i = 0; i < ProjectilePool::kSlots - 1; ++i)
        pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    EXPECT_EQ(Last(), player);
    EXPECT_EQ(level.tree.GetPiercingShots().count, 0);
}

TEST_F(ProjectilePoolTest, ReleaseAllEmptiesTheLevelOfShotsAndGivesBackTheirEmitters)
{
    TestShip target(Vector3(0, 0, 300));
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    pool.Spawn(kBeam, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    pool.SpawnHoming(kMissile, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0), &target);
    Projectile* missile = Last();
    missile->GetTrail()->listed = true;  // the level's scene drew it
    // One emitter for each of the three shots, so the zero after ReleaseAll means all of them came
    // back.
    ASSERT_EQ(particles.emitters.count, 3);

    pool.ReleaseAll();
    EXPECT_EQ(level.active.count, 0);
    EXPECT_EQ(level.tree.GetEntities().count, 0);
    EXPECT_EQ(level.tree.GetPiercingShots().count, 0);
    EXPECT_EQ(particles.emitters.count, 0);
    EXPECT_EQ(missile->GetEmitterCount(), 0);
    // The level's ships and scene go with it.
    EXPECT_EQ(missile->GetTarget(), nullptr);
    EXPECT_EQ(target.GetIncomingMissiles().count, 0);
    EXPECT_FALSE(missile->GetTrail()->listed);
    // ReleaseAll clears the shots but keeps the level set, so the pool can go on firing into it.
    EXPECT_EQ(pool.GetCurrentLevel(), &level);
}

TEST_F(ProjectilePoolTest, ReloadModelsAfterTheCacheWasEmptied)
{
    // Only checked for null. ReleaseAll may free this model, so the pointer is not used
    // afterwards, and a new model could even land at the same address.
    Model* before = pool.FindType(kLaser)->model;
    ASSERT_NE(before, nullptr);
    ProjectileData* lost = new ProjectileData();
    lost->modelId = NameToId("Assets\\Graphics\\Models\\Nowhere\\missing.dae");
    pool.Register(NameToId("Lost"), lost);

    models.ReleaseAll();
    pool.ReloadModels();
    Model* after = models.Find(ProjectilePool::kPlaceholderModel);
    ASSERT_NE(after, nullptr);
    // The four types share the placeholder, and the file that could not be found left no entry
    // behind, hence one model in the cache.
    EXPECT_EQ(models.GetCount(), 1);
    for (int id : {kLaser, kMissile, kBeam, kEnemyLaser}) EXPECT_EQ(pool.FindType(id)->model, after);
    // A type whose file is missing ends with a null model; it isn't given the placeholder.
    EXPECT_EQ(lost->model, nullptr);
    pool.Spawn(kLaser, COLLISION_TYPE_PLAYER_SHOT, At(0, 0, 0));
    EXPECT_EQ(Last()->GetModelInstance()->model, after);
}

TEST_F(ProjectilePoolTest, RegisterReplacesATypeOfTheSameId)
{
    ProjectileData* replacement = new ProjectileData();
    replacement->name = "PlayerLaser";
    replacement->speed = 1.0f;
    pool.Register(kLaser, replacement);
    EXPECT_EQ(pool.FindType(kLaser), replacement);
    // Registering the object that is already in place must keep it. A replacement that freed the
    // old entry without comparing pointers would leave FindType returning a dangling one.
    pool.Register(kLaser, replacement);
    EXPECT_EQ(pool.FindType(kLaser), replacement);
}

TEST_F(ProjectilePoolTest, TheGamesDirectory)
{
    EXPECT_EQ(pool.GetTypeCount(), 5);
    const ProjectileData* missile = pool.FindType(kMissile);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->behaviour, ProjectileData::kBehaviourHoming);
    EXPECT_EQ(missile->technique, "RenderProjectileBlue");
    EXPECT_NE(missile->model, nullptr);
    for (int id : {kLaser, kMissile, kBeam, kEnemyLaser, NameToId("EnemyMissile")}) {
        const ProjectileData* type = pool.FindType(id);
        ASSERT_NE(type, nullptr);
        // The pointers are compared, so the types must share the manager's own description, not a
        // copy. A type without a hit emitter makes at() throw, which fails the test.
        EXPECT_EQ(type->emitters.at(ProjectileData::kHitEmitter),
                  particles.FindDescription(NameToId("HitSparks")));
        EXPECT_GT(type->lifeTime, 0.0f);
        EXPECT_GT(type->speed, 0.0f);
    }
    EXPECT_TRUE(pool.FindType(kBeam)->piercing);
}

TEST(ProjectileDirectoryTest, UnreadableAndNamelessFilesAreLeftOutAndLaterNamesWin)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("projectiles_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before its path is returned.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string first = write("first.xml",
                                    "<P><Data name=\"Twin\" behavior=\"normal\" mass=\"1\" damage=\"1\" "
                                    "speed=\"10\" life_time=\"1\" model=\"x.dae\"/></P>");
    const std::string second = write("second.xml",
                                     "<P><Data name=\"Twin\" behavior=\"normal\" mass=\"1\" damage=\"2\" "
                                     "speed=\"20\" life_time=\"1\" model=\"x.dae\"/></P>");
    // Here the root element itself carries the attributes, with no Data child, and it still has to
    // load as a type.
    const std::string rootOnly = write("root.xml",
                                       "<P name=\"Bare\" behavior=\"homing\" mass=\"1\" damage=\"3\" "
                                       "speed=\"30\" life_time=\"1\" model=\"x.dae\"/>");
    const std::string nameless = write("nameless.xml", "<P><Data behavior=\"normal\" damage=\"4\"/></P>");
    const std::string broken = write("broken.xml", "<P><Data name=\"Broken\"");
    // Bad entries stand between good ones to show that loading carries on past them. The two files
    // that share a name are first and last, so which one wins depends on their order.
    const std::string directory =
        write("directory.xml", "<Projectiles><Projectile path=\"" + first + "\"/><Projectile path=\"" +
                                   (dir / "missing.xml").string() + "\"/><Projectile path=\"" + nameless +
                                   "\"/><Projectile path=\"" + broken + "\"/><Other path=\"" + first +
                                   "\"/><Projectile path=\"" + rootOnly + "\"/><Projectile path=\"" + second +
                                   "\"/></Projectiles>");
    {
        // With neither a model cache nor effects, and no particle manager set, loading still has
        // to produce the types.
        ProjectilePool pool(nullptr, nullptr);
        EXPECT_TRUE(pool.LoadDirectory(directory));
        // Seven entries give two types: Bare from the root element, and Twin, which the second
        // file replaces, so its damage is 2 and not 1.
        EXPECT_EQ(pool.GetTypeCount(), 2);
        ASSERT_NE(pool.FindType(NameToId("Twin")), nullptr);
        EXPECT_EQ(pool.FindType(NameToId("Twin"))->damage, 2);
        ASSERT_NE(pool.FindType(NameToId("Bare")), nullptr);
        EXPECT_EQ(pool.FindType(NameToId("Bare"))->behaviour, ProjectileData::kBehaviourHoming);
        // A directory that doesn't exist also returns true and leaves the types already loaded as
        // they were.
        EXPECT_TRUE(pool.LoadDirectory((dir / "nothing.xml").string()));
        EXPECT_EQ(pool.GetTypeCount(), 2);
    }
    std::filesystem::remove_all(dir);
}

TEST(ProjectilePoolHubTest, TheHubBuildsThePoolAndLoadsTheGamesTypes)
{
    MessageHub::Create();
    ProjectilePool* pool = MessageHub::Get()->GetProjectilePool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTypeCount(), 5);
    const ProjectileData* laser = pool->FindType(kLaser);
    ASSERT_NE(laser, nullptr);
    // The description comes from the hub's own particle manager, so the hub has to load that and
    // connect it before the pool reads its directory.
    EXPECT_EQ(laser->emitters.at(ProjectileData::kHitEmitter),
              MessageHub::Get()->GetParticleManager()->FindDescription(NameToId("HitSparks")));
    EXPECT_EQ(pool->GetCurrentLevel(), nullptr);
}

}  // namespace

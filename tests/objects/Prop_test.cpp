// Props: drifting and fixed props, damage and death with its explosion and drop, the
// solar-flare effect, the effects switched with the prop's activity, the spawn record and
// props bumping into each other.
#include "objects/Prop.h"

#include <gtest/gtest.h>

#include "objects/CatalogueTestSupport.h"
#include "objects/EntityTestSupport.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/PropCatalogue.h"
#include "objects/ShipTestSupport.h"
#include "render/Light.h"
#include "render/ParticleEmitter.h"

namespace {

void ExpectVectorNear(const Vector3& v, const Vector3& expected)
{
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
}

Matrix44 At(float x, float y, float z)
{
    Matrix44 m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

class PropTest : public ::testing::Test {
protected:
    PropTest()
        : log({MSG_ENTITY_DIED, MSG_TRIGGER_EVENT, MSG_ACTIVATE, MSG_PLAYER_HIT_TARGET}),
          catalogue(services.Get())
    {
        services.AddModel("Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh");
        type.name = "Crate";
        type.radius = 3.0f;
        type.mass = 20.0f;
        type.health = 10.0f;
        type.isDamagable = true;
        type.isMovable = true;
        type.model = NameToId("Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh");
        type.dropPickUp = NameToId("ResourceCrystal");
        type.effects[PROP_EFFECT_CONSTANT] = services.AddEmitter("Smoulder");
        type.effects[PROP_EFFECT_HIT] = services.AddEmitter("Sparks", 0.1f, true);
        type.effects[PROP_EFFECT_EXPLOSION] = services.AddEmitter("Boom", 0.5f);
        type.effects[PROP_EFFECT_SOLAR_FLARE] = services.AddEmitter("FlareGlow");
        type.sounds[PROP_SOUND_HIT] = services.AddSound("Clang");
        type.sounds[PROP_SOUND_EXPLOSION] = services.AddSound("Crash");
    }
    ~PropTest() override
    {
        for (Prop* p : made) {
            p->Release();
            delete p;
        }
    }

    // A prop of the type placed by a record with these ids.
    Prop* Make(int id = 7, int eventId = 70, const Matrix44& where = At(10, 0, 0))
    {
        Prop* prop = catalogue.CreateProp(type);
        made.push_back(prop);
        EntityData record;
        record.kind = ENTITY_KIND_PROP;
        record.nameId = NameToId(type.name);
        record.id = id;
        record.eventId = eventId;
        record.orientation = where;
        prop->InitFromSpawnRecord(record);
        return prop;
    }

    FrameTime frame{0.02f};
    TestServices services;
    MessageLog log;
    PropCatalogue catalogue;
    PropData type;
    std::vector<Prop*> made;
};

TEST_F(PropTest, CreatedFromItsType)
{
    Prop* prop = Make();
    EXPECT_EQ(prop->GetHealth(), 10.0f);
    EXPECT_TRUE(prop->IsDamagable());
    EXPECT_TRUE(prop->GetSpawnRecord().isMovable);
    EXPECT_EQ(prop->GetSpawnRecord().kind, ENTITY_KIND_PROP);
    EXPECT_EQ(prop->GetMass(), 20.0f);
    EXPECT_EQ(prop->GetCollisionObject()->GetRadius(), 3.0f);
    EXPECT_EQ(prop->GetCollisionObject()->GetType(), COLLISION_TYPE_PROP);
    for (int accepted : {7, 1, 0, 5, 6})
        EXPECT_TRUE(prop->GetCollisionObject()->Accepts(accepted)) << accepted;
    EXPECT_EQ(prop->GetDropPickUpId(), NameToId("ResourceCrystal"));
    EXPECT_EQ(prop->GetModelInstance()->model,
              services.models.Find("Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh"));
    EXPECT_EQ(prop->GetLight(), nullptr);  // the type has no "light"
    EXPECT_EQ(services.LiveEmitters(), 4);
    // Only the Constant effect runs from the start; the others wait for their moment.
    ASSERT_NE(prop->GetEmitter(PROP_EFFECT_CONSTANT), nullptr);
    EXPECT_TRUE(prop->GetEmitter(PROP_EFFECT_CONSTANT)->active);
    for (int kind : {PROP_EFFECT_HIT, PROP_EFFECT_EXPLOSION, PROP_EFFECT_SOLAR_FLARE}) {
        ASSERT_NE(prop->GetEmitter(kind), nullptr) << kind;
        EXPECT_FALSE(prop->GetEmitter(kind)->active) << kind;
    }
    EXPECT_NE(prop->GetSound(PROP_SOUND_HIT), nullptr);
    EXPECT_NE(prop->GetSound(PROP_SOUND_EXPLOSION), nullptr);
    EXPECT_TRUE(prop->IsSubscribed(MSG_SOLAR_FLARE_STRIKES));
    EXPECT_TRUE(prop->IsSubscribed(MSG_INACTIVATE_SOLAR_FLARE));
}

TEST_F(PropTest, ALitTypeGivesAPointLightAndMissingEffectsAndSoundsAreSkipped)
{
    type.light = true;
    type.lightColour = Vector4(0.5f, 0.6f, 0.7f, 2.0f);
    type.lightRange = 40.0f;
    type.effects.clear();
    type.effects[PROP_EFFECT_HIT] = nullptr;  // named an emitter the library lacks
    type.sounds.clear();
    type.sounds[PROP_SOUND_HIT] = NameToId("NoSuchSound");
    Prop* prop = Make();
    ASSERT_NE(prop->GetLight(), nullptr);
    EXPECT_EQ(prop->GetLight()->GetKind(), Light::kPoint);
    EXPECT_EQ(prop->GetLight()->colour.w, 2.0f);
    EXPECT_EQ(prop->GetLight()->range, 40.0f);
    EXPECT_EQ(prop->GetEmitter(PROP_EFFECT_HIT), nullptr);
    EXPECT_EQ(services.LiveEmitters(), 0);
    EXPECT_EQ(prop->GetSound(PROP_SOUND_HIT), nullptr);
    EXPECT_FALSE(prop->IsSubscribed(MSG_SOLAR_FLARE_STRIKES));
    prop->Update(0.02f);
    EXPECT_EQ(prop->GetLight()->position.x, 10.0f);  // the light follows the prop
}

TEST_F(PropTest, AMovablePropDriftsWithItsVelocityAndAFixedOneSwallowsThePush)
{
    Prop* drifting = Make();
    drifting->SetVelocity(Vector3(2, 0, -4));
    EXPECT_TRUE(drifting->Update(0.5f));
    EXPECT_FLOAT_EQ(drifting->GetPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(drifting->GetPosition().z, -2.0f);
    EXPECT_FLOAT_EQ(drifting->GetVelocity().x, 2.0f);  // no drag
    drifting->Update(0.5f);
    EXPECT_FLOAT_EQ(drifting->GetPosition().x, 12.0f);
    // The model instance and the Constant effect follow the matrix of the frame's start.
    EXPECT_FLOAT_EQ(drifting->GetModelInstance()->world(3, 0), 11.0f);
    EXPECT_FLOAT_EQ(drifting->GetEmitter(PROP_EFFECT_CONSTANT)->attachment(3, 0), 11.0f);

    type.isMovable = false;
    Prop* fixed = Make(8);
    EXPECT_FALSE(fixed->GetSpawnRecord().isMovable);
    fixed->SetVelocity(Vector3(5, 5, 5));
    fixed->Update(0.5f);
    EXPECT_FLOAT_EQ(fixed->GetPosition().x, 10.0f);
    ExpectVectorNear(fixed->GetVelocity(), Vector3(0, 0, 0));
}

TEST_F(PropTest, TheTypeDecidesMovabilityWhateverTheRecordSays)
{
    type.isMovable = false;
    Prop* prop = catalogue.CreateProp(type);
    made.push_back(prop);
    EntityData record;
    record.kind = ENTITY_KIND_PROP;
    record.isMovable = true;
    record.health = 4.0f;
    prop->InitFromSpawnRecord(record);
    EXPECT_FALSE(record.isMovable);  // the caller's record is changed too
    EXPECT_FALSE(prop->GetSpawnRecord().isMovable);
    EXPECT_EQ(prop->GetHealth(), 4.0f);  // a record's health that is not -1 wins
}

TEST_F(PropTest, ARecordThatDoesNotCollideWithPropsGivesType8)
{
    Prop* prop = catalogue.CreateProp(type);
    made.push_back(prop);
    EntityData record;
    record.kind = ENTITY_KIND_PROP;
    record.collidesWithProps = false;
    prop->InitFromSpawnRecord(record);
    EXPECT_EQ(prop->GetHealth(), 10.0f);  // health -1 keeps the type's
    const CollisionObject* sphere = prop->GetCollisionObject();
    EXPECT_EQ(sphere->GetType(), COLLISION_TYPE_PROP_NO_PROPS);
    EXPECT_FALSE(sphere->Accepts(COLLISION_TYPE_PROP));
    EXPECT_FALSE(sphere->Accepts(COLLISION_TYPE_PROP_NO_PROPS));
    for (int accepted : {1, 0, 5, 6}) EXPECT_TRUE(sphere->Accepts(accepted)) << accepted;
}

TEST_F(PropTest, HitsDamageADestructiblePropWhichDiesOnlyBelowZero)
{
    Prop* prop = Make();
    TestEntity playerShot(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(8, 1, 0));
    TestEntity enemyShot(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_ENEMY_SHOT, 0.5f, Vector3(8, 1, 0));

    prop->TakeHit(&enemyShot, 4);
    EXPECT_EQ(prop->GetHealth(), 6.0f);
    EXPECT_TRUE(log.messages.empty());  // an enemy's shot tells the HUD nothing
    prop->TakeHit(&playerShot, 6);
    EXPECT_EQ(prop->GetHealth(), 0.0f);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].type, MSG_PLAYER_HIT_TARGET);
    // Exactly 0 is still alive.
    EXPECT_TRUE(prop->Update(0.02f));
    EXPECT_FALSE(prop->HasDied());

    prop->TakeHit(&enemyShot, 1);
    log.messages.clear();
    EXPECT_FALSE(prop->Update(0.02f));
    EXPECT_TRUE(prop->HasDied());
    EXPECT_EQ(
        log.TypesAndValues(),
        (std::vector<std::pair<int, int>>{
            {MSG_ENTITY_DIED, 7}, {MSG_TRIGGER_EVENT, 70}, {MSG_ACTIVATE, NameToId("ResourceCrystal")}}));
    // Brought back by an activation, a dead prop does not die a second time.
    log.messages.clear();
    EXPECT_FALSE(prop->Update(0.02f));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(PropTest, AnIndestructiblePropStillShowsTheHitPlaysItsSoundAndTakesThePush)
{
    type.isDamagable = false;
    type.isMovable = false;
    Prop* prop = Make();
    TestEntity shot(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(6, 2, 0));
    shot.SetVelocity(Vector3(30, 0, 0));
    prop->TakeHit(&shot, 1000);
    EXPECT_EQ(prop->GetHealth(), 10.0f);
    EXPECT_TRUE(log.messages.empty());
    ParticleEmitter* sparks = prop->GetEmitter(PROP_EFFECT_HIT);
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->active);
    EXPECT_EQ(sparks->local(3, 0), 6.0f);  // placed at the shot
    EXPECT_EQ(sparks->local(3, 1), 2.0f);
    SoundEffectInstance* clang = prop->GetSound(PROP_SOUND_HIT);
    EXPECT_EQ(services.sound.QueuedEffects(), 1);
    EXPECT_EQ(clang->position.x, 6.0f);
    EXPECT_EQ(clang->position.y, 2.0f);
    // The shot's push moves the prop's velocity only, which a fixed prop then discards.
    EXPECT_GT(prop->GetVelocity().Length(), 0.0f);
    ExpectVectorNear(shot.GetVelocity(), Vector3(30, 0, 0));
    prop->Update(0.02f);
    ExpectVectorNear(prop->GetVelocity(), Vector3(0, 0, 0));
    EXPECT_TRUE(prop->Update(0.02f));  // an indestructible prop never dies
}

TEST_F(PropTest, DeathSetsOffTheExplosionAtThePropAndGivesBackTheConstantEffectAndTheSounds)
{
    Prop* prop = Make(-1, -1, At(3, 4, 5));
    ParticleEmitter* boom = prop->GetEmitter(PROP_EFFECT_EXPLOSION);
    ParticleEmitter* flare = prop->GetEmitter(PROP_EFFECT_SOLAR_FLARE);
    const int liveSounds = services.LiveSounds();
    prop->SetHealth(-0.5f);
    EXPECT_FALSE(prop->Update(0.02f));
    // Without ids only the drop is activated.
    EXPECT_EQ(log.TypesAndValues(),
              (std::vector<std::pair<int, int>>{{MSG_ACTIVATE, NameToId("ResourceCrystal")}}));
    EXPECT_TRUE(boom->active);
    EXPECT_EQ(boom->attachment(3, 2), 5.0f);
    EXPECT_EQ(prop->GetEmitter(PROP_EFFECT_EXPLOSION), nullptr);  // left to run out on its own
    EXPECT_EQ(prop->GetEmitter(PROP_EFFECT_CONSTANT), nullptr);
    EXPECT_EQ(services.LiveEmitters(), 3);  // the Constant one went back; the explosion still runs
    EXPECT_EQ(prop->GetEmitter(PROP_EFFECT_SOLAR_FLARE), flare);
    EXPECT_EQ(services.sound.QueuedEffects(), 1);  // the explosion is asked for
    EXPECT_EQ(prop->GetSound(PROP_SOUND_EXPLOSION), nullptr);
    EXPECT_EQ(prop->GetSound(PROP_SOUND_HIT), nullptr);
    // The hit sound went back at once; the queued explosion goes back once it has played.
    EXPECT_EQ(services.LiveSounds(), liveSounds - 1);
    services.particles.Update(0.6f);
    EXPECT_EQ(services.LiveEmitters(), 2);  // the explosion's life is over
}

TEST_F(PropTest, APropWithoutADropActivatesNothing)
{
    type.dropPickUp = -1;
    Prop* prop = Make(3, -1);
    prop->SetHealth(-1.0f);
    prop->Update(0.02f);
    EXPECT_EQ(log.TypesAndValues(), (std::vector<std::pair<int, int>>{{MSG_ENTITY_DIED, 3}}));
}

TEST_F(PropTest, TheSolarFlareEffectShowsWhileAFlareStrikesEvenOnADeadProp)
{
    Prop* prop = Make();
    ParticleEmitter* flare = prop->GetEmitter(PROP_EFFECT_SOLAR_FLARE);
    Subscriber::Send(Message::WithFloat(MSG_SOLAR_FLARE_STRIKES, 0, 5.0f));
    EXPECT_TRUE(flare->active);
    EXPECT_EQ(flare->attachment(3, 0), 10.0f);
    Subscriber::Send(Message(MSG_INACTIVATE_SOLAR_FLARE));
    EXPECT_FALSE(flare->active);

    prop->SetVelocity(Vector3(10, 0, 0));
    prop->Update(1.0f);  // drifts to x = 20
    prop->SetHealth(-1.0f);
    prop->Update(0.02f);
    Subscriber::Send(Message::WithFloat(MSG_SOLAR_FLARE_STRIKES, 0, 5.0f));
    EXPECT_TRUE(flare->active);
    EXPECT_EQ(flare->attachment(3, 0), 20.0f);  // its last place
    // Other messages do nothing; props take no damage from flares.
    const float health = prop->GetHealth();
    prop->Notify(Message(MSG_ACTIVATE_SOLAR_FLARE));
    EXPECT_EQ(prop->GetHealth(), health);

    prop->Release();
    EXPECT_FALSE(prop->IsSubscribed(MSG_SOLAR_FLARE_STRIKES));
    EXPECT_FALSE(prop->IsSubscribed(MSG_INACTIVATE_SOLAR_FLARE));
    EXPECT_EQ(MessageHub::Get()->GetSubscribers(MSG_SOLAR_FLARE_STRIKES).Find(prop), -1);
}

TEST_F(PropTest, TheConstantEffectFollowsThePropsActivityAndTheEventSwitch)
{
    Prop* prop = Make();
    ParticleEmitter* constant = prop->GetEmitter(PROP_EFFECT_CONSTANT);
    prop->SetActive(false);
    EXPECT_FALSE(constant->active);
    prop->SetEmittersActive(true);
    EXPECT_TRUE(constant->active);
    EXPECT_FALSE(prop->GetEmitter(PROP_EFFECT_HIT)->active);  // only the Constant one

    type.effects.erase(PROP_EFFECT_CONSTANT);
    Prop* plain = Make(9);
    plain->SetActive(true);  // nothing to switch; nothing breaks
    EXPECT_EQ(plain->GetEmitter(PROP_EFFECT_CONSTANT), nullptr);
}

TEST_F(PropTest, ReleaseHandsBackLightSoundsAndEmitters)
{
    type.light = true;
    type.lightRange = 10.0f;
    Prop* prop = catalogue.CreateProp(type);
    EXPECT_EQ(services.LiveEmitters(), 4);
    const int liveSounds = services.LiveSounds();
    prop->Release();
    EXPECT_EQ(prop->GetLight(), nullptr);
    EXPECT_EQ(services.LiveEmitters(), 0);
    EXPECT_EQ(services.LiveSounds(), liveSounds - 2);
    delete prop;
}

TEST_F(PropTest, WriteSpawnRecordKeepsTheMatrixAndTheHealth)
{
    Prop* prop = Make();
    prop->SetVelocity(Vector3(0, 4, 0));
    prop->Update(0.5f);
    prop->SetHealth(3.5f);
    prop->WriteSpawnRecord();
    EXPECT_EQ(prop->GetSpawnRecord().health, 3.5f);
    EXPECT_FLOAT_EQ(prop->GetSpawnRecord().orientation(3, 1), 2.0f);
}

TEST_F(PropTest, TwoPropsBumpingApartAndThePairDispatch)
{
    Prop* a = Make(1, -1, At(0, 0, 0));
    Prop* b = Make(2, -1, At(4, 0, 0));  // radii 3 + 3: they overlap by 2
    a->SetVelocity(Vector3(1, 0, 0));
    b->SetVelocity(Vector3(-1, 0, 0));
    // The pair's entry point hands the call to the other's CollideWithProp: b is pushed out.
    a->Collide(b);
    EXPECT_FLOAT_EQ(b->GetPosition().x, 6.1f);  // 0.1 beyond contact
    EXPECT_FLOAT_EQ(a->GetPosition().x, 0.0f);
    // Equal masses meeting head on swap their velocities.
    EXPECT_FLOAT_EQ(a->GetVelocity().x, -1.0f);
    EXPECT_FLOAT_EQ(b->GetVelocity().x, 1.0f);
}

}  // namespace

// The real shot and ship classes meeting a prop, from either side of the pair.
namespace {

class PropPairTest : public PropTest {
protected:
    PropPairTest()
    {
        shotType.speed = 100.0f;
        shotType.lifeTime = 2.0f;
        shotType.mass = 1.0f;
        shotType.damage = 4;
    }
    void Fire(Projectile& shot, int collisionType)
    {
        Matrix44 aim = At(8, 0, 0);
        shot.ResetForSpawn(nullptr);
        shot.Init(aim, &shotType);
        shot.GetCollisionObject()->SetType(collisionType);
    }
    ProjectileData shotType;
};

TEST_F(PropPairTest, AShotDamagesThePropFromEitherSide)
{
    Prop* prop = Make();
    Projectile shot(nullptr);
    Fire(shot, COLLISION_TYPE_PLAYER_SHOT);
    // The prop's side: Prop::Collide → Projectile::CollideWithProp → OnHit → the prop's hit.
    prop->Collide(&shot);
    EXPECT_EQ(prop->GetHealth(), 6.0f);
    EXPECT_EQ(log.TypesAndValues(), (std::vector<std::pair<int, int>>{{MSG_PLAYER_HIT_TARGET, 0}}));
    EXPECT_GE(shot.GetAge(), shotType.lifeTime);  // a shot that does not pierce dies
    // The shot's side: the prop takes the shot, which flies on.
    Projectile second(nullptr);
    Fire(second, COLLISION_TYPE_ENEMY_SHOT);
    second.Collide(prop);
    EXPECT_EQ(prop->GetHealth(), 2.0f);
    EXPECT_EQ(second.GetAge(), 0.0f);
    EXPECT_EQ(log.messages.size(), 1u);  // an enemy's shot tells the HUD nothing
}

TEST_F(PropPairTest, AShipAndAPropBounceFromEitherSide)
{
    Prop* prop = Make(1, -1, At(0, 0, 0));
    TestShip ship(Vector3(4, 0, 0));  // radii 3 + 2
    prop->Collide(&ship);             // the ship's CollideWithProp pushes the ship out
    EXPECT_FLOAT_EQ(ship.GetPosition().x, 5.1f);
    EXPECT_FLOAT_EQ(prop->GetPosition().x, 0.0f);
    ship.SetPosition(Vector4(4, 0, 0, 1));
    ship.Collide(prop);  // CollideWithShip answers like Collide: the same push
    EXPECT_FLOAT_EQ(ship.GetPosition().x, 5.1f);
}

}  // namespace

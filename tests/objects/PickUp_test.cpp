// Pick-ups: the drift toward the player, collection in the frame after the touch with its
// three messages, the sound heard once, the effects, and what a pick-up made by the
// catalogue looks like.
#include "objects/PickUp.h"

#include <gtest/gtest.h>

#include "objects/CatalogueTestSupport.h"
#include "objects/EntityTestSupport.h"
#include "objects/PickUpCatalogue.h"
#include "objects/ShipTestSupport.h"
#include "render/ParticleEmitter.h"

namespace {

// The player's side of the pair: its CollideWithPickUp touches the pick-up, as the real
// player's does.
class TouchingPlayer : public TestEntity {
public:
    explicit TouchingPlayer(const Vector3& at)
        : TestEntity(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, at)
    {
    }
    void CollideWithPickUp(PickUp* pickUp) override
    {
        ++pickUpCalls;
        pickUp->Touch(this);
    }
    int pickUpCalls = 0;
};

class PickUpTest : public ::testing::Test {
protected:
    PickUpTest() : log({MSG_PICK_UP_COLLECTED, MSG_PICKED_UP, MSG_TRIGGER_EVENT}), catalogue(services.Get())
    {
        services.AddModel("Assets\\Graphics\\Models\\PickUps\\Resource\\resourceCrystal.dae");
        type.name = "ResourceCrystal";
        type.pullRadius = 40.0f;
        type.pickUpRadius = 4.0f;
        type.modelId = NameToId("Assets\\Graphics\\Models\\PickUps\\Resource\\resourceCrystal.dae");
        type.type = PICK_UP_RESOURCES;
        type.value = 25.0f;
        type.emitters[PICK_UP_EFFECT_CONSTANT] = services.AddEmitter("Glow");
        type.emitters[PICK_UP_EFFECT_PICK_UP] = services.AddEmitter("Burst", 0.5f);
        type.pickUpSoundId = services.AddSound("Chime");
    }
    ~PickUpTest() override
    {
        for (PickUp* p : made) {
            p->Release();
            delete p;
        }
    }

    PickUp* Make(int id = 12, int eventId = 120)
    {
        PickUp* pickUp = catalogue.CreatePickUp(type);
        made.push_back(pickUp);
        EntityData record;
        record.kind = ENTITY_KIND_PICK_UP;
        record.id = id;
        record.eventId = eventId;
        pickUp->InitFromSpawnRecord(record);
        return pickUp;
    }

    FrameTime frame{0.02f};
    TestServices services;
    MessageLog log;
    PickUpCatalogue catalogue;
    PickUpData type;
    std::vector<PickUp*> made;
};

TEST_F(PickUpTest, CreatedFromItsType)
{
    PickUp bare(nullptr, nullptr);
    EXPECT_EQ(bare.GetType(), PICK_UP_UNSET);
    EXPECT_EQ(bare.GetPullSpeed(), 10.0f);

    PickUp* p = Make();
    EXPECT_EQ(p->GetType(), PICK_UP_RESOURCES);
    EXPECT_EQ(p->GetValue(), 25.0f);
    EXPECT_EQ(p->GetPullSpeed(), 20.0f);  // the record's default
    EXPECT_EQ(p->GetSpawnRecord().kind, ENTITY_KIND_PICK_UP);
    for (CollisionObject* sphere : {p->GetCollisionObject(), p->GetPickUpSphere()}) {
        EXPECT_EQ(sphere->GetType(), COLLISION_TYPE_TRIGGER);
        EXPECT_EQ(sphere->GetAcceptList().count, 1);
        EXPECT_TRUE(sphere->Accepts(COLLISION_TYPE_PLAYER));
        EXPECT_EQ(sphere->GetOwner(), p);
    }
    EXPECT_EQ(p->GetCollisionObject()->GetRadius(), 40.0f);
    EXPECT_EQ(p->GetPickUpSphere()->GetRadius(), 4.0f);
    EXPECT_NE(p->GetPickUpSound(), nullptr);
    ASSERT_NE(p->GetEmitter(PICK_UP_EFFECT_CONSTANT), nullptr);
    EXPECT_TRUE(p->GetEmitter(PICK_UP_EFFECT_CONSTANT)->active);
    ASSERT_NE(p->GetEmitter(PICK_UP_EFFECT_PICK_UP), nullptr);
    EXPECT_FALSE(p->GetEmitter(PICK_UP_EFFECT_PICK_UP)->active);  // waits for the collection
}

TEST_F(PickUpTest, WithinThePullRadiusItDriftsTowardThePlayerOneStepPerTouch)
{
    PickUp* p = Make();
    TouchingPlayer player(Vector3(0, 30, 0));
    // Whichever side the tree dispatches from, the player's CollideWithPickUp is reached.
    p->Collide(&player);
    EXPECT_EQ(player.pickUpCalls, 1);
    EXPECT_TRUE(p->IsPullPending());
    EXPECT_FLOAT_EQ(p->GetPullDirection().y, 1.0f);
    EXPECT_TRUE(p->Update(0.5f));
    EXPECT_FLOAT_EQ(p->GetPosition().y, 10.0f);  // 20 units/s for half a second
    EXPECT_FALSE(p->IsPullPending());
    // Without a touch it stays where it is.
    p->Update(0.5f);
    EXPECT_FLOAT_EQ(p->GetPosition().y, 10.0f);
    // The Constant effect and the model follow.
    EXPECT_FLOAT_EQ(p->GetEmitter(PICK_UP_EFFECT_CONSTANT)->local(3, 1), 10.0f);
    EXPECT_FLOAT_EQ(p->GetModelInstance()->world(3, 1), 10.0f);

    // Drifting frame by frame it comes within the pick-up radius and is collected.
    int frames = 0;
    while (frames < 100) {
        p->Touch(&player);
        ++frames;
        if (p->IsCollected()) break;
        p->Update(0.1f);
    }
    EXPECT_TRUE(p->IsCollected());
    EXPECT_EQ(frames, 9);               // 2 units a frame from 20 away, collected inside 4 + 1
    EXPECT_TRUE(log.messages.empty());  // not before the next update
}

TEST_F(PickUpTest, CollectedInTheFrameAfterTheTouchWithThreeMessagesCarryingTheAmount)
{
    PickUp* p = Make();
    TouchingPlayer player(Vector3(0, 0, 4.5f));  // inside 4 + 1
    ParticleEmitter* burst = p->GetEmitter(PICK_UP_EFFECT_PICK_UP);
    SoundEffectInstance* chime = p->GetPickUpSound();
    p->Touch(&player);
    EXPECT_TRUE(p->IsCollected());
    EXPECT_FALSE(p->IsPullPending());
    // The sound is asked for once, handed to the engine and forgotten.
    EXPECT_EQ(services.sound.QueuedEffects(), 1);
    EXPECT_EQ(p->GetPickUpSound(), nullptr);
    EXPECT_TRUE(chime->releaseWhenDequeued || services.sound.IsMarkedForRelease(chime));
    EXPECT_TRUE(log.messages.empty());

    EXPECT_FALSE(p->Update(0.02f));
    ASSERT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(
        log.TypesAndValues(),
        (std::vector<std::pair<int, int>>{
            {MSG_PICK_UP_COLLECTED, PICK_UP_RESOURCES}, {MSG_PICKED_UP, 12}, {MSG_TRIGGER_EVENT, 120}}));
    for (const Message& m : log.messages) EXPECT_EQ(m.GetFloatData(), 25.0f);
    // The glow went back; the burst plays out where the pick-up was.
    EXPECT_EQ(p->GetEmitter(PICK_UP_EFFECT_CONSTANT), nullptr);
    EXPECT_EQ(p->GetEmitter(PICK_UP_EFFECT_PICK_UP), nullptr);
    EXPECT_EQ(services.LiveEmitters(), 1);
    EXPECT_TRUE(burst->active);

    // Never collected twice, even when brought back by an activation.
    p->Touch(&player);
    EXPECT_FALSE(p->Update(0.02f));
    EXPECT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(services.sound.QueuedEffects(), 1);
}

TEST_F(PickUpTest, WithoutSpawnIdOrEventOnlyTheCreditIsSent)
{
    PickUp* p = Make(-1, -1);
    TouchingPlayer player(Vector3(0, 0, 0));
    p->Touch(&player);
    p->Update(0.02f);
    EXPECT_EQ(log.TypesAndValues(),
              (std::vector<std::pair<int, int>>{{MSG_PICK_UP_COLLECTED, PICK_UP_RESOURCES}}));
}

TEST_F(PickUpTest, APickUpRadiusReachingThePullRadiusCollectsAtTheFirstTouch)
{
    type.pickUpRadius = 40.0f;
    PickUp* p = Make();
    TouchingPlayer player(Vector3(38, 0, 0));
    p->Touch(&player);
    EXPECT_TRUE(p->IsCollected());
    EXPECT_FALSE(p->IsPullPending());
    p->Update(0.02f);
    EXPECT_FLOAT_EQ(p->GetPosition().x, 0.0f);  // no drift on the way
}

TEST_F(PickUpTest, TheGlowFollowsThePickUpsActivity)
{
    PickUp* p = Make();
    ParticleEmitter* glow = p->GetEmitter(PICK_UP_EFFECT_CONSTANT);
    p->SetActive(false);
    EXPECT_FALSE(glow->active);
    p->SetActive(true);
    EXPECT_TRUE(glow->active);
}

TEST_F(PickUpTest, ASilentPickUpWithoutEffectsStillWorks)
{
    type.emitters.clear();
    type.pickUpSoundId = -1;
    PickUp* p = Make();
    EXPECT_EQ(p->GetPickUpSound(), nullptr);
    EXPECT_EQ(services.LiveEmitters(), 0);
    TouchingPlayer player(Vector3(0, 0, 0));
    p->SetActive(false);
    p->Touch(&player);
    EXPECT_FALSE(p->Update(0.02f));
    EXPECT_EQ(log.messages.size(), 3u);
}

TEST_F(PickUpTest, ReleaseOfAnUncollectedPickUpHandsBackItsSoundAndEmitters)
{
    PickUp* p = catalogue.CreatePickUp(type);
    const int liveSounds = services.LiveSounds();
    EXPECT_EQ(services.LiveEmitters(), 2);
    p->Release();
    EXPECT_EQ(p->GetPickUpSound(), nullptr);
    EXPECT_EQ(services.LiveSounds(), liveSounds - 1);
    EXPECT_EQ(services.LiveEmitters(), 0);
    delete p;
}

}  // namespace

namespace {

// A ship that, like the player, touches the pick-ups it meets.
class CollectingShip : public TestShip {
public:
    using TestShip::TestShip;
    void CollideWithPickUp(PickUp* pickUp) override { pickUp->Touch(this); }
};

TEST_F(PickUpTest, AShipsSideOfThePairAlsoReachesTheTouch)
{
    PickUp* p = Make();
    CollectingShip ship(Vector3(0, 0, 3));
    ship.GetCollisionObject()->SetType(COLLISION_TYPE_PLAYER);
    ship.Collide(p);  // Ship::Collide → PickUp::CollideWithShip → the ship's CollideWithPickUp
    EXPECT_TRUE(p->IsCollected());
}

}  // namespace

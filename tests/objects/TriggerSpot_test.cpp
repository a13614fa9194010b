// Trigger spots in a small stand-in for the level's frame (entities updated last to first,
// a false update deactivates, then the collision tree re-files and pairs): entering and
// leaving with their messages, constant and single-use spots, missing ids and events.
#include "objects/TriggerSpot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "objects/CollisionTree.h"
#include "objects/EntityTestSupport.h"
#include "objects/Ship.h"

namespace {

using Events = std::vector<std::pair<int, int>>;

// What the level does with its active entities each frame, as far as spots rely on it.
class FakeLevel {
public:
    FakeLevel() { tree.Init(1000.0f, 1.0f, 1000.0f); }

    // Both the list and the tree keep the bare pointer, so the caller owns the entity and must
    // keep it alive, or take it out of the tree, for as long as frames run.
    void AddActive(Entity* e)
    {
        e->SetActive(true);
        active.push_back(e);
        tree.Add(e);
    }
    bool IsActive(const Entity* e) const
    {
        return std::find(active.begin(), active.end(), e) != active.end();
    }

    // Updates run before the collision pass, so a touch found by the pass is only read by the
    // spot's Update one frame later. That is why an entry is reported in the frame of the touch
    // itself, while a leaving takes two frames: one whose pass finds no touch, and one whose
    // Update sees that.
    void Frame(float dt)
    {
        // Going backwards lets the erase below shift only entries that have already been updated.
        // With three entities and index 1 erased, the old index 2 slides down to 1 and the loop
        // goes on at 0, so none is skipped or updated twice.
        for (int i = static_cast<int>(active.size()) - 1; i >= 0; --i) {
            Entity* e = active[i];
            if (e->Update(dt)) continue;
            e->SetActive(false);
            // Out of the tree before this frame's pass, so a spot that has just finished can't be
            // touched again by the pass below.
            tree.Remove(e);
            active.erase(active.begin() + i);
            inactive.push_back(e);
        }
        tree.Update();
        tree.Collide();
    }

    CollisionTree tree;
    std::vector<Entity*> active;
    std::vector<Entity*> inactive;
};

class TriggerSpotTest : public ::testing::Test {
protected:
    // Builds a spot the way a level does, from a spawn record, and puts it into play. With the
    // defaults, `inside` is 2 units from the centre against a radius of 10, while `outside` is 400
    // units away on each axis.
    TriggerSpot* Spot(int id, int enter, int leave, bool constant, float radius = 10.0f,
                      const Vector3& at = Vector3(100, 100, 100))
    {
        EntityData record;
        record.kind = ENTITY_KIND_TRIGGER_SPOT;
        record.id = id;
        record.enterEvent = enter;
        record.leaveEvent = leave;
        record.constant = constant;
        record.radius = radius;
        record.orientation(3, 0) = at.x;
        record.orientation(3, 1) = at.y;
        record.orientation(3, 2) = at.z;
        // Held by unique_ptr so that the pointers kept by the level and by the tests stay valid
        // when the vector grows.
        spots.push_back(std::make_unique<TriggerSpot>());
        TriggerSpot* spot = spots.back().get();
        spot->InitFromSpawnRecord(record);
        spot->GetCollisionObject()->SetType(COLLISION_TYPE_TRIGGER);  // as the factory does
        level.AddActive(spot);
        return spot;
    }
    void FlyTo(const Vector3& at) { player.MoveTo(at); }
    // Empties the log as it reads it, so a check covers just the messages since the previous Take,
    // in the order they were sent.
    Events Take()
    {
        Events out = log.TypesAndValues();
        log.messages.clear();
        return out;
    }

    FrameTime frameTime{0.02f};
    MessageLog log{MSG_TRIGGER_SPOT_ENTERED, MSG_TRIGGER_EVENT};
    FakeLevel level;
    // The player and the spots are declared after the level, so they are destroyed before it and
    // the tree outlives them.
    TestEntity player{ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, Vector3(-300, -300, -300)};
    std::vector<std::unique_ptr<TriggerSpot>> spots;
    const Vector3 inside{102, 100, 100};
    const Vector3 outside{-300, -300, -300};

    // The player goes in first and so has index 0: with the backward loop it is updated after the
    // spots.
    void SetUp() override { level.AddActive(&player); }
};

}  // namespace

TEST_F(TriggerSpotTest, TakesItsRecord)
{
    TriggerSpot* spot = Spot(7, 3, 4, true, 12.5f);
    EXPECT_EQ(spot->GetSpawnId(), 7);
    EXPECT_EQ(spot->GetEnterEvent(), 3);
    EXPECT_EQ(spot->GetLeaveEvent(), 4);
    EXPECT_TRUE(spot->IsConstant());
    EXPECT_EQ(spot->GetCollisionObject()->GetRadius(), 12.5f);
    EXPECT_EQ(spot->GetPosition().x, 100.0f);
    EXPECT_FALSE(spot->IsTouched());
    EXPECT_FALSE(spot->IsInside());
    EXPECT_FALSE(spot->IsVisible());
    EXPECT_EQ(spot->GetModelInstance(), nullptr);
}

TEST_F(TriggerSpotTest, SingleUseSpotEntersOnceAndIsRemovedWhenLeft)
{
    TriggerSpot* spot = Spot(7, 3, 4, false);
    level.Frame(0.02f);
    EXPECT_TRUE(Take().empty());

    FlyTo(inside);
    level.Frame(0.02f);
    EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_SPOT_ENTERED, 7}, {MSG_TRIGGER_EVENT, 3}}))
        << "the frame of the first touch";
    EXPECT_TRUE(spot->IsInside());
    // The touch is renewed by each pass, so the spot must remember that the player is already
    // inside or it would announce him in each of these frames.
    for (int i = 0; i < 5; ++i) level.Frame(0.02f);
    EXPECT_TRUE(Take().empty()) << "nothing while the player stays";
    EXPECT_TRUE(level.IsActive(spot));

    FlyTo(outside);
    // This frame's Update still sees the touch from the previous pass; only the pass that follows
    // finds the player gone.
    level.Frame(0.02f);  // the pass without a touch
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(level.IsActive(spot));
    level.Frame(0.02f);  // the update after it notices the leaving
    EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_EVENT, 4}}));
    // Update returned false after sending the leave event, which is what made the level drop the
    // spot.
    EXPECT_FALSE(level.IsActive(spot));
    EXPECT_EQ(spot->GetTreeNode(), nullptr);

    FlyTo(inside);
    for (int i = 0; i < 3; ++i) level.Frame(0.02f);
    EXPECT_TRUE(Take().empty()) << "it reacts no more";
}

TEST_F(TriggerSpotTest, ConstantSpotReportsEveryEntryAndExit)
{
    TriggerSpot* spot = Spot(11, 5, 6, true);
    for (int round = 0; round < 3; ++round) {
        FlyTo(inside);
        level.Frame(0.02f);
        // A second frame inside, to show that the entry is reported once per visit and not once
        // per frame.
        level.Frame(0.02f);
        EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_SPOT_ENTERED, 11}, {MSG_TRIGGER_EVENT, 5}})) << round;
        FlyTo(outside);
        level.Frame(0.02f);
        level.Frame(0.02f);
        EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_EVENT, 6}})) << round;
        EXPECT_TRUE(level.IsActive(spot)) << round;
        EXPECT_FALSE(spot->IsInside()) << round;
    }
}

// An id or event of -1 sends nothing, but 0 is a real value and is sent. The id and the two events
// are judged separately, so a spot can announce its id without an event, or the reverse, and a
// single-use spot goes on leaving even if it has nothing to send.
TEST_F(TriggerSpotTest, MissingIdsAndEventsSendNothing)
{
    struct Case {
        int id, enter, leave;
        bool constant;
        Events entering, leaving;
        bool keptAfterLeaving;
    };
    const Case cases[] = {
        {-1, -1, -1, false, {}, {}, false},
        {-1, 3, -1, false, {{MSG_TRIGGER_EVENT, 3}}, {}, false},
        {8, -1, -1, true, {{MSG_TRIGGER_SPOT_ENTERED, 8}}, {}, true},
        {8, -1, 2, false, {{MSG_TRIGGER_SPOT_ENTERED, 8}}, {{MSG_TRIGGER_EVENT, 2}}, false},
        {0,
         0,
         0,
         false,
         {{MSG_TRIGGER_SPOT_ENTERED, 0}, {MSG_TRIGGER_EVENT, 0}},
         {{MSG_TRIGGER_EVENT, 0}},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Spots stand 60 apart with a radius of 5, so the constant one that stays active at x =
        // -80 isn't touched when the next case flies to x = -20.
        const Vector3 at(-200.0f + 60.0f * n, 200, 200);
        ++n;
        TriggerSpot* spot = Spot(c.id, c.enter, c.leave, c.constant, 5.0f, at);
        FlyTo(at);
        level.Frame(0.02f);
        EXPECT_EQ(Take(), c.entering) << c.id << " " << c.enter;
        FlyTo(outside);
        level.Frame(0.02f);
        level.Frame(0.02f);
        EXPECT_EQ(Take(), c.leaving) << c.id << " " << c.leave;
        EXPECT_EQ(level.IsActive(spot), c.keptAfterLeaving) << c.id << " " << c.leave;
    }
}

// Time alone doesn't use up a single-use spot; it takes the leaving to remove it.
TEST_F(TriggerSpotTest, ASpotNeverLeftStaysInTheLevel)
{
    TriggerSpot* spot = Spot(7, 3, 4, false);
    FlyTo(inside);
    for (int i = 0; i < 100; ++i) level.Frame(0.02f);
    EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_SPOT_ENTERED, 7}, {MSG_TRIGGER_EVENT, 3}}));
    EXPECT_TRUE(level.IsActive(spot));
}

TEST_F(TriggerSpotTest, OnlyThePlayerTriggersIt)
{
    Spot(7, 3, 4, true);
    TestEntity enemy(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, inside);
    TestEntity prop(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f, inside);
    level.AddActive(&enemy);
    level.AddActive(&prop);
    for (int i = 0; i < 3; ++i) level.Frame(0.02f);
    EXPECT_TRUE(Take().empty());
    // These two are locals and die before the fixture's level does, so they leave the tree by
    // hand.
    level.tree.Remove(&enemy);
    level.tree.Remove(&prop);
}

TEST_F(TriggerSpotTest, TouchOutsideTheTreeFollowsTheSameRules)
{
    // The spot's own operations, driven as the player's collision code drives them.
    TriggerSpot* spot = Spot(9, -1, 1, false);
    // Without the tree no pass can touch the spot, so the Touch calls below are the only ones it
    // gets.
    level.tree.Remove(spot);
    spot->Touch(&player);
    // A second touch before the next Update adds no message. The enter event is -1, so the id
    // message stands alone.
    spot->Touch(&player);
    EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_SPOT_ENTERED, 9}}));
    EXPECT_TRUE(spot->Update(0.02f)) << "touched in the last pass";
    // Update consumes the touch but keeps the spot's inside state; the next Update therefore needs
    // a fresh Touch, or it takes the player as gone.
    EXPECT_FALSE(spot->IsTouched());
    spot->Touch(&player);
    EXPECT_TRUE(spot->Update(0.02f));
    EXPECT_TRUE(Take().empty()) << "still inside: no second entry";
    EXPECT_FALSE(spot->Update(0.02f)) << "a pass without touch: left";
    EXPECT_EQ(Take(), (Events{{MSG_TRIGGER_EVENT, 1}}));
}

namespace {

// A ship that touches the spots it meets, as the player's ship does.
class TouchingShip : public Ship {
public:
    TouchingShip() : Ship(nullptr) {}
    void Move(float) override {}
    void Shoot(float) override {}
    void Release() override {}
    // The last step of the double dispatch: the pair comes back to the ship with the spot's real
    // type, and the ship does the touching.
    void CollideWithTriggerSpot(TriggerSpot* spot) override { spot->Touch(this); }
};

}  // namespace

TEST(TriggerSpotDispatch, AShipDispatchingThePairReachesTheSpot)
{
    TriggerSpot spot;
    TouchingShip ship;
    ship.Collide(&spot);  // the ship's side of the pair: Ship::Collide -> spot's CollideWithShip
    EXPECT_TRUE(spot.IsTouched());
}

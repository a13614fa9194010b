// Collision objects: the accept lists of every type, the one-sided filter, and tables of
// sphere and swept-sphere cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "objects/EntityTestSupport.h"

namespace {

std::set<int> AcceptSet(const CollisionObject& object)
{
    const GrowingArray<int>& list = object.GetAcceptList();
    return std::set<int>(list.begin(), list.end());
}

}  // namespace

TEST(CollisionObjectTest, AcceptListsOfEveryType)
{
    const std::set<int> want[] = {
        {2, 6, 7, 1, 8},  // 0 player
        {0, 1, 5, 7},     // 1 enemy
        {0},              // 2 trigger sphere
        {0},              // 3 unused
        {},               // 4 idle shot
        {7, 1},           // 5 player shot
        {7, 0},           // 6 enemy shot
        {7, 1, 0, 5, 6},  // 7 prop with props
        {1, 0, 5, 6},     // 8 prop without props
        {},               // 9 none
    };
    for (int type = 0; type <= 9; ++type) {
        TestEntity e(ENTITY_KIND_PROP, type, 1.0f);
        EXPECT_EQ(e.GetCollisionObject()->GetType(), type);
        EXPECT_EQ(AcceptSet(*e.GetCollisionObject()), want[type]) << type;
        // The quick answer agrees with the list, and types outside the table are never accepted.
        for (int other : {-1000, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 1000})
            EXPECT_EQ(e.GetCollisionObject()->Accepts(other), want[type].count(other) != 0)
                << type << " " << other;
    }
    for (int type : {-1, 10, 1000}) {
        TestEntity e(ENTITY_KIND_PROP, type, 1.0f);
        EXPECT_EQ(e.GetCollisionObject()->GetAcceptList().count, 0) << type;
    }
    // Setting a type again replaces the list rather than adding to it.
    TestEntity e(ENTITY_KIND_PROP, COLLISION_TYPE_PLAYER, 1.0f);
    e.GetCollisionObject()->SetType(COLLISION_TYPE_TRIGGER);
    EXPECT_EQ(AcceptSet(*e.GetCollisionObject()), std::set<int>{0});
    EXPECT_FALSE(e.GetCollisionObject()->Accepts(COLLISION_TYPE_ENEMY));
}

// Every pair of types at the same place with overlapping spheres: the answer is exactly
// whether the first accepts the second, whichever way round the other would answer.
TEST(CollisionObjectTest, FilterMatrixIsOneSided)
{
    FrameTime frame(0.1f);
    const char* const accepts[10] = {
        // b: 0123456789
        "0110001110",  // a 0
        "1100010100",  // a 1
        "1000000000",  // a 2
        "1000000000",  // a 3
        "0000000000",  // a 4
        "0100000100",  // a 5
        "1000000100",  // a 6
        "1100011100",  // a 7
        "1100011000",  // a 8
        "0000000000",  // a 9
    };
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            TestEntity ea(ENTITY_KIND_PROP, a, 1.0f, Vector3(0, 0, 0));
            TestEntity eb(ENTITY_KIND_PROP, b, 1.0f, Vector3(0.5f, 0, 0));
            EXPECT_EQ(ea.GetCollisionObject()->CollidesWith(*eb.GetCollisionObject()), accepts[a][b] == '1')
                << a << " with " << b;
        }
    }
}

TEST(CollisionObjectTest, SphereTestTable)
{
    struct Case {
        const char* name;
        Vector3 a;
        float ra;
        Vector3 b;
        float rb;
        bool want;
    };
    const Case cases[] = {
        {"exactly touching", {0, 0, 0}, 1.0f, {3, 0, 0}, 2.0f, false},
        {"a hair closer", {0, 0, 0}, 1.0f, {2.999f, 0, 0}, 2.0f, true},
        {"touching on a diagonal", {0, 0, 0}, 2.5f, {3, 4, 0}, 2.5f, false},
        {"overlapping on a diagonal", {0, 0, 0}, 2.5f, {3, 3.9f, 0}, 2.5f, true},
        {"one inside the other", {1, 1, 1}, 10.0f, {2, 2, 2}, 0.5f, true},
        {"same centre", {4, 4, 4}, 1.0f, {4, 4, 4}, 1.0f, true},
        {"two points at one place", {4, 4, 4}, 0.0f, {4, 4, 4}, 0.0f, false},
        {"far apart", {-100, 0, 0}, 1.0f, {100, 0, 0}, 1.0f, false},
    };
    for (const Case& c : cases) {
        TestEntity a(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, c.ra, c.a);
        TestEntity b(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, c.rb, c.b);
        EXPECT_EQ(SphereTest(*a.GetCollisionObject(), *b.GetCollisionObject()), c.want) << c.name;
        EXPECT_EQ(SphereTest(*b.GetCollisionObject(), *a.GetCollisionObject()), c.want)
            << c.name << " (swapped)";
        // Two props of type 7 accept each other: the filter passes it to the sphere test.
        EXPECT_EQ(a.GetCollisionObject()->CollidesWith(*b.GetCollisionObject()), c.want) << c.name;
    }
}

// A shot at the origin flying along +x at 100 units per second; the frame is 0.1 s, so its
// segment runs from x = 0 to x = 10. Radii: target 1, shot 0.5 (reach 1.5).
TEST(CollisionObjectTest, SweptSphereTestTable)
{
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 velocity;
        float frameTime;
        bool want;
    };
    const Case cases[] = {
        {"on the path mid-segment", {5, 1.4f, 0}, {100, 0, 0}, 0.1f, true},
        {"beside the path mid-segment", {5, 1.5f, 0}, {100, 0, 0}, 0.1f, false},
        {"behind the shot, near its position", {-1.4f, 0, 0}, {100, 0, 0}, 0.1f, true},
        {"behind the shot, out of reach", {-1.5f, 0, 0}, {100, 0, 0}, 0.1f, false},
        {"behind and beside tests the start only", {-1, 1.2f, 0}, {100, 0, 0}, 0.1f, false},
        {"just beyond the end, within reach of it", {11.4f, 0, 0}, {100, 0, 0}, 0.1f, true},
        {"beyond the end, out of reach", {11.5f, 0, 0}, {100, 0, 0}, 0.1f, false},
        {"beyond the end and beside", {11, 1.2f, 0}, {100, 0, 0}, 0.1f, false},
        {"longer frame reaches further", {20, 0, 0}, {100, 0, 0}, 0.2f, true},
        {"standing shot is a sphere test", {1.4f, 0, 0}, {0, 0, 0}, 0.1f, true},
        {"standing shot does not reach", {3, 0, 0}, {0, 0, 0}, 0.1f, false},
        {"zero frame time tests the position only", {5, 0, 0}, {100, 0, 0}, 0.0f, false},
        {"diagonal path", {5, 5, 0}, {70.7107f, 70.7107f, 0}, 0.1f, true},
    };
    for (const Case& c : cases) {
        FrameTime frame(c.frameTime);
        TestEntity target(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, c.target);
        TestEntity shot(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(0, 0, 0));
        shot.SetVelocity(c.velocity);
        EXPECT_EQ(SweptSphereTest(*target.GetCollisionObject(), *shot.GetCollisionObject()), c.want)
            << c.name;
        // The filter hands the pair to the swept test from either side: the enemy accepts
        // player shots, and the player's shot accepts enemies.
        EXPECT_EQ(target.GetCollisionObject()->CollidesWith(*shot.GetCollisionObject()), c.want) << c.name;
        EXPECT_EQ(shot.GetCollisionObject()->CollidesWith(*target.GetCollisionObject()), c.want) << c.name;
    }
}

TEST(CollisionObjectTest, ShotsAreSweptAndFilteredBeforeAnyGeometry)
{
    FrameTime frame(0.1f);
    TestEntity enemy(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(8, 0, 0));
    TestEntity enemyShot(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_ENEMY_SHOT, 0.5f, Vector3(8, 0, 0));
    EXPECT_FALSE(enemy.GetCollisionObject()->CollidesWith(*enemyShot.GetCollisionObject()))
        << "enemies do not accept enemy shots, even on top of them";

    // A plain sphere test would miss a shot that starts 8 units short; the swept test hits.
    TestEntity player(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, Vector3(8, 0, 0));
    enemyShot.MoveTo(Vector3(0, 0, 0));
    enemyShot.SetVelocity(Vector3(100, 0, 0));
    EXPECT_TRUE(player.GetCollisionObject()->CollidesWith(*enemyShot.GetCollisionObject()));
    EXPECT_FALSE(SphereTest(*player.GetCollisionObject(), *enemyShot.GetCollisionObject()));

    // Props: 7 meets 7, 8 meets no prop.
    TestEntity prop7(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
    TestEntity other7(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
    TestEntity prop8(ENTITY_KIND_PROP, COLLISION_TYPE_PROP_NO_PROPS, 1.0f);
    EXPECT_TRUE(prop7.GetCollisionObject()->CollidesWith(*other7.GetCollisionObject()));
    EXPECT_FALSE(prop8.GetCollisionObject()->CollidesWith(*other7.GetCollisionObject()));
    EXPECT_FALSE(prop8.GetCollisionObject()->CollidesWith(*prop8.GetCollisionObject()));
    EXPECT_FALSE(prop7.GetCollisionObject()->CollidesWith(*prop8.GetCollisionObject()));
}

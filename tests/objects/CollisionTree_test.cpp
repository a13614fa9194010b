// The collision tree: the nodes it builds, where entities are filed and re-filed, the
// player's world clamp, the pairs it dispatches (both sides within a node, the lower side
// across nodes, none across branches, piercing shots) and the lights it hands out.
#include "objects/CollisionTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "objects/EntityTestSupport.h"
#include "render/Light.h"

namespace {

// Counts the steps up through the parent links, so the root is 0 and a deepest node of the
// fixture's tree is 4. A null node also gives 0, so check GetTreeNode against null first where an
// unfiled entity must not pass for one at the root.
int Depth(const CollisionTreeNode* node)
{
    int depth = 0;
    for (; node && node->parent; node = node->parent) ++depth;
    return depth;
}

// Counts the node itself plus everything below it. The recursion ends at the null child slots of
// the deepest nodes, which add 0.
int CountNodes(const CollisionTreeNode* node)
{
    if (!node) return 0;
    int n = 1;
    for (const CollisionTreeNode* child : node->children) n += CountNodes(child);
    return n;
}

// Counts one ordered pair: a is the entity whose Collide was called, b the one it was called with.
// (a, b) and (b, a) are separate entries, which lets the tests tell which side was dispatched.
int Count(const CollideLog& log, const Entity* a, const Entity* b)
{
    return static_cast<int>(std::count(log.begin(), log.end(), std::make_pair(a, b)));
}

// A tree over a cube 1000 units wide, with a log shared by the entities that Make creates. The
// planes dividing its nodes lie at 0, then at 250, 125, 62.5 and 31.25 either side of the centre
// of the node being split; the positions in the tests are chosen around them.
class CollisionTreeTest : public ::testing::Test {
protected:
    void SetUp() override { tree.Init(1000.0f, 1.0f, 5000.0f); }

    // Creates an entity that reports to the log but leaves it out of the tree, for tests that must
    // set piercing or a velocity before Add. The raw pointer stays good as the vector grows,
    // because only the unique_ptr moves.
    TestEntity* Make(int kind, int type, float radius, const Vector3& at)
    {
        owned.push_back(std::make_unique<TestEntity>(kind, type, radius, at, &log));
        return owned.back().get();
    }
    // Add files the entity at once, so its node can be checked without an Update first.
    TestEntity* Filed(int kind, int type, float radius, const Vector3& at)
    {
        TestEntity* e = Make(kind, type, radius, at);
        tree.Add(e);
        return e;
    }
    // Update comes first so that entities moved since the last frame are in their new nodes when
    // Collide looks for pairs. Tests that have moved nothing call Collide alone.
    void Frame()
    {
        tree.Update();
        tree.Collide();
    }

    // Sets the frame time that the swept tests multiply a shot's velocity by, though it is never
    // passed to them. It has to live as long as the test.
    FrameTime frameTime{0.1f};
    CollisionTree tree;
    CollideLog log;
    // Declared after the log, so the entities are destroyed before the log they point to.
    std::vector<std::unique_ptr<TestEntity>> owned;
};

}  // namespace

TEST_F(CollisionTreeTest, InitBuildsFiveLevelsOverTheWorldCube)
{
    const CollisionTreeNode* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->halfSize, 500.0f);
    EXPECT_EQ(root->parent, nullptr);
    // Each level has eight times the nodes of the one above: 1 + 8 + 64 + 512 + 4096 = 4681.
    EXPECT_EQ(CountNodes(root), 4681);
    EXPECT_EQ(tree.GetLooseness(), 1.0f);

    const CollisionTreeNode* deepest = root;
    while (deepest->children[0]) deepest = deepest->children[0];
    EXPECT_EQ(Depth(deepest), 4);
    // The half size is halved at each of the four steps down: 500, 250, 125, 62.5, 31.25.
    EXPECT_EQ(deepest->halfSize, 31.25f);
    for (const CollisionTreeNode* child : deepest->children) EXPECT_EQ(child, nullptr);

    // Child i: +x for bit 0, +y for bit 1, +z for bit 2.
    for (int i = 0; i < 8; ++i) {
        const CollisionTreeNode* child = root->children[i];
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->parent, root);
        EXPECT_EQ(child->halfSize, 250.0f);
        EXPECT_EQ(child->centre.x, (i & 1) ? 250.0f : -250.0f) << i;
        EXPECT_EQ(child->centre.y, (i & 2) ? 250.0f : -250.0f) << i;
        EXPECT_EQ(child->centre.z, (i & 4) ? 250.0f : -250.0f) << i;
    }

    Frustum& frustum = tree.GetFrustum();
    EXPECT_EQ(frustum.nearPlane, 1.0f);
    EXPECT_EQ(frustum.farPlane, 5000.0f);
    EXPECT_EQ(frustum.corners.count, 8);
    EXPECT_EQ(frustum.planes.count, 6);
    EXPECT_EQ(tree.GetOutOfBoundsMessage().type, MSG_OUT_OF_BOUNDS);
    EXPECT_EQ(tree.GetOutOfBoundsMessage().GetFloatData(), 4.0f);
}

// An entity sinks into a child only while its sphere stays clear of all three centre planes of the
// node; touching one is enough to hold it there. For x = 10, radius 10 gives 10 - 10 = 0, on the
// root's plane, while 9.99 leaves 0.01 and lets it sink.
TEST_F(CollisionTreeTest, FilingTable)
{
    struct Case {
        const char* name;
        Vector3 at;
        float radius;
        // Depth alone would accept any of the many nodes on that level, so the centre pins down
        // which one is meant. For 400 the path of centres is 250, 375, 437.5 and then 406.25, the
        // node from 375 to 437.5.
        int depth;
        Vector3 centre;
    };
    const Case cases[] = {
        {"reaching the root's plane stays at the root", {10, 100, 100}, 10.0f, 0, {0, 0, 0}},
        {"a hair short of it sinks", {10, 100, 100}, 9.99f, 4, {31.25f, 93.75f, 93.75f}},
        {"at the centre of the world", {0, 0, 0}, 0.0f, 0, {0, 0, 0}},
        {"at a child's centre stays in the child", {250, -250, 250}, 1.0f, 1, {250, -250, 250}},
        {"a point sinks to the deepest node", {400, 400, 400}, 1.0f, 4, {406.25f, 406.25f, 406.25f}},
        {"negative side along every axis", {-400, -400, -400}, 1.0f, 4, {-406.25f, -406.25f, -406.25f}},
        {"straddling a depth-2 plane", {380, 380, 375}, 5.0f, 2, {375, 375, 375}},
        {"too big for the world's children", {100, 100, 100}, 400.0f, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestEntity* e = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, c.radius, c.at);
        const CollisionTreeNode* node = e->GetTreeNode();
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(Depth(node), c.depth) << c.name;
        EXPECT_FLOAT_EQ(node->centre.x, c.centre.x) << c.name;
        EXPECT_FLOAT_EQ(node->centre.y, c.centre.y) << c.name;
        EXPECT_FLOAT_EQ(node->centre.z, c.centre.z) << c.name;
        EXPECT_EQ(node->entities.Find(e) >= 0, true) << c.name;
        // Empties the tree for the next case. The node was read before this because Remove clears
        // the entity's link to it, and the old node is still needed to see that its list let go
        // too.
        tree.Remove(e);
        EXPECT_EQ(e->GetTreeNode(), nullptr) << c.name;
        EXPECT_LT(node->entities.Find(e), 0) << c.name;
    }
    EXPECT_EQ(tree.GetEntities().count, 0);
}

// Filing goes by the whole sphere, but staying goes by the centre alone. This node spans 375 to
// 437.5 on x, so the entity may move to 437.5 and stay, although a fresh Add there would leave it
// in the parent.
TEST_F(CollisionTreeTest, RefilingWhenTheCentreLeavesTheNode)
{
    TestEntity* e = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(400, 400, 400));
    CollisionTreeNode* first = e->GetTreeNode();
    ASSERT_EQ(Depth(first), 4);

    // Exactly on the node's face still counts as inside: it stays.
    e->MoveTo(Vector3(first->centre.x + first->halfSize, 400, 400));
    tree.Update();
    EXPECT_EQ(e->GetTreeNode(), first);
    // A sphere that now reaches across the face stays too: only the centre is tested.
    e->MoveTo(Vector3(first->centre.x + first->halfSize - 0.5f, 400, 400));
    tree.Update();
    EXPECT_EQ(e->GetTreeNode(), first);

    // A hair beyond: filed again, into the neighbouring deepest node.
    e->MoveTo(Vector3(first->centre.x + first->halfSize + 2.0f, 400, 400));
    // The centre is now at 439.5 and the sphere starts at 438.5, clear of the plane at 437.5. With
    // a step of less than the radius of 1 it would touch that plane and stop at the parent, at
    // depth 3.
    tree.Update();
    CollisionTreeNode* second = e->GetTreeNode();
    ASSERT_NE(second, first);
    EXPECT_EQ(Depth(second), 4);
    EXPECT_FLOAT_EQ(second->centre.x, 468.75f);
    EXPECT_LT(first->entities.Find(e), 0);
    EXPECT_GE(second->entities.Find(e), 0);

    // Across the world to the other side: climbs to the root and sinks again.
    e->MoveTo(Vector3(-100, -300, 20));
    tree.Update();
    EXPECT_EQ(Depth(e->GetTreeNode()), 4);
    EXPECT_TRUE(e->GetTreeNode()->Contains(Vector3(-100, -300, 20)));
    EXPECT_LT(second->entities.Find(e), 0);
    EXPECT_EQ(tree.GetEntities().count, 1);
}

// The root holds every centre inside the world, so leaving the node can't be what triggers a
// re-file there; Update has to try root entities again each time. At 150 with radius 50 the sphere
// spans 100 to 200: clear of 0 and 250, but across 125, so it stops at depth 2.
TEST_F(CollisionTreeTest, EntitiesAtTheRootSinkAsSoonAsTheyFit)
{
    TestEntity* e = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 50.0f, Vector3(10, 200, 200));
    ASSERT_EQ(e->GetTreeNode(), tree.GetRoot());
    tree.Update();
    EXPECT_EQ(e->GetTreeNode(), tree.GetRoot()) << "still straddling";
    EXPECT_EQ(tree.GetRoot()->entities.count, 1) << "re-filed, not doubled";
    e->MoveTo(Vector3(150, 150, 150));
    tree.Update();
    EXPECT_EQ(Depth(e->GetTreeNode()), 2);
    EXPECT_EQ(tree.GetRoot()->entities.count, 0);
}

TEST_F(CollisionTreeTest, ThePlayerIsClampedIntoTheWorld)
{
    MessageLog messages({MSG_OUT_OF_BOUNDS});
    TestEntity* player = Filed(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, Vector3(100, 10, -20));
    TestEntity* enemy = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(100, 10, -20));
    tree.Update();
    EXPECT_TRUE(messages.messages.empty()) << "inside the world nothing happens";

    player->MoveTo(Vector3(600, 10, -20));
    enemy->MoveTo(Vector3(600, 10, -20));
    tree.Update();
    // Only the axis that is out changes, and the matrix has to follow the position, or the player
    // would be placed in one spot and drawn in another.
    EXPECT_EQ(player->GetPosition().x, 500.0f);
    EXPECT_EQ(player->GetPosition().y, 10.0f);
    EXPECT_EQ(player->GetPosition().z, -20.0f);
    EXPECT_EQ(player->GetMatrix()(3, 0), 500.0f);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].GetFloatData(), 4.0f);
    EXPECT_EQ(enemy->GetPosition().x, 600.0f) << "only the player is clamped";
    EXPECT_TRUE(player->GetTreeNode()->Contains(Vector3(500, 10, -20)));

    // On the world's face is inside; beyond it on every axis clamps each axis.
    tree.Update();
    EXPECT_EQ(messages.messages.size(), 1u);
    player->MoveTo(Vector3(-800, 501, -5000));
    tree.Update();
    EXPECT_EQ(player->GetPosition().x, -500.0f);
    EXPECT_EQ(player->GetPosition().y, 500.0f);
    EXPECT_EQ(player->GetPosition().z, -500.0f);
    // Three axes were clamped in this Update, but it sends one message, not one for each axis.
    EXPECT_EQ(messages.messages.size(), 2u);
}

// Covers a tree with no nodes, repeated and null calls, the separate list for piercing player
// shots, and a second Init. Add chooses that list by kind of shot, so both the type and the
// piercing flag must be set before the call.
TEST_F(CollisionTreeTest, AddAndRemoveEdgeCases)
{
    CollisionTree unbuilt;
    TestEntity* loose = Make(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(1, 1, 1));
    unbuilt.Add(loose);
    EXPECT_EQ(unbuilt.GetEntities().count, 0) << "no root, nothing filed";
    EXPECT_EQ(loose->GetTreeNode(), nullptr);
    unbuilt.Remove(loose);
    unbuilt.Update();
    unbuilt.Collide();

    TestEntity* e = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(1, 1, 1));
    tree.Add(e);
    EXPECT_EQ(tree.GetEntities().count, 1) << "filing twice keeps one entry";
    EXPECT_EQ(e->GetTreeNode()->entities.count, 1);
    tree.Remove(e);
    tree.Remove(e);
    tree.Remove(nullptr);
    tree.Add(nullptr);
    EXPECT_EQ(tree.GetEntities().count, 0);

    // A piercing player shot goes to its own list, not into a node, and out again even when
    // it was retyped before it was taken out.
    TestEntity* shot = Make(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(0, 0, 0));
    shot->piercing = true;
    tree.Add(shot);
    tree.Add(shot);
    EXPECT_EQ(tree.GetPiercingShots().count, 1);
    EXPECT_EQ(tree.GetEntities().count, 0);
    EXPECT_EQ(shot->GetTreeNode(), nullptr);
    shot->GetCollisionObject()->SetType(COLLISION_TYPE_IDLE_SHOT);
    // The type no longer says which list Add used, so Remove can't rely on it. If it did, the tree
    // would keep a pointer to a shot that was taken out.
    tree.Remove(shot);
    EXPECT_EQ(tree.GetPiercingShots().count, 0);

    // A piercing enemy shot or a plain player shot goes into the nodes like anything else.
    TestEntity* enemyShot = Make(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_ENEMY_SHOT, 0.5f, Vector3(5, 5, 5));
    enemyShot->piercing = true;
    TestEntity* plainShot = Make(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(5, 5, 5));
    tree.Add(enemyShot);
    tree.Add(plainShot);
    EXPECT_EQ(tree.GetPiercingShots().count, 0);
    EXPECT_EQ(tree.GetEntities().count, 2);

    // Building again forgets the old nodes and what they held.
    tree.Init(200.0f, 1.0f, 100.0f);
    EXPECT_EQ(tree.GetEntities().count, 0);
    // The entities outlive the old nodes, so their links must be cleared or they would point at
    // freed memory.
    EXPECT_EQ(enemyShot->GetTreeNode(), nullptr);
    EXPECT_EQ(tree.GetRoot()->halfSize, 100.0f);
    // Still 8 corners, not 16: the second Init replaces them rather than adding to them.
    EXPECT_EQ(tree.GetFrustum().corners.count, 8);
}

// Entities in the same node each get their own turn with their own accept list. Here the centres
// are 3 apart with a reach of 4, and enemies accept enemies, so one frame logs both (a, b) and (b,
// a).
TEST_F(CollisionTreeTest, PairsInOneNodeAreTestedFromBothSides)
{
    TestEntity* a = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 2.0f, Vector3(400, 400, 400));
    TestEntity* b = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 2.0f, Vector3(403, 400, 400));
    ASSERT_EQ(a->GetTreeNode(), b->GetTreeNode());
    Frame();
    EXPECT_EQ(Count(log, a, b), 1);
    EXPECT_EQ(Count(log, b, a), 1);
    EXPECT_EQ(log.size(), 2u);
    Frame();
    EXPECT_EQ(log.size(), 4u) << "once per side per frame";

    // One-sided filter: the player accepts a type-8 prop, the prop accepts the player;
    // an enemy shot at rest is accepted by the player only.
    log.clear();
    TestEntity* player = Filed(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, Vector3(-400, 400, 400));
    TestEntity* shot =
        Filed(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_ENEMY_SHOT, 0.5f, Vector3(-401, 400, 400));
    ASSERT_EQ(player->GetTreeNode(), shot->GetTreeNode());
    // The two enemies are still in the tree and are logged again here, so from now on the checks
    // count single pairs instead of the size of the log.
    tree.Collide();
    EXPECT_EQ(Count(log, player, shot), 1);
    EXPECT_EQ(Count(log, shot, player), 1) << "the enemy shot accepts the player";
    TestEntity* idle =
        Filed(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_IDLE_SHOT, 0.5f, Vector3(-400.5f, 400, 400));
    // An idle shot accepts nothing and is in no other type's accept list, so neither side may be
    // dispatched although it lies inside the player's sphere.
    log.clear();
    tree.Collide();
    EXPECT_EQ(Count(log, player, idle), 0);
    EXPECT_EQ(Count(log, idle, player), 0);
}

// The lower entity looks up through its ancestors' entities, and for each pair the upper one's
// accept list decides and its Collide is called. The player accepts enemies too and the spheres
// overlap, about 17.3 apart with a reach of 21, so the missing (player, enemy) entry comes from
// the tree's order and not from the filter.
TEST_F(CollisionTreeTest, NestedPairsAreTestedFromTheLowerSideOnly)
{
    // The enemy straddles the root's planes; the player sits deep in a child, inside it.
    TestEntity* enemy = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 20.0f, Vector3(5, 5, 5));
    TestEntity* player = Filed(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, Vector3(15, 15, 15));
    ASSERT_EQ(enemy->GetTreeNode(), tree.GetRoot());
    ASSERT_EQ(Depth(player->GetTreeNode()), 4);
    Frame();
    EXPECT_EQ(Count(log, enemy, player), 1) << "the upper entity's accept list and Collide";
    EXPECT_EQ(Count(log, player, enemy), 0);
    Frame();
    EXPECT_EQ(Count(log, enemy, player), 2) << "once per frame";

    // An upper entity that does not accept the lower one is never dispatched, even though
    // the lower one would accept it.
    log.clear();
    TestEntity* prop = Filed(ENTITY_KIND_PROP, COLLISION_TYPE_PROP_NO_PROPS, 20.0f, Vector3(-5, -5, -5));
    TestEntity* crate = Filed(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f, Vector3(-10, -10, -10));
    ASSERT_EQ(prop->GetTreeNode(), tree.GetRoot());
    ASSERT_NE(crate->GetTreeNode(), tree.GetRoot());
    tree.Collide();
    EXPECT_EQ(Count(log, prop, crate), 0);
    EXPECT_EQ(Count(log, crate, prop), 0);
}

// Only entities in the same node or in an ancestor's node are paired. Had these two been filed at
// 437 and 438, both would touch the plane at 437.5, stay in the shared parent and be paired;
// moving them afterwards keeps them in their own nodes.
TEST_F(CollisionTreeTest, EntitiesInDisjointBranchesAreNeverPaired)
{
    // Two deepest siblings share the plane x = 437.5. Filed apart, then moved (centres still
    // in their nodes) until the spheres overlap across that plane.
    TestEntity* a = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 2.0f, Vector3(420, 400, 400));
    TestEntity* b = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 2.0f, Vector3(450, 400, 400));
    ASSERT_NE(a->GetTreeNode(), b->GetTreeNode());
    ASSERT_EQ(a->GetTreeNode()->parent, b->GetTreeNode()->parent);
    a->MoveTo(Vector3(437.0f, 400, 400));
    b->MoveTo(Vector3(438.0f, 400, 400));
    Frame();
    // Confirms that Update re-filed neither of them; otherwise the empty log would prove nothing
    // about separate branches.
    ASSERT_NE(a->GetTreeNode(), b->GetTreeNode());
    EXPECT_TRUE(log.empty());
}

// A piercing shot is in no node, so it is checked against the filed entities directly, each by its
// own accept list. Its segment runs from x = -300 to 200 with a reach of 1.5 for the enemies: 150
// is hit, 300 is too far on, and the one at y = 50 is too far aside.
TEST_F(CollisionTreeTest, PiercingShotsMeetEveryEntityThatAcceptsThem)
{
    // The shot flies along +x from x = -300 at 5000 units per second: 500 units this frame.
    TestEntity* shot =
        Make(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(-300, 0.25f, 0.25f));
    shot->piercing = true;
    shot->SetVelocity(Vector3(5000, 0, 0));
    tree.Add(shot);
    TestEntity* nearEnemy = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(-250, 0.25f, 0.25f));
    TestEntity* rootProp = Filed(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 5.0f, Vector3(0, 0, 0));
    TestEntity* farEnemy = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(150, 0.25f, 0.25f));
    TestEntity* offPath = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(100, 50, 0.25f));
    TestEntity* beyond = Filed(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(300, 0.25f, 0.25f));
    // Right on the path, so only the player's accept list keeps this pair out.
    TestEntity* player = Filed(ENTITY_KIND_PLAYER, COLLISION_TYPE_PLAYER, 1.0f, Vector3(-200, 0.25f, 0.25f));
    Frame();
    EXPECT_EQ(Count(log, nearEnemy, shot), 1);
    EXPECT_EQ(Count(log, rootProp, shot), 1);
    EXPECT_EQ(Count(log, farEnemy, shot), 1);
    EXPECT_EQ(Count(log, offPath, shot), 0);
    EXPECT_EQ(Count(log, beyond, shot), 0) << "past this frame's segment";
    EXPECT_EQ(Count(log, player, shot), 0) << "the player does not accept player shots";
    for (const auto& pair : log)
        EXPECT_NE(pair.first, shot) << "a piercing shot is only tested from the other side";
}

// Lights follow the same upward walk as nested pairs: a carrier's light goes to the models in its
// own node and in the nodes above, never to those below.
TEST_F(CollisionTreeTest, LightsAreOfferedToTheModelsOfNeighbours)
{
    Light light(Light::kPoint);
    light.SetColour(Vector4(1, 1, 1, 100));
    light.SetRange(50.0f);
    light.SetPosition(Vector3(400, 400, 400));

    TestEntity* carrier =
        Filed(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_ENEMY_SHOT, 0.5f, Vector3(400, 400, 400));
    carrier->GiveLight(&light);
    std::vector<std::unique_ptr<TestVisibleEntity>> visible;
    auto add = [&](int kind, int type, float radius, const Vector3& at) {
        visible.push_back(std::make_unique<TestVisibleEntity>(nullptr, kind, type, radius, at));
        tree.Add(visible.back().get());
        return visible.back().get();
    };
    TestVisibleEntity* sameNode = add(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(401, 400, 400));
    // About 684 units from a light with a range of 50, yet it is still expected to hold it: the
    // tree offers lights by node and does not measure the distance.
    TestVisibleEntity* upper = add(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 30.0f, Vector3(5, 5, 5));
    TestVisibleEntity* otherShot =
        add(ENTITY_KIND_PROJECTILE, COLLISION_TYPE_PLAYER_SHOT, 0.5f, Vector3(402, 400, 400));
    TestVisibleEntity* elsewhere =
        add(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(-400, 400, 400));
    TestEntity* spot = Filed(ENTITY_KIND_TRIGGER_SPOT, COLLISION_TYPE_TRIGGER, 5.0f, Vector3(400, 401, 400));
    ASSERT_EQ(upper->GetTreeNode(), tree.GetRoot());
    ASSERT_EQ(sameNode->GetTreeNode(), carrier->GetTreeNode());
    ASSERT_EQ(otherShot->GetTreeNode(), carrier->GetTreeNode());
    ASSERT_EQ(spot->GetTreeNode(), carrier->GetTreeNode());

    tree.Collide();
    auto holds = [&](TestVisibleEntity* e) {
        for (const PointLightSlot& slot : e->GetModelInstance()->pointLights)
            if (slot.light == &light) return true;
        return false;
    };
    EXPECT_TRUE(holds(sameNode));
    EXPECT_TRUE(holds(upper)) << "an ancestor's entity is a neighbour of the lower entity";
    EXPECT_FALSE(holds(otherShot)) << "projectiles are not lit by the tree";
    EXPECT_FALSE(holds(elsewhere));

    // The other way round: an upper entity's light does not reach down.
    Light upperLight(Light::kPoint);
    upperLight.SetColour(Vector4(1, 1, 1, 100));
    // The range covers the 684 units or so down to sameNode, so distance can't be the reason the
    // light stays away.
    upperLight.SetRange(1000.0f);
    upper->GiveLight(&upperLight);
    // Clears what the first Collide handed out. The carrier's light comes back in the next one, so
    // the check below looks for upperLight alone and not for empty slots.
    sameNode->GetModelInstance()->ClearPointLights();
    tree.Collide();
    for (const PointLightSlot& slot : sameNode->GetModelInstance()->pointLights)
        EXPECT_NE(slot.light, &upperLight);
}

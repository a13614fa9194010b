// The loose octree over a level's world cube that pairs entities for their collision tests.
// Every active entity is filed in the deepest node whose cube holds its sphere without
// reaching across a split plane; each frame the moved entities are filed again, the player
// is kept inside the world, and every entity is tested against the entities of its own node
// and of each ancestor, and against the player's piercing shots, which are kept apart. On the
// way, each entity's point light is offered to the models of its neighbours. The tree also
// keeps the level's view frustum, which the level rebuilds every frame.
#pragma once

#include "objects/CollisionTreeNode.h"
#include "render/Frustum.h"
#include "shell/GrowingArray.h"
#include "shell/Message.h"

class Entity;

class CollisionTree {
public:
    static constexpr int kLevels = 5;

    CollisionTree();
    // Frees the nodes. The entities belong to the level and are not touched: they may
    // already be gone when the level's tree goes.
    ~CollisionTree();
    CollisionTree(const CollisionTree&) = delete;
    CollisionTree& operator=(const CollisionTree&) = delete;

    // Builds the five levels of nodes over a cube of edge worldSize centred on the origin and
    // gives the frustum its near and far distances. Again on a built tree: the old nodes go,
    // and the entities they held are out of the tree.
    bool Init(float worldSize, float nearDistance, float farDistance);

    // Files an entity that became active; a player's piercing shot goes to the shot list.
    // Nothing before Init, and nothing for an entity already in the tree.
    void Add(Entity* entity);
    // Takes an entity out of its node or the shot list; nothing when it is in neither.
    void Remove(Entity* entity);
    // Keeps the player inside the world (MSG_OUT_OF_BOUNDS when it had to) and files again
    // the entities whose centres left their nodes, and every entity held by the root.
    void Update();
    // The pair tests of the frame: see the file comment.
    void Collide();

    // Told of every pair whose collision operation is about to run, in the order they run,
    // the entity whose operation runs first; none by default. Lets a recording follow a fight.
    using PairObserver = void (*)(Entity* receiver, Entity* partner, void* context);
    void SetPairObserver(PairObserver observer, void* context)
    {
        pairObserver = observer;
        pairContext = context;
    }

    CollisionTreeNode* GetRoot() const { return root; }
    const GrowingArray<Entity*>& GetEntities() const { return entities; }
    const GrowingArray<Entity*>& GetPiercingShots() const { return piercingShots; }
    Frustum& GetFrustum() { return frustum; }
    float GetLooseness() const { return looseness; }
    const Message& GetOutOfBoundsMessage() const { return outOfBoundsMessage; }

private:
    CollisionTreeNode* BuildNode(float halfSize, const Vector3& centre, int levels);
    static void FreeNode(CollisionTreeNode* node);
    // Files the entity in the node or the deepest descendant that holds its sphere.
    void InsertFrom(CollisionTreeNode* node, Entity* entity);
    // Climbs from the node to the first one whose cube holds the entity's centre (or the
    // root), then files the entity from there.
    void Reinsert(CollisionTreeNode* node, Entity* entity);
    void ClampToWorld(Entity* entity);
    void TestNode(CollisionTreeNode* node, Entity* entity);

    CollisionTreeNode* root = nullptr;
    float looseness = 1.0f;
    GrowingArray<Entity*> entities;
    GrowingArray<Entity*> piercingShots;
    Frustum frustum;
    float halfExtents[3] = {0.0f, 0.0f, 0.0f};
    Message outOfBoundsMessage;
    PairObserver pairObserver = nullptr;
    void* pairContext = nullptr;
};

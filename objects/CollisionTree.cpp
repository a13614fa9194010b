// The collision tree: building the nodes, filing and re-filing entities, the world clamp
// and the pair tests.
#include "objects/CollisionTree.h"

#include <algorithm>
#include <cmath>

#include "objects/Entity.h"
#include "render/ModelInstance.h"
#include "shell/Subscriber.h"

namespace {

// Files entities in nested cubes so that each is tested only against its own node and the nodes
// above it. Init builds the nodes before anything can be added; Update then files moved entities
// again, and Collide walks the nodes as Update left them. A filed entity is listed once in
// entities and once in the node its tree pointer names, and the two must change together. Piercing
// shots stand in their own list and have no node.
Vector3 CentreOf(const Entity* entity)
{
    const Vector4 p = entity->GetPosition();
    return Vector3(p.x, p.y, p.z);
}

}  // namespace

CollisionTree::CollisionTree()
{
    entities.Init(64);
    piercingShots.Init(4);
}

CollisionTree::~CollisionTree()
{
    FreeNode(root);
}

bool CollisionTree::Init(float worldSize, float nearDistance, float farDistance)
{
    if (root) {
        // Without this the entities would keep pointers to freed nodes, and Add would refuse them
        // as already filed.
        for (Entity* entity : entities) entity->SetTreeNode(nullptr);
        entities.count = 0;
        piercingShots.count = 0;
        FreeNode(root);
        root = nullptr;
    }
    for (float& half : halfExtents) half = worldSize * 0.5f;
    // Set before the build, since BuildNode copies it into each node.
    looseness = 1.0f;
    // Half sizes halve at each level: a world of 1600 gives 800, 400, 200, 100 and 50.
    root = BuildNode(worldSize * 0.5f, Vector3(0.0f, 0.0f, 0.0f), kLevels);

    frustum = Frustum();
    frustum.nearPlane = nearDistance;
    frustum.farPlane = farDistance;
    frustum.BuildCorners();
    frustum.BuildPlanes();

    outOfBoundsMessage = Message::WithFloat(MSG_OUT_OF_BOUNDS, 0, 4.0f);
    return true;
}

// Builds a node and, below it, the remaining levels. A child's half size equals its offset from
// the centre, so eight children fill the parent exactly: half size 800 at 0 gives children of 400
// at -400 and 400 on each axis.
CollisionTreeNode* CollisionTree::BuildNode(float halfSize, const Vector3& centre, int levels)
{
    CollisionTreeNode* node = new CollisionTreeNode();
    node->looseness = looseness;
    node->centre = centre;
    node->halfSize = halfSize;
    if (levels <= 1) return node;
    const float offset = halfSize * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on each axis. InsertFrom computes its index by the same
        // rule, so the two have to change together.
        const Vector3 childCentre(centre.x + ((i & 1) ? offset : -offset),
                                  centre.y + ((i & 2) ? offset : -offset),
                                  centre.z + ((i & 4) ? offset : -offset));
        CollisionTreeNode* child = BuildNode(offset, childCentre, levels - 1);
        child->parent = node;
        node->children[i] = child;
    }
    return node;
}

// Frees the children before their parent, as the pointers to them live in it. A null node ends the
// recursion at the deepest level and makes a tree without nodes harmless to free.
void CollisionTree::FreeNode(CollisionTreeNode* node)
{
    if (!node) return;
    for (CollisionTreeNode* child : node->children) FreeNode(child);
    delete node;
}

void CollisionTree::Add(Entity* entity)
{
    if (!root || !entity) return;
    if (entity->GetCollisionObject()->GetType() == COLLISION_TYPE_PLAYER_SHOT && entity->IsPiercingShot()) {
        if (piercingShots.Find(entity) < 0) piercingShots.Add(entity);
        return;
    }
    // Filing an entity twice would leave it in two nodes, one of them forgotten.
    if (entity->GetTreeNode()) return;
    InsertFrom(root, entity);
    entities.Add(entity);
}

void CollisionTree::Remove(Entity* entity)
{
    if (!root || !entity) return;
    // Looked up whatever the shot's type is now: a recycled shot may already have been
    // retyped, and a forgotten entry would point at it for ever.
    if (piercingShots.Find(entity) >= 0) {
        piercingShots.RemoveCyclic(entity);
        return;
    }
    CollisionTreeNode* node = entity->GetTreeNode();
    if (!node) return;
    node->entities.RemoveCyclic(entity);
    entity->SetTreeNode(nullptr);
    entities.RemoveCyclic(entity);
}

// Goes down from the given node while the sphere stays clear of all three split planes. It sets
// the node's list and the entity's pointer but not the tree's own entities list, so callers that
// file again must leave that list alone.
void CollisionTree::InsertFrom(CollisionTreeNode* node, Entity* entity)
{
    if (!node || !entity) return;
    const float radius = entity->GetCollisionObject()->GetRadius();
    const Vector3 centre = CentreOf(entity);
    const float at[3] = {centre.x, centre.y, centre.z};
    for (;;) {
        const float k = node->looseness;
        const float h = node->halfSize;
        const float split[3] = {node->centre.x, node->centre.y, node->centre.z};
        int index = 0;
        bool straddles = false;
        for (int axis = 0; axis < 3; ++axis) {
            const float d = at[axis] - split[axis];
            // With looseness 1 the first term is 0 and the radius is compared with the distance to
            // the plane: 30 away with radius 30 stays in this node, radius 29 goes on down.
            if (radius >= (k - 1.0f) * h + std::fabs(d)) {
                straddles = true;
                break;
            }
            if (d > 0.0f) index |= 1 << axis;
        }
        if (straddles || !node->children[index]) break;
        node = node->children[index];
    }
    node->entities.Add(entity);
    entity->SetTreeNode(node);
}

// An entity outside the world climbs as far as the root and is then sorted by its side of each
// split plane, so it still ends in some node. Expects an entity already taken out of its old node.
void CollisionTree::Reinsert(CollisionTreeNode* node, Entity* entity)
{
    if (!node) return;
    const Vector3 centre = CentreOf(entity);
    while (!node->Contains(centre) && node->parent) node = node->parent;
    InsertFrom(node, entity);
}

// Moves the entity to the nearest point of the world cube and reports it. A centre exactly on a
// face counts as inside, so the moved entity does not trigger the message again until it leaves
// once more.
void CollisionTree::ClampToWorld(Entity* entity)
{
    const Vector3 centre = CentreOf(entity);
    float at[3] = {centre.x, centre.y, centre.z};
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(at[axis]) > halfExtents[axis]) outside = true;
    if (!outside) return;
    for (int axis = 0; axis < 3; ++axis)
        at[axis] = std::clamp(at[axis], -halfExtents[axis], halfExtents[axis]);
    entity->SetPosition(Vector4(at[0], at[1], at[2], 1.0f));
    Subscriber::Send(outOfBoundsMessage);
}

void CollisionTree::Update()
{
    // Counts are read again at every step: a position setter may reach code that adds or
    // removes entities.
    for (int i = 0; i < entities.count; ++i) {
        Entity* entity = entities.items[i];
        // Clamped before the node is looked at, so the filing below uses the corrected position.
        if (entity->GetSpawnRecord().kind == ENTITY_KIND_PLAYER) ClampToWorld(entity);
        CollisionTreeNode* node = entity->GetTreeNode();
        if (!node) continue;
        if (node == root) {
            // Entities at the root sink as soon as they fit into a child.
            root->entities.RemoveCyclic(entity);
            InsertFrom(root, entity);
        } else if (!node->Contains(CentreOf(entity))) {
            node->entities.RemoveCyclic(entity);
            entity->SetTreeNode(nullptr);
            // The parent exists here, because the root was handled in the branch above.
            Reinsert(node->parent, entity);
        }
    }
}

// Tests one entity against those filed in the node, and the node's occupant receives the Collide
// call. Two entities in the same node meet twice, once from each side; two in different nodes meet
// once, from the deeper one's walk upwards.
void CollisionTree::TestNode(CollisionTreeNode* node, Entity* entity)
{
    Light* light = entity->GetLight();
    for (int i = 0; i < node->entities.count; ++i) {
        Entity* other = node->entities.items[i];
        if (other == entity) continue;
        // Shots are lit by nothing but their own light.
        if (light && other->IsVisible() && other->GetSpawnRecord().kind != ENTITY_KIND_PROJECTILE) {
            if (ModelInstance* instance = other->GetModelInstance()) instance->AddPointLight(light);
        }
        if (other->GetCollisionObject()->CollidesWith(*entity->GetCollisionObject())) {
            if (pairObserver) pairObserver(other, entity, pairContext);
            other->Collide(entity);
        }
    }
}

void CollisionTree::Collide()
{
    for (int i = 0; i < entities.count; ++i) {
        Entity* entity = entities.items[i];
        // Entities that straddle a split plane stay higher up and may touch ones below, so the
        // walk goes on to the root.
        for (CollisionTreeNode* node = entity->GetTreeNode(); node; node = node->parent)
            TestNode(node, entity);
        CollisionObject* object = entity->GetCollisionObject();
        for (int j = 0; j < piercingShots.count; ++j) {
            Entity* shot = piercingShots.items[j];
            // The shot's present type is read here, so one retyped to idle while still listed is
            // accepted by nothing. The swept test is called directly, as the list holds only
            // shots.
            if (object->Accepts(shot->GetCollisionObject()->GetType()) &&
                SweptSphereTest(*object, *shot->GetCollisionObject())) {
                if (pairObserver) pairObserver(entity, shot, pairContext);
                entity->Collide(shot);
            }
        }
    }
}

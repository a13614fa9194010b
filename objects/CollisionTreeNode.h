// One cube of the collision tree: its place, its parent, its eight children (none at the
// deepest level) and the entities filed in it. The tree builds and frees the nodes.
#pragma once

#include "shell/GrowingArray.h"
#include "shell/Vector3.h"

class Entity;

class CollisionTreeNode {
public:
    CollisionTreeNode() { entities.Init(4); }
    CollisionTreeNode(const CollisionTreeNode&) = delete;
    CollisionTreeNode& operator=(const CollisionTreeNode&) = delete;

    // Whether the point lies in the node's (loose) cube; points on the faces are inside.
    bool Contains(const Vector3& point) const;

    float looseness = 1.0f;
    Vector3 centre;
    float halfSize = 0.0f;
    CollisionTreeNode* parent = nullptr;
    // Child i lies on the positive side of the centre along x when bit 0 of i is set, along
    // y for bit 1 and along z for bit 2.
    CollisionTreeNode* children[8] = {};
    GrowingArray<Entity*> entities;
};

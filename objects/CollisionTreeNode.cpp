// The containment test of a collision-tree node.
#include "objects/CollisionTreeNode.h"

// Tests each axis against looseness times half size, so half size 50 with looseness 1 still holds
// a point exactly 50 from the centre.
bool CollisionTreeNode::Contains(const Vector3& point) const
{
    const float reach = looseness * halfSize;
    return !(point.x > centre.x + reach || point.x < centre.x - reach || point.y > centre.y + reach ||
             point.y < centre.y - reach || point.z > centre.z + reach || point.z < centre.z - reach);
}

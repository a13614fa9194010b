// The view volume the collision tree keeps: a square pyramid with a 90-degree opening
// between near and far along the forward axis, whatever the camera's own field of view.
// Its planes are built around the origin in the orientation's frame; the position is
// kept beside them and not folded in.
#pragma once

#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

struct FrustumPlane {
    Vector3 point;   // the centroid of the three corners the plane was built from
    Vector3 normal;  // unit length, out of the volume
};

class Frustum {
public:
    Frustum();

    // Appends the eight corners for nearPlane and farPlane: near ones 0 to 3, far ones 4 to
    // 7, each face counter-clockwise from (-x, -y) seen from behind. Called once, after near
    // and far are set.
    void BuildCorners();
    // Rebuilds the six planes (near, far, bottom, top, right, left) from the corners and
    // the rotation rows of orientation.
    void BuildPlanes();

    Vector3 position;
    Matrix44 orientation;
    GrowingArray<FrustumPlane> planes;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    GrowingArray<Vector3> corners;
};

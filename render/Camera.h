// The view the renderer draws through: a world transform (rows right, up, forward,
// position) and a left-handed projection with depth 0 at near and 1 at far. The game
// camera and the shadow stage's light camera are both one of these.
#pragma once

#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class Camera {
public:
    Camera();

    // fov is the horizontal field of view in radians; width and height the client size in
    // pixels. A size with a zero or negative side (a minimised window) has no aspect ratio
    // and leaves the projection as it was.
    void SetPerspective(float fov, int width, int height);
    // Depth 0 at nearDistance and 1 at farDistance. A box with no width, height or depth
    // leaves the projection as it was. The camera's own near and far are not changed.
    void SetOrthographic(float width, float height, float nearDistance, float farDistance);

    // The rigid inverse of world; its inverse is world itself.
    Matrix44 GetView() const { return ViewFromWorld(world); }
    static Matrix44 ViewFromWorld(const Matrix44& world);

    Matrix44 world;
    Vector3 position;  // a copy of world's position row, written by whoever moves the camera
    Matrix44 projection;
    Matrix44 previousWorld;  // world as it stood when the last frame was finished
    float nearPlane = 2.0f;
    float farPlane = 20000.0f;
};

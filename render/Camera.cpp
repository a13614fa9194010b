// Camera projections and the view matrix.
#include "render/Camera.h"

#include <cmath>

Camera::Camera() = default;

void Camera::SetPerspective(float fov, int width, int height)
{
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The vertical half-angle is taken linearly from the horizontal angle, not through the
    // tangent: the game's look depends on exactly this.
    const float a = (h / w) * fov * 0.5f;
    const float yScale = std::cos(a) / std::sin(a);
    if (!std::isfinite(yScale)) return;
    const float xScale = yScale / (w / h);
    const float q = farPlane / (farPlane - nearPlane);
    Matrix44 p;
    for (float& v : p.m) v = 0.0f;
    p(0, 0) = xScale;
    p(1, 1) = yScale;
    p(2, 2) = q;
    p(2, 3) = 1.0f;
    p(3, 2) = -q * nearPlane;
    projection = p;
}

void Camera::SetOrthographic(float width, float height, float nearDistance, float farDistance)
{
    if (width == 0.0f || height == 0.0f || farDistance == nearDistance) return;
    const float q = 1.0f / (farDistance - nearDistance);
    Matrix44 p;
    p(0, 0) = 2.0f / width;
    p(1, 1) = 2.0f / height;
    p(2, 2) = q;
    p(3, 2) = -q * nearDistance;
    projection = p;
}

Matrix44 Camera::ViewFromWorld(const Matrix44& world)
{
    Matrix44 view = world;
    view(3, 0) = 0.0f;
    view(3, 1) = 0.0f;
    view(3, 2) = 0.0f;
    view(3, 3) = 1.0f;
    view.Transpose();
    // Four-component dot products of the position (w taken as 1) with the axis rows.
    const float p[4] = {world(3, 0), world(3, 1), world(3, 2), 1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        float dot = 0.0f;
        for (int k = 0; k < 4; ++k) dot += p[k] * world(axis, k);
        view(3, axis) = -dot;
    }
    view(3, 3) = 1.0f;
    return view;
}

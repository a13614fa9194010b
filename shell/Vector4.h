// Four floats: points and directions with a w, and colours (red, green, blue, alpha).
#pragma once

#include "shell/Vector3.h"

class Matrix44;

class Vector4 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Vector4() = default;
    Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Both give a point: w becomes 1 rather than being added or subtracted.
    Vector4 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z, 1.0f}; }
    Vector4 operator-(const Vector4& v) const { return {x - v.x, y - v.y, z - v.z, 1.0f}; }

    // The row vector times m: x row0 + y row1 + z row2 + w row3 (the world-transform rule).
    Vector4 TransformByMatrix(const Matrix44& m) const;
};

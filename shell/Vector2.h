// Two floats: screen coordinates, sizes and texture coordinates.
#pragma once

// Each operation returns a new pair and leaves its operands unchanged, so calls can be chained.
class Vector2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2 MultiplyComponents(const Vector2& v) const { return {x * v.x, y * v.y}; }
    // (6, 8) by (2, 4) gives (3, 2); both components of v must be non-zero for a finite result.
    Vector2 DivideComponents(const Vector2& v) const { return {x / v.x, y / v.y}; }
};

// Three floats: positions, directions and velocities.
#pragma once

#include <cmath>

class Matrix33;

class Vector3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }

    // M × v with v as a column: the matrix rows dotted with this vector. For a rotation
    // this is the inverse of the row-vector rule that world transforms use.
    Vector3 operator*(const Matrix33& m) const;

    // this × b
    Vector3 Cross(const Vector3& b) const
    {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    float Dot(const Vector3& b) const { return x * b.x + y * b.y + z * b.z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    // A zero vector has no direction and is left as it is rather than turned into NaNs.
    void Normalize()
    {
        const float length = Length();
        if (length == 0.0f) return;
        const float inverse = 1.0f / length;
        x *= inverse;
        y *= inverse;
        z *= inverse;
    }
    Vector3 GetNormalized() const
    {
        Vector3 v = *this;
        v.Normalize();
        return v;
    }
};

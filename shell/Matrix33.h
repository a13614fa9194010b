// A 3×3 float matrix, row-major (element (r, c) at index 3r + c): orientations and the
// left-handed rotations of the row-vector convention.
#pragma once

#include <cmath>

#include "shell/Vector3.h"

class Matrix44;

class Matrix33 {
public:
    // Identity by default.
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    float& operator()(int r, int c) { return m[3 * r + c]; }
    float operator()(int r, int c) const { return m[3 * r + c]; }

    // this × b: this applies first.
    Matrix33 operator*(const Matrix33& b) const
    {
        Matrix33 out;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.m[3 * r + c] = m[3 * r] * b.m[c] + m[3 * r + 1] * b.m[3 + c] + m[3 * r + 2] * b.m[6 + c];
        return out;
    }
    // this × the upper-left 3×3 of b.
    Matrix33 operator*(const Matrix44& b) const;

    // The rows dotted with (x, y, z): M × v, as Vector3::operator*(const Matrix33&).
    Vector3 Transform(float x, float y, float z) const
    {
        return {m[0] * x + m[1] * y + m[2] * z, m[3] * x + m[4] * y + m[5] * z,
                m[6] * x + m[7] * y + m[8] * z};
    }

    static Matrix33 CreateRotateAroundX(float angle)
    {
        const float s = std::sin(angle), c = std::cos(angle);
        return Rows(1, 0, 0, 0, c, s, 0, -s, c);
    }
    static Matrix33 CreateRotateAroundY(float angle)
    {
        const float s = std::sin(angle), c = std::cos(angle);
        return Rows(c, 0, -s, 0, 1, 0, s, 0, c);
    }
    static Matrix33 CreateRotateAroundZ(float angle)
    {
        const float s = std::sin(angle), c = std::cos(angle);
        return Rows(c, s, 0, -s, c, 0, 0, 0, 1);
    }

private:
    static Matrix33 Rows(float a, float b, float c, float d, float e, float f, float g, float h, float i)
    {
        Matrix33 out;
        const float v[9] = {a, b, c, d, e, f, g, h, i};
        for (int k = 0; k < 9; ++k) out.m[k] = v[k];
        return out;
    }
};

// A 4×4 float matrix, row-major (element (r, c) at index 4r + c). As a world matrix, points
// are row vectors multiplied on the left (p × M), row 3 is the position, row 2 the forward
// axis, and A × B applies A first.
#pragma once

#include "shell/Matrix33.h"
#include "shell/Vector3.h"
#include "shell/Vector4.h"

class Matrix44 {
public:
    // Identity by default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int r, int c) { return m[4 * r + c]; }
    float operator()(int r, int c) const { return m[4 * r + c]; }

    void Identity();
    // From any row-major sixteen floats.
    void Copy(const float source[16]);

    // this × b: this applies first.
    Matrix44 operator*(const Matrix44& b) const;
    Matrix44& operator*=(const Matrix44& b);

    void Transpose();
    // general: the full inverse through the adjugate. Otherwise the fast path for a rigid
    // transform (orthonormal rotation and a position, last column 0 0 0 1). A singular
    // matrix has no inverse: it is left unchanged and the result is false.
    bool Inverse(bool general);

    Vector4 GetPosition() const { return {m[12], m[13], m[14], m[15]}; }
    Vector3 GetForward() const { return {m[8], m[9], m[10]}; }
    Matrix33 ToMatrix33() const;

    // The left-handed view matrix from eye towards target.
    void LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
};

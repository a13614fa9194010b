// 4×4 matrix products, inverses and the view matrix.
#include "shell/Matrix44.h"

#include <cmath>
#include <utility>

// Implements the matrix operations on the flat array of sixteen floats. Products and the general
// inverse are built in separate storage before the matrix is overwritten, because their inputs are
// still being read. The rigid inverse instead works in place on top of Transpose, and LookAt
// builds its rows from vector products and stores them through Copy.
void Matrix44::Identity()
{
    *this = Matrix44();
}

void Matrix44::Copy(const float source[16])
{
    for (int i = 0; i < 16; ++i) m[i] = source[i];
}

Matrix44 Matrix44::operator*(const Matrix44& b) const
{
    Matrix44 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[4 * r + c] = m[4 * r] * b.m[c] + m[4 * r + 1] * b.m[4 + c] + m[4 * r + 2] * b.m[8 + c] +
                               m[4 * r + 3] * b.m[12 + c];
    return out;
}

// The product is complete before the assignment, so multiplying a matrix by itself works.
Matrix44& Matrix44::operator*=(const Matrix44& b)
{
    *this = *this * b;
    return *this;
}

void Matrix44::Transpose()
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) std::swap(m[4 * r + c], m[4 * c + r]);
}

bool Matrix44::Inverse(bool general)
{
    if (!general) {
        // The position is saved and cleared before transposing, otherwise it would end up in the
        // last column.
        const float p[4] = {m[12], m[13], m[14], m[15]};
        m[12] = m[13] = m[14] = 0.0f;
        m[15] = 1.0f;
        Transpose();
        float row[3];
        for (int c = 0; c < 3; ++c)
            row[c] = -(p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + p[3] * m[12 + c]);
        m[12] = row[0];
        m[13] = row[1];
        m[14] = row[2];
        m[15] = 1.0f;
        return true;
    }

    // Cofactors laid out as the adjugate (the transposed cofactor matrix), from the 2×2
    // minors of the lower and upper row pairs.
    const float* a = m;
    const float s0 = a[0] * a[5] - a[4] * a[1];
    const float s1 = a[0] * a[6] - a[4] * a[2];
    const float s2 = a[0] * a[7] - a[4] * a[3];
    const float s3 = a[1] * a[6] - a[5] * a[2];
    const float s4 = a[1] * a[7] - a[5] * a[3];
    const float s5 = a[2] * a[7] - a[6] * a[3];
    const float c5 = a[10] * a[15] - a[14] * a[11];
    const float c4 = a[9] * a[15] - a[13] * a[11];
    const float c3 = a[9] * a[14] - a[13] * a[10];
    const float c2 = a[8] * a[15] - a[12] * a[11];
    const float c1 = a[8] * a[14] - a[12] * a[10];
    const float c0 = a[8] * a[13] - a[12] * a[9];

    // The array a points at m itself, so the results wait here until every element has been read.
    float adj[16];
    adj[0] = a[5] * c5 - a[6] * c4 + a[7] * c3;
    adj[1] = -a[1] * c5 + a[2] * c4 - a[3] * c3;
    adj[2] = a[13] * s5 - a[14] * s4 + a[15] * s3;
    adj[3] = -a[9] * s5 + a[10] * s4 - a[11] * s3;
    adj[4] = -a[4] * c5 + a[6] * c2 - a[7] * c1;
    adj[5] = a[0] * c5 - a[2] * c2 + a[3] * c1;
    adj[6] = -a[12] * s5 + a[14] * s2 - a[15] * s1;
    adj[7] = a[8] * s5 - a[10] * s2 + a[11] * s1;
    adj[8] = a[4] * c4 - a[5] * c2 + a[7] * c0;
    adj[9] = -a[0] * c4 + a[1] * c2 - a[3] * c0;
    adj[10] = a[12] * s4 - a[13] * s2 + a[15] * s0;
    adj[11] = -a[8] * s4 + a[9] * s2 - a[11] * s0;
    adj[12] = -a[4] * c3 + a[5] * c1 - a[6] * c0;
    adj[13] = a[0] * c3 - a[1] * c1 + a[2] * c0;
    adj[14] = -a[12] * s3 + a[13] * s1 - a[14] * s0;
    adj[15] = a[8] * s3 - a[9] * s1 + a[10] * s0;

    // The first row times the first adjugate column gives the determinant. For a diagonal of 2, 2,
    // 2, 1, adj[0] is 4 and the determinant 8, so the first element of the inverse is 4 / 8 = 0.5.
    const float determinant = a[0] * adj[0] + a[1] * adj[4] + a[2] * adj[8] + a[3] * adj[12];
    // Only an exact zero or a non-finite value is refused; a nearly singular matrix is still
    // inverted.
    if (determinant == 0.0f || !std::isfinite(determinant)) return false;
    const float inverse = static_cast<float>(1.0 / static_cast<double>(determinant));
    for (int i = 0; i < 16; ++i) m[i] = adj[i] * inverse;
    return true;
}

Matrix33 Matrix44::ToMatrix33() const
{
    Matrix33 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[3 * r + c] = m[4 * r + c];
    return out;
}

void Matrix44::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 f = (target - eye).GetNormalized();
    const Vector3 r = up.Cross(f).GetNormalized();
    // No normalising is needed, since f and r are already perpendicular unit vectors. That
    // requires eye and target to differ and up not to be parallel to the view direction.
    const Vector3 u = f.Cross(r);
    // The axes form the columns, so a row-vector point is dotted with each, and the last row moves
    // the eye to the origin. From eye (0, 0, -5) towards the origin, -f.Dot(eye) is 5, which
    // places the target at depth 5.
    const float rows[16] = {r.x, u.x, f.x, 0.0f, r.y,         u.y,         f.y,         0.0f,
                            r.z, u.z, f.z, 0.0f, -r.Dot(eye), -u.Dot(eye), -f.Dot(eye), 1.0f};
    Copy(rows);
}

// Vector and matrix conventions: w handling, the two ways of applying a matrix, products,
// inverses and the view matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shell/Matrix33.h"
#include "shell/Matrix44.h"
#include "shell/Vector2.h"
#include "shell/Vector3.h"
#include "shell/Vector4.h"

namespace {

// Small cases worked out by hand pin down the matrix conventions: points are row vectors, a
// translation sits in the fourth row, and in a product the left operand acts first. World joins a
// rotation and a position into a 4x4 matrix, TransformByMatrix sends points through it, and
// ExpectVector and ExpectMatrix compare results within a tolerance. Where a check passes a
// tolerance of 0, the values must match exactly.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEps = 1e-5f;

void ExpectVector(const Vector3& v, float x, float y, float z, float eps = kEps)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

void ExpectMatrix(const Matrix44& a, const Matrix44& b, float eps = kEps)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
}

Matrix44 World(const Matrix33& rotation, const Vector3& position)
{
    // Relies on the default matrix being the identity: only the upper 3x3 and the position are
    // overwritten, so the last column stays 0, 0, 0, 1.
    Matrix44 w;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) w(r, c) = rotation(r, c);
    w(3, 0) = position.x;
    w(3, 1) = position.y;
    w(3, 2) = position.z;
    return w;
}

}  // namespace

TEST(Vector, ComponentOperations)
{
    const Vector2 a(6, 8), b(2, 4);
    const Vector2 results[] = {
        a + b, a - b, a * 0.5f, a / 2.0f, a.MultiplyComponents(b), a.DivideComponents(b)};
    const float expected[][2] = {{8, 12}, {4, 4}, {3, 4}, {3, 4}, {12, 32}, {3, 2}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(results[i].x, expected[i][0]) << i;
        EXPECT_EQ(results[i].y, expected[i][1]) << i;
    }

    EXPECT_EQ(Vector2().x, 0.0f);
    const Vector4 zero;
    EXPECT_EQ(zero.x + zero.y + zero.z + zero.w, 0.0f);

    ExpectVector(Vector3(1, 2, 3) + Vector3(1, 1, 1), 2, 3, 4);
    ExpectVector(Vector3(1, 2, 3) - Vector3(1, 1, 1), 0, 1, 2);
    ExpectVector(Vector3(1, 2, 3) * 2.0f, 2, 4, 6);
    ExpectVector(Vector3(2, 4, 6) / 2.0f, 1, 2, 3);
    ExpectVector(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), 0, 0, 1);
    ExpectVector(Vector3(0, 1, 0).Cross(Vector3(1, 0, 0)), 0, 0, -1);
    ExpectVector(Vector3(2, 3, 4).Cross(Vector3(5, 6, 7)), -3, 6, -3);
}

TEST(Vector, FourthComponentIsSetToOne)
{
    const Vector4 sum = Vector4(1, 2, 3, 7) + Vector3(1, 1, 1);
    EXPECT_EQ(sum.x, 2);
    EXPECT_EQ(sum.y, 3);
    EXPECT_EQ(sum.z, 4);
    EXPECT_EQ(sum.w, 1);
    // Plain subtraction would make w 0 - 9 = -9; the operator sets 1 whatever the operands hold.
    const Vector4 difference = Vector4(5, 5, 5, 0) - Vector4(1, 2, 3, 9);
    EXPECT_EQ(difference.x, 4);
    EXPECT_EQ(difference.y, 3);
    EXPECT_EQ(difference.z, 2);
    EXPECT_EQ(difference.w, 1);
}

TEST(Vector, Normalize)
{
    Vector3 v(3, 0, 4);
    const Vector3 copy = v.GetNormalized();
    ExpectVector(v, 3, 0, 4);
    ExpectVector(copy, 0.6f, 0, 0.8f);
    v.Normalize();
    ExpectVector(v, 0.6f, 0, 0.8f);
    // The square of 1e-20 is 1e-40, below float's normal range, yet such a tiny vector must still
    // come out with length 1 and not be taken for zero.
    EXPECT_NEAR(Vector3(1e-20f, 0, 0).GetNormalized().x, 1.0f, kEps);

    // A zero vector stays zero instead of becoming NaN.
    Vector3 zero;
    zero.Normalize();
    ExpectVector(zero, 0, 0, 0, 0);
}

TEST(Matrix33, ColumnAndRowProductsDiffer)
{
    const Matrix33 r = Matrix33::CreateRotateAroundZ(kPi / 2);
    // The rows of r are (0, 1, 0), (-1, 0, 0) and (0, 0, 1). Although the vector is written on the
    // left, this operator treats it as a column and yields r's first column, (0, -1, 0).
    // TransformByMatrix treats it as a row and yields the first row, (0, 1, 0), so swapping the
    // two reverses the turn.
    ExpectVector(Vector3(1, 0, 0) * r, 0, -1, 0);
    ExpectVector(r.Transform(1, 0, 0), 0, -1, 0);

    Matrix44 world = World(r, Vector3());
    const Vector4 row = Vector4(1, 0, 0, 0).TransformByMatrix(world);
    ExpectVector(Vector3(row.x, row.y, row.z), 0, 1, 0);
}

TEST(Matrix33, RotationsAreLeftHanded)
{
    struct Case {
        Matrix33 rotation;
        Vector3 in;
        Vector3 out;  // in × R (row vector), a quarter turn
    } cases[] = {
        {Matrix33::CreateRotateAroundX(kPi / 2), {0, 1, 0}, {0, 0, 1}},
        {Matrix33::CreateRotateAroundY(kPi / 2), {0, 0, 1}, {1, 0, 0}},
        {Matrix33::CreateRotateAroundZ(kPi / 2), {1, 0, 0}, {0, 1, 0}},
        {Matrix33::CreateRotateAroundY(0.0f), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Goes through the 4x4 form because the Matrix33 operator would turn the other way.
        Matrix44 w = World(c.rotation, Vector3());
        const Vector4 p = Vector4(c.in.x, c.in.y, c.in.z, 1).TransformByMatrix(w);
        ExpectVector(Vector3(p.x, p.y, p.z), c.out.x, c.out.y, c.out.z);
        EXPECT_NEAR(p.w, 1.0f, kEps);
    }
}

TEST(Matrix33, ProductsApplyTheLeftOperandFirst)
{
    const Matrix33 x = Matrix33::CreateRotateAroundX(kPi / 2);
    const Matrix33 z = Matrix33::CreateRotateAroundZ(kPi / 2);
    // (1,0,0) × Z = (0,1,0), then × X = (0,0,1).
    const Matrix33 both = z * x;
    Matrix44 w = World(both, Vector3());
    const Vector4 p = Vector4(1, 0, 0, 0).TransformByMatrix(w);
    ExpectVector(Vector3(p.x, p.y, p.z), 0, 0, 1);

    Matrix44 withPosition = World(x, Vector3(7, 8, 9));
    // The product with a Matrix44 takes only its upper 3x3, so the position (7, 8, 9) leaves no
    // trace in the result.
    const Matrix33 viaFour = z * withPosition;
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(viaFour.m[i], both.m[i], kEps);

    Matrix33 copy;
    copy = both;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(copy.m[i], both.m[i]);
}

TEST(Matrix44, RowsAndTransforms)
{
    Matrix44 identity;
    ExpectVector(identity.GetForward(), 0, 0, 1, 0);

    Matrix44 world = World(Matrix33::CreateRotateAroundY(0.3f), Vector3(4, 5, 6));
    // A point at the origin with w = 1 picks up just the fourth row, so it lands on the position
    // exactly.
    const Vector4 origin = Vector4(0, 0, 0, 1).TransformByMatrix(world);
    const Vector4 position = world.GetPosition();
    EXPECT_EQ(origin.x, position.x);
    EXPECT_EQ(origin.y, position.y);
    EXPECT_EQ(origin.z, position.z);
    EXPECT_EQ(origin.w, position.w);
    EXPECT_EQ(position.w, 1.0f);

    // Each value equals its index, so a result shows where it was read from: the forward row is 8,
    // 9, 10, and the upper 3x3 skips 3, 7 and 11.
    const float raw[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Matrix44 m;
    m.Copy(raw);
    ExpectVector(m.GetForward(), 8, 9, 10, 0);
    const Matrix33 upper = m.ToMatrix33();
    const float expectedUpper[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(upper.m[i], expectedUpper[i]);
    m.Transpose();
    EXPECT_EQ(m(0, 1), 4);
    EXPECT_EQ(m(3, 0), 3);
    EXPECT_EQ(m(2, 2), 10);
    m.Identity();
    ExpectMatrix(m, Matrix44(), 0);

    // Translation then rotation: the point moves first, then turns about the origin.
    Matrix44 move = World(Matrix33(), Vector3(1, 0, 0));
    Matrix44 turn = World(Matrix33::CreateRotateAroundZ(kPi / 2), Vector3());
    // The origin moves to (1, 0, 0) and then turns to (0, 1, 0); with the operands swapped it
    // would end at (1, 0, 0).
    const Vector4 p = Vector4(0, 0, 0, 1).TransformByMatrix(move * turn);
    ExpectVector(Vector3(p.x, p.y, p.z), 0, 1, 0);
    Matrix44 accumulated = move;
    accumulated *= turn;
    ExpectMatrix(accumulated, move * turn, 0);
}

TEST(Matrix44, InverseOfARigidTransform)
{
    const Matrix33 r = Matrix33::CreateRotateAroundY(0.7f) * Matrix33::CreateRotateAroundX(-0.4f);
    const Matrix44 world = World(r, Vector3(10, 0, 0));

    // Expected: rotation transposed, position −(10, 0, 0) × Rᵀ.
    Matrix44 expected = world;
    // The position is cleared before transposing, or it would end up in the fourth column. The
    // matrix then holds the inverse rotation alone, which is what the next step needs to work out
    // the new position.
    expected.m[12] = expected.m[13] = expected.m[14] = 0;
    expected.Transpose();
    const Vector4 position = Vector4(-10, 0, 0, 1).TransformByMatrix(expected);
    expected.m[12] = position.x;
    expected.m[13] = position.y;
    expected.m[14] = position.z;

    Matrix44 fast = world;
    // For a rotation plus a position, both values of the flag must give the same inverse.
    EXPECT_TRUE(fast.Inverse(false));
    ExpectMatrix(fast, expected);

    Matrix44 general = world;
    EXPECT_TRUE(general.Inverse(true));
    ExpectMatrix(general, expected);
    ExpectMatrix(world * general, Matrix44());
}

TEST(Matrix44, GeneralInverse)
{
    // A view-projection-like matrix with shear, scale and a perspective column.
    const float raw[16] = {1.2f, 0.1f,  0.3f, 0.0f, -0.2f, 1.9f,  0.5f, 0.0f,
                           0.4f, -0.3f, 1.1f, 1.0f, 3.0f,  -2.0f, 5.0f, 0.5f};
    Matrix44 m;
    m.Copy(raw);
    Matrix44 inverse = m;
    ASSERT_TRUE(inverse.Inverse(true));
    // Both orders must give the identity; the looser tolerance leaves room for rounding in the
    // inverse and in the product.
    ExpectMatrix(m * inverse, Matrix44(), 1e-4f);
    ExpectMatrix(inverse * m, Matrix44(), 1e-4f);

    // A singular matrix has no inverse and is left as it was.
    const float flat[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1};
    // The second row is twice the first, so the determinant is 0.
    Matrix44 singular;
    singular.Copy(flat);
    EXPECT_FALSE(singular.Inverse(true));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(singular.m[i], flat[i]);
}

TEST(Matrix44, LookAt)
{
    Matrix44 view;
    view.LookAt(Vector3(0, 0, -10), Vector3(0, 0, 0), Vector3(0, 1, 0));
    Matrix44 expected;
    // The eye's axes match the world's, so only a translation remains: the world origin lies 10 in
    // front of the eye.
    expected.m[14] = 10;
    ExpectMatrix(view, expected);

    // Looking along +x from (5, 0, 0): the target lands on the view's +z axis.
    view.LookAt(Vector3(5, 0, 0), Vector3(9, 0, 0), Vector3(0, 1, 0));
    const Vector4 target = Vector4(9, 0, 0, 1).TransformByMatrix(view);
    ExpectVector(Vector3(target.x, target.y, target.z), 0, 0, 4);
    // The eye itself maps to the origin, so a point 1 above it must lie at 1 on the view's y axis.
    const Vector4 above = Vector4(5, 1, 0, 1).TransformByMatrix(view);
    ExpectVector(Vector3(above.x, above.y, above.z), 0, 1, 0);
}

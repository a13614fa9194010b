// Frustum: the corners for the game camera's distances, the six planes with outward
// normals, rebuilding, and rotation.
#include "render/Frustum.h"

#include <gtest/gtest.h>

#include "shell/Matrix33.h"

namespace {

void ExpectVector(const Vector3& v, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

Frustum GameFrustum()
{
    Frustum frustum;
    frustum.nearPlane = 2.0f;
    frustum.farPlane = 20000.0f;
    frustum.BuildCorners();
    frustum.BuildPlanes();
    return frustum;
}

}  // namespace

TEST(Frustum, StartsEmptyWithItsCapacities)
{
    Frustum frustum;
    EXPECT_EQ(frustum.planes.count, 0);
    EXPECT_EQ(frustum.planes.capacity, 6);
    EXPECT_EQ(frustum.corners.count, 0);
    EXPECT_EQ(frustum.corners.capacity, 8);
    frustum.BuildPlanes();  // before any corners: nothing to build from
    EXPECT_EQ(frustum.planes.count, 0);
}

TEST(Frustum, CornersOfTheGameCamerasDistances)
{
    const Frustum frustum = GameFrustum();
    ASSERT_EQ(frustum.corners.count, 8);
    const float n = 2, f = 20000;
    const float expected[8][3] = {{-n, -n, n}, {n, -n, n}, {n, n, n}, {-n, n, n},
                                  {-f, -f, f}, {f, -f, f}, {f, f, f}, {-f, f, f}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ExpectVector(frustum.corners[i], expected[i][0], expected[i][1], expected[i][2], 2e-3f);
    }
}

TEST(Frustum, PlanesPointOutOfTheVolume)
{
    const Frustum frustum = GameFrustum();
    ASSERT_EQ(frustum.planes.count, 6);
    const float s = 0.70710678f;
    // near, far, bottom, top, right, left
    const float normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -s, -s}, {0, s, -s}, {s, 0, -s}, {-s, 0, -s}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ExpectVector(frustum.planes[i].normal, normals[i][0], normals[i][1], normals[i][2], 1e-5f);
        // A point well inside is behind every plane.
        const Vector3 inside(0, 0, 100);
        EXPECT_LT((inside - frustum.planes[i].point).Dot(frustum.planes[i].normal), 0.0f);
    }
    ExpectVector(frustum.planes[0].point, -2.0f / 3, 2.0f / 3, 2, 1e-5f);
}

TEST(Frustum, RebuildingKeepsSixPlanesAndFollowsTheOrientation)
{
    Frustum frustum = GameFrustum();
    const Frustum straight = GameFrustum();
    // A quarter-turn yaw with a position row the planes must ignore.
    const Matrix33 yaw = Matrix33::CreateRotateAroundY(3.14159265f / 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) frustum.orientation(r, c) = yaw(r, c);
    frustum.orientation(3, 0) = 500;
    frustum.orientation(3, 2) = -70;
    frustum.position = {500, 0, -70};
    for (int round = 0; round < 3; ++round) frustum.BuildPlanes();
    ASSERT_EQ(frustum.planes.count, 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Row vector times the rotation rows: the unrotated normal turned by the same yaw.
        const Vector3 n = straight.planes[i].normal;
        const Vector3 turned(n.x * yaw(0, 0) + n.y * yaw(1, 0) + n.z * yaw(2, 0),
                             n.x * yaw(0, 1) + n.y * yaw(1, 1) + n.z * yaw(2, 1),
                             n.x * yaw(0, 2) + n.y * yaw(1, 2) + n.z * yaw(2, 2));
        ExpectVector(frustum.planes[i].normal, turned.x, turned.y, turned.z, 1e-5f);
    }
    // The far plane now faces the yawed forward axis (+x), its point still around the origin.
    ExpectVector(frustum.planes[1].normal, 1, 0, 0, 1e-5f);
    EXPECT_NEAR(frustum.planes[0].point.x, 2.0f, 1e-4f);
}

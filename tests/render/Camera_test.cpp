// Camera: defaults, the perspective and orthographic numbers, sizes with no aspect, and
// the view matrix as the rigid inverse of world.
#include "render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

void ExpectRows(const Matrix44& m, const float (&rows)[16], float tolerance)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], rows[i], tolerance) << "element " << i;
}

}  // namespace

TEST(Camera, StartsWithIdentityProjectionAndDefaultDistances)
{
    Camera camera;
    EXPECT_EQ(camera.nearPlane, 2.0f);
    EXPECT_EQ(camera.farPlane, 20000.0f);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectRows(camera.projection, identity, 0);
    ExpectRows(camera.world, identity, 0);
    ExpectRows(camera.previousWorld, identity, 0);
    EXPECT_EQ(camera.position.x, 0.0f);
}

TEST(Camera, PerspectiveTakesTheVerticalAngleLinearly)
{
    struct Case {
        int width, height;
        float yScale, xScale;
    } cases[] = {{800, 600, 1.496606f, 1.122454f}, {1280, 720, 2.114322f, 1.189306f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Camera camera;
        camera.SetPerspective(kPi / 2, c.width, c.height);
        const float q = 20000.0f / 19998.0f;
        const float rows[16] = {c.xScale, 0, 0, 0, 0, c.yScale, 0, 0, 0, 0, q, 1, 0, 0, -q * 2.0f, 0};
        ExpectRows(camera.projection, rows, 2e-5f);
        EXPECT_NEAR(camera.projection(2, 2), 1.0001f, 1e-6f);
        EXPECT_NEAR(camera.projection(3, 2), -2.0002f, 1e-5f);
        // A point on the near plane lands at depth 0, one on the far plane at depth 1.
        for (const float z : {2.0f, 20000.0f}) {
            const float depth = (z * camera.projection(2, 2) + camera.projection(3, 2)) / z;
            EXPECT_NEAR(depth, z == 2.0f ? 0.0f : 1.0f, 1e-5f);
        }
    }
}

TEST(Camera, SizesWithoutAnAspectKeepTheProjection)
{
    Camera camera;
    camera.SetPerspective(kPi / 2, 800, 600);
    const Matrix44 before = camera.projection;
    for (const auto& size : {std::pair{0, 600}, std::pair{800, 0}, std::pair{0, 0}, std::pair{-5, 600}}) {
        camera.SetPerspective(kPi / 2, size.first, size.second);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(camera.projection.m[i], before.m[i]);
    }
    camera.SetPerspective(0.0f, 800, 600);  // no opening at all
    for (float v : camera.projection.m) EXPECT_TRUE(std::isfinite(v));
    camera.SetOrthographic(0, 750, -450, 450);
    camera.SetOrthographic(750, 750, 10, 10);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(camera.projection.m[i], before.m[i]);
}

TEST(Camera, OrthographicBoxOfTheShadowStage)
{
    Camera camera;
    camera.SetOrthographic(750, 750, -450, 450);
    const float rows[16] = {2.0f / 750, 0, 0, 0, 0, 2.0f / 750, 0, 0, 0, 0, 1.0f / 900, 0, 0, 0, 0.5f, 1};
    ExpectRows(camera.projection, rows, 1e-7f);
    EXPECT_EQ(camera.nearPlane, 2.0f);  // the camera's own distances stay
    EXPECT_EQ(camera.farPlane, 20000.0f);
}

TEST(Camera, ViewIsTheRigidInverseOfWorld)
{
    Camera camera;
    // Yawed a quarter turn (forward along +x) and moved.
    const float world[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 20, 30, 1};
    camera.world.Copy(world);
    const Matrix44 view = camera.GetView();
    const Matrix44 product = camera.world * view;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectRows(product, identity, 1e-5f);
    // The camera's position lands at the origin, a point ahead of it on +z of view space.
    Vector4 ahead = Vector4(15, 20, 30, 1).TransformByMatrix(view);
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.z, 5, 1e-5f);
}

// Lights: construction defaults, the id counter across kinds and levels, and directions
// that cannot point.
#include "render/Light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Light, StartsZeroWithTheNextId)
{
    const int32_t next = Light::PeekNextId();
    Light light(Light::kPoint);
    EXPECT_EQ(light.id, next);
    EXPECT_EQ(light.kind, Light::kPoint);
    EXPECT_EQ(light.uploadIndex, -1);
    EXPECT_EQ(light.range, 0.0f);
    EXPECT_EQ(light.colour.w, 0.0f);
    EXPECT_EQ(light.direction.w, 0.0f);
    EXPECT_EQ(light.rotation.m[0], 1.0f);
    EXPECT_EQ(light.rotation.m[4], 1.0f);
}

TEST(Light, IdsAreConsecutiveAcrossKindsAndNeverReused)
{
    int32_t first;
    {
        Light directional(Light::kDirectional);
        Light a(Light::kPoint);
        Light b(Light::kPoint);
        first = directional.id;
        EXPECT_EQ(a.id, first + 1);
        EXPECT_EQ(b.id, first + 2);
    }
    // A light of a later level continues the count after the others are gone.
    auto* later = new Light(Light::kDirectional);
    EXPECT_EQ(later->id, first + 3);
    delete later;
}

TEST(Light, StoresAndTurnsItsDirection)
{
    Light light(Light::kDirectional);
    light.SetColour({1, 0.5f, 0.25f, 2});
    light.SetPosition({1, 2, 3});
    light.SetRange(40);
    EXPECT_EQ(light.colour.w, 2.0f);
    EXPECT_EQ(light.position.z, 3.0f);
    EXPECT_EQ(light.range, 40.0f);

    light.SetBaseDirection({0, -1, 0});
    light.UpdateDirection();
    EXPECT_EQ(light.direction.y, -1.0f);
    EXPECT_EQ(light.direction.w, 1.0f);
    // Component i is row i of the rotation dotted with the base direction.
    light.rotation = Matrix33::CreateRotateAroundZ(3.14159265f / 2);
    light.UpdateDirection();
    EXPECT_NEAR(light.direction.x, -1.0f, 1e-6f);
    EXPECT_NEAR(light.direction.y, 0.0f, 1e-6f);
}

TEST(Light, ADirectionThatCannotPointKeepsTheLastValidOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Light light(Light::kDirectional);
    light.SetBaseDirection({0, 0, 0});
    EXPECT_EQ(light.baseDirection.Length(), 0.0f);  // none yet: stays as built
    light.SetBaseDirection({0.5f, -1, 0});
    for (const Vector3& bad : {Vector3{0, 0, 0}, Vector3{nan, 0, 1}, Vector3{0, inf, 0}}) {
        light.SetBaseDirection(bad);
        EXPECT_EQ(light.baseDirection.x, 0.5f);
        EXPECT_EQ(light.baseDirection.y, -1.0f);
    }
    light.UpdateDirection();
    // A rotation that flattens the direction to nothing keeps the last effective one.
    for (float& v : light.rotation.m) v = 0.0f;
    light.UpdateDirection();
    EXPECT_EQ(light.direction.x, 0.5f);
    EXPECT_EQ(light.direction.y, -1.0f);
    EXPECT_EQ(light.direction.w, 1.0f);
}

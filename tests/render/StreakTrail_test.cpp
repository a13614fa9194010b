// Ribbon trails: when points are laid, how they age and fade, the limits, the links and
// side directions handed to the shader, and a trail whose owner stands still.
#include "render/StreakTrail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "render/StreakType.h"

namespace {

// Trails are stepped by hand here, either through Update for whole frames or through AddPoint,
// FollowHead and Age one at a time. Slot 0 of the point list is the head, which follows the owner,
// and the laid points come after it from oldest to newest. A trail works from the type it is given
// by pointer, so tests that need other limits change the type before they build the trail. The
// fixture loads the type without an effect manager and needs no device, while the test at the end
// installs a recording device to follow the vertex buffers.
class StreakTrailTest : public ::testing::Test {
protected:
    void SetUp() override { type.Load("", nullptr); }
    StreakType type;
};

TEST_F(StreakTrailTest, LoadedTypeHasTheStandardValues)
{
    EXPECT_EQ(type.effectPath, "Assets\\Graphics\\Shaders\\Streaks.fx");
    EXPECT_FLOAT_EQ(type.interval, 0.05f);
    EXPECT_FLOAT_EQ(type.intervalTimer, 0.05f);
    EXPECT_FLOAT_EQ(type.pointLifetime, 2.0f);
    EXPECT_FLOAT_EQ(type.maxPoints, 200.0f);
    EXPECT_FLOAT_EQ(type.startWidth, 2.0f);
    EXPECT_FLOAT_EQ(type.startAlpha, 0.25f);
    EXPECT_FLOAT_EQ(type.colour.y, 0.58f);
}

TEST_F(StreakTrailTest, FirstFrameLaysAPointAtOnce)
{
    StreakTrail trail(&type);
    // A new trail already holds its head, so laid points start at slot 1.
    ASSERT_EQ(trail.points.count, 1);
    trail.head = Vector3(1, 2, 3);
    trail.Update(0.016f);
    // Only 0.016 s have passed, less than the 0.05 s interval, so the first point does not wait
    // for a full one.
    ASSERT_EQ(trail.points.count, 2);
    EXPECT_EQ(trail.points.items[1].position.x, 1.0f);
    EXPECT_EQ(trail.points.items[1].width, 2.0f);
    EXPECT_EQ(trail.points.items[1].nextAlpha, 0.25f);
    trail.Update(0.016f);
    EXPECT_EQ(trail.points.count, 2);  // the interval has not passed again
}

TEST_F(StreakTrailTest, NeverHoldsMoreThanMaxPoints)
{
    // The loop covers 400 * 0.06 = 24 s, so no point gets old enough to go and only the limit
    // keeps the count down.
    type.pointLifetime = 1000.0f;
    StreakTrail trail(&type);
    for (int i = 0; i < 400; ++i) {
        trail.head = Vector3(static_cast<float>(i), 0, 0);
        // Each step is longer than the interval of 0.05 s, so points keep being due.
        trail.Update(0.06f);
    }
    // The head counts towards the limit, which leaves room for 199 laid points.
    EXPECT_EQ(trail.points.count, 200);
    EXPECT_EQ(trail.points.capacity, 200);
}

TEST_F(StreakTrailTest, PointKeepsFullWidthForHalfItsLifeThenFadesAndGoes)
{
    StreakTrail trail(&type);
    trail.AddPoint();
    // Refers into the list's storage, so no point may be added while it is in use.
    StreakVertex& p = trail.points.items[1];
    // Exactly half of the 2 s lifetime: the fade begins only after this age.
    trail.Age(1.0f);
    EXPECT_EQ(trail.points.items[1].width, 2.0f);
    EXPECT_EQ(trail.points.items[1].alpha, 0.25f);
    trail.Age(0.1f);
    EXPECT_NEAR(p.width, 2.0f - 1.2f, 1e-5f);    // 12 units per second
    EXPECT_NEAR(p.alpha, 0.25f - 0.05f, 1e-6f);  // 0.5 per second
    // At 1.6 s the width would be 0.8 - 12 * 0.5 = -5.2 and the alpha 0.2 - 0.25 = -0.05, so both
    // are held at zero. The point is invisible now but stays in the list until its lifetime is
    // over.
    trail.Age(0.5f);
    EXPECT_EQ(p.width, 0.0f);  // never below zero
    EXPECT_EQ(p.alpha, 0.0f);
    ASSERT_EQ(trail.points.count, 2);
    trail.Age(0.41f);
    EXPECT_EQ(trail.points.count, 1);  // older than 2 s: removed; the head stays
}

TEST_F(StreakTrailTest, ZeroLifetimeRemovesEveryPointInTheNextAgeing)
{
    type.pointLifetime = 0.0f;
    StreakTrail trail(&type);
    trail.AddPoint();
    trail.AddPoint();
    // Both points expire in the same call. A loop that stepped over the neighbour of a removed
    // point would leave one behind.
    trail.Age(0.001f);
    EXPECT_EQ(trail.points.count, 1);
}

TEST_F(StreakTrailTest, PointsAreLinkedFromTheHeadThroughTheOldestToTheNewest)
{
    StreakTrail trail(&type);
    trail.orientation.m[4] = 0.0f;
    trail.orientation.m[6] = 1.0f;  // up axis (0, 0, 1)
    for (int i = 1; i <= 3; ++i) {
        trail.head = Vector3(static_cast<float>(i), 0, 0);
        trail.AddPoint();
    }
    // Moved after the last point was laid at x = 3, so that a link to the head (9) can be told
    // from a link to the newest point itself.
    trail.head = Vector3(9, 0, 0);
    trail.FollowHead(0.01f);
    // A reference, not a copy, so the checks after Age see the updated points.
    const auto& pts = trail.points;
    ASSERT_EQ(pts.count, 4);
    EXPECT_EQ(pts.items[0].nextPosition.x, 1.0f);  // head -> oldest
    EXPECT_EQ(pts.items[1].nextPosition.x, 2.0f);
    EXPECT_EQ(pts.items[2].nextPosition.x, 3.0f);
    EXPECT_EQ(pts.items[3].nextPosition.x, 9.0f);  // newest -> head
    // Only points with a newer neighbour get their UP, and a normal from ageing.
    EXPECT_EQ(pts.items[2].up.z, 1.0f);
    EXPECT_EQ(pts.items[3].up.z, 0.0f);
    trail.Age(0.01f);
    // UP (0,0,1) x direction (1,0,0) = (0,1,0).
    EXPECT_NEAR(pts.items[2].normal.y, 1.0f, 1e-6f);
    EXPECT_EQ(pts.items[3].normal.y, 0.0f);
    // A point also carries its neighbour's up and normal, so these must match what the neighbour
    // holds after ageing.
    EXPECT_EQ(pts.items[1].nextUp.z, pts.items[2].up.z);
    EXPECT_EQ(pts.items[1].nextNormal.y, pts.items[2].normal.y);
}

TEST_F(StreakTrailTest, TwoPointsHaveNoNormals)
{
    // With the head and one laid point there is no newer laid neighbour to give a direction, so
    // the normal stays exactly zero.
    StreakTrail trail(&type);
    trail.head = Vector3(1, 0, 0);
    trail.AddPoint();
    trail.Age(0.01f);
    EXPECT_EQ(trail.points.items[1].normal.x, 0.0f);
    EXPECT_EQ(trail.points.items[1].normal.y, 0.0f);
    EXPECT_EQ(trail.points.items[1].normal.z, 0.0f);
}

TEST_F(StreakTrailTest, OwnerStandingStillKeepsTheNormalsFinite)
{
    StreakTrail trail(&type);
    // Neighbours at the same place have a direction of length zero, and normalising that without a
    // check would give NaN.
    for (int i = 0; i < 5; ++i) trail.AddPoint();  // all at the origin
    for (int i = 0; i < 3; ++i) trail.Update(0.06f);
    for (int i = 0; i < trail.points.count; ++i) {
        const StreakVertex& p = trail.points.items[i];
        EXPECT_TRUE(std::isfinite(p.normal.x) && std::isfinite(p.normal.y) && std::isfinite(p.normal.z));
        EXPECT_TRUE(std::isfinite(p.nextNormal.x) && std::isfinite(p.nextNormal.y));
    }
}

TEST_F(StreakTrailTest, TrailThatStopsEmittingAgesOutThenLosesItsHead)
{
    StreakTrail trail(&type);
    for (int i = 0; i < 4; ++i) trail.AddPoint();
    ASSERT_EQ(trail.points.count, 5);
    trail.emitting = false;
    // At 1.5 s the points are still within their 2 s. The count also shows that no new one was
    // laid, although the interval has passed many times.
    trail.Update(1.5f);
    EXPECT_EQ(trail.points.count, 5);
    // Every laid point outlives 2 s in this step; the head, left alone, goes with them.
    trail.Update(0.6f);
    // The points are now 2.1 s old. While a trail emits, its head survives even when every laid
    // point has gone, so an empty list appears only once emitting is off.
    EXPECT_EQ(trail.points.count, 0);
}

}  // namespace

#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/EffectManager.h"

namespace {

TEST(StreakTrailGpuTest, BufferIsMadeOnTheFirstDrawNotAtConstruction)
{
    gpu::NullDevice device;
    gpu::SetDevice(&device);
    {
        // This inner scope destroys the trails, the type and the effects while the device still
        // exists and is installed.
        EffectManager effects;
        StreakType type;
        type.Load("", &effects);
        ASSERT_NE(type.effect, nullptr);
        EXPECT_TRUE(type.inputLayout.IsValid());
        // Taken after the type has loaded, so its effect and input layout are part of the
        // baseline.
        const int liveBefore = device.LiveObjects();
        device.ClearLog();
        std::vector<std::unique_ptr<StreakTrail>> pool;
        for (int i = 0; i < 2048; ++i) pool.push_back(std::make_unique<StreakTrail>(&type));
        EXPECT_TRUE(device.LogLines("CreateBuffer").empty());

        // Valid only until the pool is cleared below.
        StreakTrail& trail = *pool[0];
        for (int i = 0; i < 3; ++i) {
            trail.head = Vector3(static_cast<float>(i), 0, 0);
            trail.Update(0.06f);
        }
        Camera camera;
        trail.Render(camera);
        // The second draw must reuse the buffer: one creation but two updates are expected.
        trail.Render(camera);
        ASSERT_EQ(device.LogLines("CreateBuffer").size(), 1u);
        // The buffer is sized for the type's 200 points at 104 bytes each, 20800 bytes, so it
        // needn't be remade as the trail grows. A draw with 4 points would update just 416 of
        // them.
        EXPECT_EQ(
            device.LogLines("CreateBuffer")[0],
            "CreateBuffer buffer#" + std::to_string(trail.vertexBuffer.id) + " " + std::to_string(200 * 104));
        // Each draw sends the points in use, not the whole storage.
        EXPECT_EQ(device
                      .LogLines("UpdateBuffer buffer#" + std::to_string(trail.vertexBuffer.id) + " 0 " +
                                std::to_string(trail.points.count * 104))
                      .size(),
                  2u);
        EXPECT_EQ(device.LogLines("Draw " + std::to_string(trail.points.count) + " 0").size(), 2u);
        // What the shader reads is the point list itself.
        const std::vector<uint8_t>& data = device.BufferData(trail.vertexBuffer);
        ASSERT_EQ(data.size(), 200u * 104u);
        StreakVertex first;
        // Skips the 104 bytes of the head to reach the oldest laid point.
        std::memcpy(&first, data.data() + 104, sizeof first);
        EXPECT_EQ(first.position.x, trail.points.items[1].position.x);
        EXPECT_EQ(first.nextPosition.x, trail.points.items[1].nextPosition.x);

        // Drawn by every trail of the pool and then let go: no buffer outlives its trail.
        for (auto& t : pool) t->Render(camera);
        // One buffer for each trail. The first already had its own from the draws above and makes
        // no second, and the others get one although they hold just their heads.
        EXPECT_EQ(device.LiveObjects(), liveBefore + 2048);
        pool.clear();
        EXPECT_EQ(device.LiveObjects(), liveBefore);
    }
    gpu::SetDevice(nullptr);
}

}  // namespace

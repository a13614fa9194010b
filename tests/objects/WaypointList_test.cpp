// The nearest-waypoint search: none in an empty list, else the closest by distance.
#include "objects/WaypointList.h"

#include <gtest/gtest.h>

TEST(WaypointListTest, FindsTheNearestWaypointOrNone)
{
    WaypointList list;
    EXPECT_EQ(list.FindNearest(Vector3(1.0f, 2.0f, 3.0f)), nullptr);

    auto* far = new Waypoint{Vector3(100.0f, 0.0f, 0.0f)};
    auto* near = new Waypoint{Vector3(0.0f, 0.0f, -10.0f)};
    auto* behind = new Waypoint{Vector3(0.0f, -30.0f, 0.0f)};
    list.Add(far);
    list.Add(near);
    list.Add(behind);
    // A null is ignored, so the search never meets one.
    list.Add(nullptr);
    EXPECT_EQ(list.waypoints.count, 3);
    EXPECT_EQ(list.FindNearest(Vector3(0.0f, 0.0f, 0.0f)), near);
    // `far` is 10 away from here, `near` about 90.6.
    EXPECT_EQ(list.FindNearest(Vector3(90.0f, 0.0f, 0.0f)), far);
    // About 10 to `behind` against 22 to `near`: all three axes count, not just the horizontal
    // ones.
    EXPECT_EQ(list.FindNearest(Vector3(0.0f, -20.0f, -1.0f)), behind);
}

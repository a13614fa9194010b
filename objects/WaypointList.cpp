// The level's waypoints and the nearest-point search over them.
#include "objects/WaypointList.h"

// Holds owning raw pointers and searches them linearly. Each waypoint must be added only once,
// because the destructor deletes every entry.
WaypointList::WaypointList()
{
    waypoints.Init(10);
}

WaypointList::~WaypointList()
{
    for (int i = 0; i < waypoints.count; ++i) delete waypoints[i];
    waypoints.count = 0;
}

void WaypointList::Add(Waypoint* waypoint)
{
    if (waypoint) waypoints.Add(waypoint);
}

Waypoint* WaypointList::FindNearest(const Vector3& position) const
{
    Waypoint* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; i < waypoints.count; ++i) {
        const Vector3 d = waypoints[i]->position - position;
        // Squared distances order the same way as real ones, so no root is needed; on a tie the
        // earlier waypoint stays.
        const float distance = d.Dot(d);
        if (!nearest || distance < best) {
            nearest = waypoints[i];
            best = distance;
        }
    }
    return nearest;
}

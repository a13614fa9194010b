// The level's waypoints: points of the world that enemies made by the level builder may
// steer by. The level owns the list with its waypoints; each enemy keeps a pointer to it.
// No level file places waypoints yet, so the list stays empty and nothing is found.
#pragma once

#include "shell/GrowingArray.h"
#include "shell/Vector3.h"

struct Waypoint {
    Vector3 position;
};

class WaypointList {
public:
    GrowingArray<Waypoint*> waypoints;

    WaypointList();
    // Deletes the waypoints it holds.
    ~WaypointList();
    WaypointList(const WaypointList&) = delete;
    WaypointList& operator=(const WaypointList&) = delete;

    // Takes the waypoint over.
    void Add(Waypoint* waypoint);
    // The waypoint nearest to the position, or null when the list is empty.
    Waypoint* FindNearest(const Vector3& position) const;
};

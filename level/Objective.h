// One objective of a mission: fly into a sphere, pick something up, destroy one target or a
// whole group, or perform a ship action. A plain record; the mission completes it and the
// HUD's missions panel and markers read it.
#pragma once

#include <string>

enum ObjectiveType : int {
    OBJECTIVE_FLY_TO = 0,
    OBJECTIVE_PICK_UP = 1,
    OBJECTIVE_DESTROY = 2,
    OBJECTIVE_DESTROY_ALL = 3,
    OBJECTIVE_ACTION = 4,
};

struct Objective {
    std::string name;  // shown in the missions panel
    int type = OBJECTIVE_FLY_TO;
    // Spawn id of the target: the sphere to reach, the pick-up, the enemy or prop, or the id
    // a group shares ("Destroy all"). -1 none.
    int targetId = -1;
    bool done = false;
    float markerRadius = 1.0f;  // scale of the objective's HUD frame
    int kills = 0;              // "Destroy all": deaths of the group counted
    int needed = -1;            // "Destroy all": the largest number of live members seen
    int eventId = -1;           // chain triggered when the objective is done; -1 none
    // "Action": the PlayerAction code waited for; -1 (a name the ship never sends) never
    // completes.
    int action = -1;
};

// One prop rotation under way in the event engine: a steady turn about X, Y and Z over a set
// time.
#pragma once

#include "shell/Vector3.h"

class Entity;

struct RotatingEntity {
    Entity* entity = nullptr;
    float total_time = 0.0f;
    float current_time = 0.0f;
    Vector3 rotation_values;  // radians per second about X, Y and Z
    // The spawn id the entity was found by; a restored checkpoint finds it again with it.
    int entity_id = -1;
};

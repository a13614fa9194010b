// One prop move under way in the event engine: a straight line from where the entity was to
// a target position over a set time.
#pragma once

#include "shell/Vector3.h"

class Entity;

struct LerpingEntity {
    Entity* entity = nullptr;
    Vector3 target_position;
    Vector3 start_position;
    float total_time = 0.0f;
    float current_time = 0.0f;
    // The spawn id the entity was found by; a restored checkpoint finds it again with it.
    int entity_id = -1;
};

// One element of a scripted event chain as the event engine keeps it: what it does, what it
// acts on, and the id of the element that runs after it. Chains are linked lists of these
// records through their next ids.
#pragma once

#include "shell/Matrix44.h"
#include "shell/Vector3.h"

// The event types; the number is what the element does when it runs.
enum EventType : int {
    EVENT_TIMER = 0,
    EVENT_ADD_TO_TRIGGER_STATE = 1,
    EVENT_ACTIVATE_SPAWN_POINT = 2,
    EVENT_ACTIVATE = 3,
    EVENT_INACTIVATE = 4,
    EVENT_MOVE_PROP = 5,
    EVENT_ROTATE_PROP = 6,
    EVENT_STATE = 7,  // a STATE record: runs its chain once enough counts have come in
    EVENT_START_DIALOGUE = 8,
    EVENT_MAKE_DESTRUCTIBLE = 9,
    EVENT_MAKE_INDESTRUCTIBLE = 10,
    EVENT_ACTIVATE_EMITTER = 11,
    EVENT_INACTIVATE_EMITTER = 12,
    EVENT_SHIELD_FROM_FLARE = 13,
    EVENT_UNSHIELD_FROM_FLARE = 14,
    EVENT_ACTIVATE_SOLAR_FLARE = 15,
    EVENT_INACTIVATE_SOLAR_FLARE = 16,
    EVENT_PLAY_SOUND = 17,
    EVENT_STOP_SOUND = 18,
    EVENT_NONE = 19,
};

struct EventData {
    int type = EVENT_NONE;
    int id = -1;
    int next = -1;  // -1: the chain ends here
    // An entity, spawn point, dialogue or STATE record id, or a sound's name id.
    int target = -1;
    // Seconds for Timer, MoveProp and RotateProp; the count asked for in a STATE record.
    float time = -1.0f;
    Matrix44 transform;  // kept with the record, read by nothing
    // MoveProp: where the prop goes; RotateProp: degrees about X, Y and Z.
    Vector3 vector;
    // Timer: seconds waited; STATE record: the count reached.
    float elapsed = 0.0f;
    bool loop = false;
};

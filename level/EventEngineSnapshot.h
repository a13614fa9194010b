// The event engine's running state at a checkpoint: which element runs next, the automatic-id
// counter, the waiting chains and timers, the counts of the unfired STATE records, the prop
// moves and rotations under way and which event sounds were playing. The chain records
// themselves are not in it; they come back from the level's files.
#pragma once

#include <map>

#include "level/LerpingEntity.h"
#include "level/RotatingEntity.h"
#include "shell/GrowingArray.h"

// An unfired STATE record and the count it had reached.
struct StateEventCount {
    int id = -1;
    float states = 0.0f;
};

struct EventEngineSnapshot {
    EventEngineSnapshot()
    {
        EventQueue.Init(2);
        ActiveTimerEvents.Init(2);
        StateEvents.Init(2);
        LerpingEntities.Init(2);
        RotatingEntities.Init(2);
    }

    int current_event = -1;
    int current_id = -1;  // -1: never filled
    GrowingArray<int> EventQueue;
    GrowingArray<int> ActiveTimerEvents;
    GrowingArray<StateEventCount> StateEvents;
    GrowingArray<LerpingEntity> LerpingEntities;
    GrowingArray<RotatingEntity> RotatingEntities;
    std::map<int, bool> Sounds;  // sound name id -> was on a sound channel
};

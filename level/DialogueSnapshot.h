// The checkpoint record of the dialogue engine: the running dialogue, the waiting
// requests and where every dialogue stood. Kept by the engine and by the level record.
#pragma once

#include <map>

#include "shell/GrowingArray.h"

struct DialogueProgress {
    int current_line = 0;
    float time_since_last_line = 0.0f;
};

struct DialogueSnapshot {
    int current_dialogue = -1;  // -1 marks a snapshot that is unset
    GrowingArray<int> DialogueQueue;
    std::map<int, DialogueProgress> Dialogues;

    DialogueSnapshot() { DialogueQueue.Init(2); }
};

// One dialogue of a level: its lines and where it stands while it runs. A line is handed
// to the dialogue box, stays for its time or until the space bar, and may request an
// event chain when it is left; after the last line the box is hidden and the dialogue
// can run again from the start.
#pragma once

#include "level/DialogueLine.h"
#include "shell/GrowingArray.h"

class DialogueDisplay;

class Dialogue {
public:
    GrowingArray<DialogueLine> lines;
    int current_line = 0;
    float time_since_last_line = 0.0f;
    DialogueDisplay* gui = nullptr;  // not owned

    Dialogue() { lines.Init(8); }

    // One frame; spacePressed says whether the space bar went down in this frame. False
    // when the dialogue has ended (it is then back at its first line).
    bool Update(float dt, bool spacePressed);
    // Appends a line that has not been shown.
    void AddLine(const DialogueLine& line);
    // Hands every line's sound instance back to its sound engine.
    void ReleaseSounds();
};

// What the dialogue engine needs of the HUD: the dialogue box that shows one line at a
// time. The HUD implements it; tests hand in their own box.
#pragma once

struct DialogueLine;

class DialogueDisplay {
public:
    virtual ~DialogueDisplay() = default;
    // Shows the line (its text, portrait, font, colour and size) or, with null, hides the
    // box. True when the box has taken the line.
    virtual bool SetDialogueLine(const DialogueLine* line) = 0;
};

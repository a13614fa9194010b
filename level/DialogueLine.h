// One line of a dialogue as the dialogues file gives it and the dialogue box shows it.
#pragma once

#include <string>

#include "shell/Vector4.h"

class SoundEffectInstance;

struct DialogueLine {
    std::string text;
    float time = -1.0f;  // seconds the line stays; -1 = until the space bar is pressed
    bool shown = false;  // handed to the dialogue box
    int event = -1;      // event chain requested when the line is left; -1 = none
    int font = -1;       // font name id; -1 = the box keeps its font
    Vector4 color{-1.0f, 255.0f, 255.0f, 255.0f};  // a first component of -1 = the box keeps its colour
    float size = -1.0f;                            // whole-number font size; -1 = the box keeps its size
    SoundEffectInstance* sound = nullptr;          // played when the line is shown
    int image = -1;                                // portrait name id; -1 = the box's default portrait
};

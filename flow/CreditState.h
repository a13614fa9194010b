// The credit picture with its line of text. It ends the program after 5 seconds on top or
// on Escape. Only MSG_PUSH_CREDITS shows it.
#pragma once

#include <string>

#include "flow/State.h"
#include "shell/Vector2.h"

class CreditState : public State {
public:
    static constexpr float kDuration = 5.0f;
    // A longer frame counts as this much.
    static constexpr float kLongestStep = 0.1f;

    Vector2 picturePosition;
    std::string text = "Credit Screen\nPress ESC to exit";
    Vector2 textPosition;
    // Seconds on top, from the first frame shown; never reset.
    float timer = 0.0f;

    void Init() override;
    bool Update() override;
    void Render() override;
};

// The credit picture with its line of text. It ends the program after 5 seconds on top or
// on Escape. Only MSG_PUSH_CREDITS shows it.
#pragma once

#include "flow/State.h"
#include "render/Sprite.h"
#include "render/TextItem.h"

class CreditState : public State {
public:
    static constexpr float kDuration = 5.0f;
    // A longer frame counts as this much.
    static constexpr float kLongestStep = 0.1f;
    static constexpr const char* kPicture = "Assets//Graphics//Sprites//GUI//game_over_sprite.dds";

    // 1024 x 1024 pixels at the window centre.
    Sprite picture;
    // "Credit Screen" over "Press ESC to exit", in white.
    TextItem text;
    // Seconds on top, from the first frame shown; never reset.
    float timer = 0.0f;

    void Init() override;
    bool Update() override;
    void Render() override;
};

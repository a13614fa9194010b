// The help picture, pushed from the pause menu; Escape returns to the screen below.
#pragma once

#include "flow/State.h"
#include "shell/Vector2.h"

class HelpState : public State {
public:
    // Pixel centre of the 1024 x 812 help picture.
    Vector2 picturePosition;

    void Init() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;
};

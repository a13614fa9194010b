// The help picture, pushed from the pause menu; Escape returns to the screen below.
#pragma once

#include "flow/State.h"
#include "render/Sprite.h"

class HelpState : public State {
public:
    static constexpr const char* kPicture = "Assets//Graphics//Sprites//GUI//Help.dds";

    // 1024 x 812 pixels at the window centre, shrunk with its aspect kept to fit the window.
    Sprite picture;

    void Init() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;
};

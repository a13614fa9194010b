// A menu button: normal, hover and pressed sprites, "ButtonHover" once as the cursor comes
// in and "ButtonChoose" when a press starts and again while it is held. The screens read
// its state each frame and decide what a click does.
#pragma once

#include "render/Widget.h"

class SoundEffectInstance;

class ClickButton : public Widget {
public:
    ClickButton() = default;

    // Centre and click area in pixels. The two sound instances are taken at the first
    // placement and kept: a screen places its buttons again at every resize.
    void Place(const Vector2& position, const Vector2& size, uint8_t mouseButton) override;
    // 0 outside, 1 inside with the mouse button held, 2 inside without it.
    int Update(float dt) override;
    void OnHover() override;
    void OnPress() override;

    SoundEffectInstance* hoverSound = nullptr;
    SoundEffectInstance* chooseSound = nullptr;
    bool wasInside = false;
    float heldTime = 0.0f;
    float repeatInterval = 0.5f;
    int chooseCount = 0;
};

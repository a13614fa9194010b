// The part of a menu button that reads the mouse: its bounds around a centre, its state
// from the cursor and one mouse button each frame, and its hover and choose sounds. The
// screens lay out and ask their buttons through this; the button's three state sprites
// are drawn by the sprite layer's ClickButton once it is in the build.
#pragma once

#include "shell/Vector2.h"

class ButtonArea {
public:
    enum StateValue { NORMAL = 0, PRESSED = 1, HOVER = 2 };
    static constexpr float kChooseRepeat = 0.5f;

    Vector2 centre;
    Vector2 area;
    int mouseButton = 0;
    int state = NORMAL;
    // Seconds the mouse button has been held on the button.
    float heldTime = 0.0f;

    // The bounds become centre -/+ area / 2.
    void Place(const Vector2& centreAt, const Vector2& clickArea, int button);
    // With the cursor strictly inside: pressed while the mouse button is down (the choose
    // sound when the press starts and every 0.5 s it is held), else hover (the hover sound
    // when the cursor has just come in). Outside: normal. Returns the state.
    int Update(float dt);
    bool Contains(const Vector2& point) const;

private:
    bool inside = false;
    bool pressed = false;
    float nextChoose = 0.0f;
};

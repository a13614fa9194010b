// Menu button bounds and mouse state (see ButtonArea.h).
#include "flow/ButtonArea.h"

#include "flow/ScreenServices.h"
#include "shell/NameId.h"

void ButtonArea::Place(const Vector2& centreAt, const Vector2& clickArea, int button)
{
    centre = centreAt;
    area = clickArea;
    mouseButton = button;
}

bool ButtonArea::Contains(const Vector2& point) const
{
    // The edges themselves are outside: with centre.x 100 and area.x 40, 81 is in but 80 and 120
    // are not. A zero area contains no point.
    const Vector2 half = area * 0.5f;
    return point.x > centre.x - half.x && point.x < centre.x + half.x && point.y > centre.y - half.y &&
           point.y < centre.y + half.y;
}

int ButtonArea::Update(float dt)
{
    if (!Contains(ScreenServices::Cursor())) {
        // Forgetting the press here means that a cursor returning with the mouse button still down
        // starts a new press, with its sound.
        inside = pressed = false;
        heldTime = 0.0f;
        state = NORMAL;
        return state;
    }
    if (ScreenServices::MouseDown(mouseButton)) {
        if (!pressed) {
            pressed = true;
            heldTime = 0.0f;
            nextChoose = kChooseRepeat;
            ScreenServices::PlayEffect(NameToId("ButtonChoose"));
        } else {
            heldTime += dt;
            if (heldTime >= nextChoose) {
                // Steps from the previous mark, not from heldTime, so late frames don't shift the
                // rhythm. One long frame plays a single sound.
                nextChoose += kChooseRepeat;
                ScreenServices::PlayEffect(NameToId("ButtonChoose"));
            }
        }
        state = PRESSED;
    } else {
        pressed = false;
        heldTime = 0.0f;
        // Here inside still holds the previous frame's answer, so it must be set only after this
        // test.
        if (!inside) ScreenServices::PlayEffect(NameToId("ButtonHover"));
        state = HOVER;
    }
    inside = true;
    return state;
}

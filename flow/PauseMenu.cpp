// The pause menu (see PauseMenu.h).
#include "flow/PauseMenu.h"

#include "flow/CurrentScene.h"
#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

const int kMessages[PauseMenu::BUTTON_COUNT] = {MSG_POP_STATE, MSG_POP_TWICE, MSG_PUSH_OPTIONS, MSG_PUSH_HELP};
const bool kResults[PauseMenu::BUTTON_COUNT] = {true, false, false, true};
const Vector2 kClickArea(228.0f, 256.0f);

}  // namespace

PauseMenu::PauseMenu() { Subscribe(MSG_WINDOW_RESIZED); }

void PauseMenu::Notify(Message message)
{
    if (message.type == MSG_WINDOW_RESIZED) OnResize();
}

Vector2 PauseMenu::ButtonCentre(int button)
{
    const float w = static_cast<float>(ScreenServices::width);
    const float h = static_cast<float>(ScreenServices::height);
    return Vector2(0.5f * w, (0.2f + 0.2f * static_cast<float>(button)) * h);
}

void PauseMenu::Init()
{
    for (int i = 0; i < BUTTON_COUNT; ++i) buttons[i].Place(ButtonCentre(i), kClickArea, 0);
}

void PauseMenu::OnEnter()
{
    SetCurrentScene(GetScene());
    ScreenServices::PauseSounds();
}

bool PauseMenu::Update()
{
    const float dt = GetFrameTime();
    const bool down = ScreenServices::KeyReleased(KEY_DOWN);
    const bool up = ScreenServices::KeyReleased(KEY_UP);
    const bool escape = ScreenServices::KeyReleased(KEY_ESCAPE);
    const bool enter = ScreenServices::KeyReleased(KEY_ENTER);
    const bool click = ScreenServices::LeftClicked();

    active = false;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (buttons[i].Update(dt) > 0) {
            active = true;
            if (i != lastEntered) {
                selected = i;
                lastEntered = i;
            }
        }
    }
    if (down) {
        selected = selected + 1 >= BUTTON_COUNT ? 0 : selected + 1;
        active = true;
    } else if (up) {
        selected = selected - 1 < 0 ? BUTTON_COUNT - 1 : selected - 1;
        active = true;
    }
    if (!active) {
        selected = NONE;
        lastEntered = -1;
    } else {
        const float w = static_cast<float>(ScreenServices::width);
        arrowPosition = Vector2(buttons[selected].centre.x - 0.15f * w, buttons[selected].centre.y);
    }
    cursorPosition = ScreenServices::Cursor();

    if (click && selected != NONE) {
        const int chosen = selected;
        Subscriber::Send(Message(kMessages[chosen]));
        return kResults[chosen];
    }
    // One screen change per frame: after Escape has taken the menu off the stack, an Enter
    // released in the same frame must not pop the level and the main menu under it too.
    if (escape) {
        Subscriber::Send(Message(MSG_POP_STATE));
        return true;
    }
    if (enter) Subscriber::Send(Message(MSG_POP_TWICE));
    return true;
}

void PauseMenu::Render() {}

void PauseMenu::OnResize()
{
    for (int i = 0; i < BUTTON_COUNT; ++i) buttons[i].Place(ButtonCentre(i), kClickArea, 0);
}

// The death screen (see DeathState.h).
#include "flow/DeathState.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

void DeathState::Init()
{
    const float w = static_cast<float>(ScreenServices::width);
    const float h = static_cast<float>(ScreenServices::height);
    const Vector2 size(256.0f, 256.0f);
    buttons[TRY_AGAIN].Place(Vector2(w / 2 - 225.0f, h / 2 + 256.0f), size, 0);
    buttons[EXIT].Place(Vector2(w / 2 + 225.0f, h / 2 + 256.0f), size, 0);
    arrowPosition = Vector2(buttons[selected].centre.x, buttons[selected].centre.y - 116.0f);
}

bool DeathState::Update()
{
    const float dt = GetFrameTime();
    const bool right = ScreenServices::KeyReleased(KEY_RIGHT);
    const bool left = ScreenServices::KeyReleased(KEY_LEFT);
    const bool enter = ScreenServices::KeyReleased(KEY_ENTER);
    const bool space = ScreenServices::KeyReleased(KEY_SPACE);
    const bool click = ScreenServices::LeftClicked();

    if (right) {
        selected = (selected + 1) % BUTTON_COUNT;
    } else if (left) {
        selected = (selected + BUTTON_COUNT - 1) % BUTTON_COUNT;
    }
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (buttons[i].Update(dt) > 0) selected = i;
    arrowPosition = Vector2(buttons[selected].centre.x, buttons[selected].centre.y - 116.0f);

    if (enter || space || click) {
        Subscriber::Send(Message(MSG_POP_STATE));
        if (selected == EXIT) Subscriber::Send(Message(MSG_POP_STATE));
        return false;
    }
    return true;
}

void DeathState::Render() {}

// The pause menu (see PauseMenu.h).
#include "flow/PauseMenu.h"

#include <algorithm>

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

const int kMessages[PauseMenu::BUTTON_COUNT] = {MSG_POP_STATE, MSG_POP_TWICE, MSG_PUSH_OPTIONS,
                                                MSG_PUSH_HELP};
const bool kResults[PauseMenu::BUTTON_COUNT] = {true, false, false, true};
const Vector2 kButtonSize(256.0f, 256.0f);
const Vector2 kClickArea(228.0f, 256.0f);
constexpr float kRowSpacing = 0.2f;  // of the client height, between button centres

// The buttons stand closer than their click areas are tall (0.2 H is 144 pixels at 720,
// 216 at 1080): each area is cut to its own row, so that every point of a drawn button
// selects that button and never its neighbour.
Vector2 ClickArea()
{
    return Vector2(kClickArea.x, std::min(kClickArea.y, kRowSpacing * ScreenServices::Height()));
}
const Vector2 kArrowSize(128.0f, 128.0f);
const Vector2 kCursorSize(32.0f, 32.0f);

Vector2 WindowCentre()
{
    return Vector2(ScreenServices::Width() / 2, ScreenServices::Height() / 2);
}

Vector2 WindowSize()
{
    return Vector2(ScreenServices::Width(), ScreenServices::Height());
}

}  // namespace

PauseMenu::PauseMenu()
{
    Subscribe(MSG_WINDOW_RESIZED);
}

void PauseMenu::Notify(Message message)
{
    if (message.type == MSG_WINDOW_RESIZED) OnResize();
}

Vector2 PauseMenu::ButtonCentre(int button)
{
    return Vector2(0.5f * ScreenServices::Width(),
                   (kRowSpacing + kRowSpacing * static_cast<float>(button)) * ScreenServices::Height());
}

void PauseMenu::Init()
{
    ScreenServices::MakeSprite(background, kBackground, WindowSize());
    background.SetPixelPosition(WindowCentre());
    ScreenServices::MakeSprite(cursor, kCursor, kCursorSize);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        buttons[i].AddSprites(kButtonTextures[i], kButtonTextures[i], kButtonTextures[i], kButtonSize, 1.0f);
        buttons[i].Place(ButtonCentre(i), ClickArea(), 0);
    }
    ScreenServices::MakeSprite(arrow, kArrow, kArrowSize);
}

void PauseMenu::OnEnter()
{
    ScreenServices::SetCurrentScene(GetScene());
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
        const Vector2 centre = buttons[selected].position;
        arrow.SetPixelPosition(Vector2(centre.x - 0.15f * ScreenServices::Width(), centre.y));
    }
    cursor.SetPixelPosition(ScreenServices::Cursor());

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

void PauseMenu::Render()
{
    ScreenServices::Draw(background);
    for (ClickButton& button : buttons) button.Draw();
    if (active) ScreenServices::Draw(arrow);
    ScreenServices::Draw(cursor);
}

void PauseMenu::OnResize()
{
    background.OnResize();
    background.SetSize(WindowSize());
    background.SetPixelPosition(WindowCentre());
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        buttons[i].OnResize();
        buttons[i].Place(ButtonCentre(i), ClickArea(), 0);
    }
    arrow.OnResize();
    cursor.OnResize();
}

// The title screen (see MainMenu.h).
#include "flow/MainMenu.h"

#include "flow/CurrentScene.h"
#include "flow/ScreenServices.h"
#include "shell/NameId.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

const int kMessages[MainMenu::BUTTON_COUNT] = {MSG_NEW_GAME, MSG_CONTINUE_GAME, MSG_PUSH_OPTIONS, MSG_QUIT};
const bool kResults[MainMenu::BUTTON_COUNT] = {true, false, true, false};
const Vector2 kButtonSize(256.0f, 256.0f);
constexpr float kArrowAbove = 116.0f;

}  // namespace

Vector2 MainMenu::ButtonCentre(int button)
{
    const float w = static_cast<float>(ScreenServices::width);
    const float h = static_cast<float>(ScreenServices::height);
    return Vector2((0.2f + 0.2f * static_cast<float>(button)) * w, 0.8f * h);
}

void MainMenu::Init()
{
    for (int i = 0; i < BUTTON_COUNT; ++i) buttons[i].Place(ButtonCentre(i), kButtonSize, 0);
    arrowPosition = Vector2(buttons[selected].centre.x, buttons[selected].centre.y - kArrowAbove);
    music = NameToId("Loading");
}

void MainMenu::OnEnter()
{
    ScreenServices::PlayMusic(music);
    ScreenServices::StopSounds();
    SetCurrentScene(GetScene());
}

bool MainMenu::Update()
{
    const float dt = GetFrameTime();
    if (ScreenServices::sound && !ScreenServices::sound->IsMusicPlaying(music)) ScreenServices::PlayMusic(music);

    // Every key of the screen is asked about in every frame, so that its release is seen.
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
    cursorPosition = ScreenServices::Cursor();
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (buttons[i].Update(dt) > 0 && i != lastEntered) {
            selected = i;
            lastEntered = i;
        }
    }
    arrowPosition = Vector2(buttons[selected].centre.x, buttons[selected].centre.y - kArrowAbove);

    if (enter || space || click) {
        const int chosen = selected;
        Subscriber::Send(Message(kMessages[chosen]));
        return kResults[chosen];
    }
    return true;
}

void MainMenu::Render() {}

void MainMenu::OnResize()
{
    for (int i = 0; i < BUTTON_COUNT; ++i) buttons[i].Place(ButtonCentre(i), kButtonSize, 0);
    arrowPosition = Vector2(buttons[selected].centre.x, buttons[selected].centre.y - kArrowAbove);
}

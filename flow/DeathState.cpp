// The death screen (see DeathState.h).
#include "flow/DeathState.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

const Vector2 kButtonSize(256.0f, 256.0f);
constexpr float kArrowAbove = 116.0f;

}  // namespace

void DeathState::PlaceArrow()
{
    const Vector2 centre = buttons[selected].position;
    arrow.SetPixelPosition(Vector2(centre.x, centre.y - kArrowAbove));
}

void DeathState::Init()
{
    CreateScene();
    const float w = ScreenServices::Width();
    const float h = ScreenServices::Height();
    ScreenServices::MakeSprite(background, kBackground, Vector2(1024.0f, 1024.0f));
    background.SetPixelPosition(Vector2(w / 2, h / 2));
    const Vector2 centres[BUTTON_COUNT] = {Vector2(w / 2 - 225.0f, h / 2 + 256.0f),
                                           Vector2(w / 2 + 225.0f, h / 2 + 256.0f)};
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        buttons[i].AddSprites(kButtonTextures[i], kButtonTextures[i], kButtonTextures[i], kButtonSize, 1.0f);
        buttons[i].Place(centres[i], kButtonSize, 0);
    }
    ScreenServices::MakeSprite(arrow, kArrow, Vector2(128.0f, 128.0f));
    PlaceArrow();
}

bool DeathState::Update()
{
    const float dt = GetFrameTime();
    const bool chosen = ScreenServices::StepButtonRow(selected, BUTTON_COUNT);
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (buttons[i].Update(dt) > 0) selected = i;
    PlaceArrow();

    if (chosen) {
        Subscriber::Send(Message(MSG_POP_STATE));
        if (selected == EXIT) Subscriber::Send(Message(MSG_POP_STATE));
        return false;
    }
    return true;
}

void DeathState::Render()
{
    ScreenServices::Draw(background);
    for (ClickButton& button : buttons) button.Draw();
    ScreenServices::Draw(arrow);
}

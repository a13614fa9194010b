// The death screen (see DeathState.h).
#include "flow/DeathState.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

const Vector2 kBackgroundSize(1024.0f, 1024.0f);
const Vector2 kButtonSize(256.0f, 256.0f);
const Vector2 kArrowSize(128.0f, 128.0f);
// Distances from the window centre, and from button centre to arrow, in pixels at scale 1. They
// are multiplied by Scale() wherever they are used, so they shrink together with the sprites.
constexpr float kButtonAside = 225.0f;
constexpr float kButtonBelow = 256.0f;
constexpr float kArrowAbove = 116.0f;

// The screen is laid out in pixels around a 1024-pixel picture; a smaller window (720
// high) shrinks all of it alike.
float Scale()
{
    return ScreenServices::FitScale(kBackgroundSize.x, kBackgroundSize.y);
}

// At scale 1 in a 1920 x 1080 window, Try again is centred at (735, 796) and Exit at (1185, 796).
Vector2 ButtonCentre(int button)
{
    const float s = Scale();
    const float side = button == DeathState::TRY_AGAIN ? -1.0f : 1.0f;
    return Vector2(ScreenServices::Width() / 2 + side * kButtonAside * s,
                   ScreenServices::Height() / 2 + kButtonBelow * s);
}

}  // namespace

// Reads the selected button's position, so the buttons must be placed before this is called.
void DeathState::PlaceArrow()
{
    const Vector2 centre = buttons[selected].position;
    arrow.SetPixelPosition(Vector2(centre.x, centre.y - kArrowAbove * Scale()));
}

void DeathState::Init()
{
    CreateScene();
    const float s = Scale();
    ScreenServices::MakeSprite(background, kBackground, kBackgroundSize * s);
    background.SetPixelPosition(Vector2(ScreenServices::Width() / 2, ScreenServices::Height() / 2));
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // One texture serves all three sprites of a button, so the arrow has to show which one is
        // selected.
        buttons[i].AddSprites(kButtonTextures[i], kButtonTextures[i], kButtonTextures[i], kButtonSize * s,
                              1.0f);
        buttons[i].Place(ButtonCentre(i), kButtonSize * s, 0);
    }
    ScreenServices::MakeSprite(arrow, kArrow, kArrowSize * s);
    PlaceArrow();
}

// Repeats the layout of Init with a fresh scale, without loading the textures again. Each button
// gets new sprite sizes as well as a new Place, which keeps picture and click area equal, and the
// arrow comes last because it follows a button.
void DeathState::OnResize()
{
    // Its click areas must stay where it draws, whatever size the window had at start-up.
    const float s = Scale();
    background.OnResize();
    background.SetSize(kBackgroundSize * s);
    background.SetPixelPosition(Vector2(ScreenServices::Width() / 2, ScreenServices::Height() / 2));
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        buttons[i].OnResize();
        ScreenServices::ResizeButtonSprites(buttons[i], kButtonSize * s);
        buttons[i].Place(ButtonCentre(i), kButtonSize * s, 0);
    }
    arrow.OnResize();
    arrow.SetSize(kArrowSize * s);
    PlaceArrow();
}

bool DeathState::Update()
{
    const float dt = GetFrameTime();
    const bool chosen = ScreenServices::StepButtonRow(selected, BUTTON_COUNT);
    // Runs after the keyboard step, so a button that reports above zero overrides it. If a choice
    // falls in the same frame, it acts on that button, because selected is read only further down.
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (buttons[i].Update(dt) > 0) selected = i;
    PlaceArrow();

    if (chosen) {
        // Both choices pop this screen. Exit sends a second pop for the level beneath it, while
        // Try again leaves that level to carry on.
        Subscriber::Send(Message(MSG_POP_STATE));
        if (selected == EXIT) Subscriber::Send(Message(MSG_POP_STATE));
        return false;
    }
    return true;
}

void DeathState::Render()
{
    // The background is queued first and the arrow last, the order in which they are meant to
    // overlap.
    ScreenServices::Draw(background);
    for (ClickButton& button : buttons) button.Draw();
    ScreenServices::Draw(arrow);
}

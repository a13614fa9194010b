// The title screen (see MainMenu.h).
#include "flow/MainMenu.h"

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

// Runs a row of four buttons whose index ties everything together: texture, place, message and the
// value Update returns. Keys and mouse both write the one selected index, and the arrow is placed
// from it afterwards. Confirming sends the selected button's message before Update returns.
const int kMessages[MainMenu::BUTTON_COUNT] = {MSG_NEW_GAME, MSG_CONTINUE_GAME, MSG_PUSH_OPTIONS, MSG_QUIT};
const bool kResults[MainMenu::BUTTON_COUNT] = {true, false, true, false};
const Vector2 kButtonSize(256.0f, 256.0f);
const Vector2 kArrowSize(128.0f, 128.0f);
const Vector2 kCursorSize(32.0f, 32.0f);
constexpr float kArrowAbove = 116.0f;

}  // namespace

Vector2 MainMenu::ButtonCentre(int button)
{
    // Centres lie at 0.2, 0.4, 0.6 and 0.8 of the width: in a 1280 x 720 window button 1 stands at
    // (512, 576).
    return Vector2((0.2f + 0.2f * static_cast<float>(button)) * ScreenServices::Width(),
                   0.8f * ScreenServices::Height());
}

void MainMenu::PlaceArrow()
{
    const Vector2 centre = buttons[selected].position;
    arrow.SetPixelPosition(Vector2(centre.x, centre.y - kArrowAbove));
}

void MainMenu::Init()
{
    CreateScene();
    ScreenServices::MakeSprite(cursor, kCursor, kCursorSize);
    // The background stays at the window centre, where a new sprite stands.
    ScreenServices::MakeSprite(background, kBackground,
                               Vector2(ScreenServices::Width(), ScreenServices::Height()));
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        buttons[i].AddSprites(kButtonTextures[i], kButtonTextures[i], kButtonTextures[i], kButtonSize, 1.0f);
        buttons[i].Place(ButtonCentre(i), kButtonSize, 0);
    }
    ScreenServices::MakeSprite(arrow, kArrow, kArrowSize);
    // Reads the selected button's position, so the buttons must be placed first.
    PlaceArrow();
    music = ScreenServices::Music("Loading");
}

void MainMenu::OnEnter()
{
    ScreenServices::PlayMusic(music);
    ScreenServices::StopSounds();
    ScreenServices::SetCurrentScene(GetScene());
}

bool MainMenu::Update()
{
    const float dt = GetFrameTime();
    if (!ScreenServices::IsMusicPlaying(music)) ScreenServices::PlayMusic(music);

    const bool chosen = ScreenServices::StepButtonRow(selected, BUTTON_COUNT);
    cursor.SetPixelPosition(ScreenServices::Cursor());
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // Update comes first in the test so that every button is stepped each frame. A mouse
        // resting on a button takes the highlight once; after that the keys can move it away.
        if (buttons[i].Update(dt) > 0 && i != lastEntered) {
            selected = i;
            lastEntered = i;
        }
    }
    PlaceArrow();

    if (chosen) {
        // Selected is read after the mouse loop, so a button entered in the confirming frame is
        // the one that counts.
        Subscriber::Send(Message(kMessages[selected]));
        return kResults[selected];
    }
    return true;
}

void MainMenu::Render()
{
    ScreenServices::Draw(background);
    for (ClickButton& button : buttons) button.Draw();
    ScreenServices::Draw(arrow);
    ScreenServices::Draw(cursor);
}

void MainMenu::OnResize()
{
    background.OnResize();
    background.SetSize(Vector2(ScreenServices::Width(), ScreenServices::Height()));
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        buttons[i].OnResize();
        buttons[i].Place(ButtonCentre(i), kButtonSize, 0);
    }
    arrow.OnResize();
    cursor.OnResize();
    // Comes after the buttons have moved; the cursor needs no placing, as Update does that every
    // frame.
    PlaceArrow();
}

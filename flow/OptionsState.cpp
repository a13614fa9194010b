// The options screen (see OptionsState.h).
#include "flow/OptionsState.h"

#include <algorithm>

#include "flow/ScreenServices.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

namespace {

// Per second of holding.
constexpr float kSensitivityRate = 10.0f;
constexpr float kVolumeRate = 0.1f;
constexpr float kSensitivityToPlayer = 0.02f;
const Vector2 kClickArea(98.0f, 88.0f);

// Button centres as fractions of the client width and height, by button index.
const float kButtonFractions[OptionsState::BUTTON_COUNT][2] = {
    {0.55f, 0.3f}, {0.7f, 0.3f}, {0.55f, 0.6f}, {0.7f, 0.6f},
    {0.55f, 0.4f}, {0.7f, 0.4f}, {0.55f, 0.5f}, {0.7f, 0.5f},
};
// The order in which the buttons are placed.
const int kPlaceOrder[OptionsState::BUTTON_COUNT] = {0, 1, 4, 5, 6, 7, 2, 3};

const float kTextFractions[OptionsState::TEXT_COUNT][2] = {
    {0.25f, 0.1f}, {0.6f, 0.3f}, {0.59f, 0.58f}, {0.6f, 0.4f}, {0.6f, 0.5f},
    {0.25f, 0.3f}, {0.25f, 0.6f}, {0.25f, 0.4f}, {0.25f, 0.5f},
};

// A volume of 0 to 1 as the screen shows it: 0 to 100, truncated.
std::string Percent(float value) { return std::to_string(static_cast<int>(value * 100.0f)); }

float GroupVolume(int group)
{
    return ScreenServices::sound ? ScreenServices::sound->GetGroupVolume(static_cast<ScreenSound::Group>(group)) : 0.0f;
}

}  // namespace

float OptionsState::mouseSensitivity = 50.0f;

void OptionsState::Notify(Message message)
{
    if (message.type == MSG_WINDOW_RESIZED) OnResize();
}

void OptionsState::PlaceButtons()
{
    const float w = static_cast<float>(ScreenServices::width);
    const float h = static_cast<float>(ScreenServices::height);
    for (int i : kPlaceOrder) buttons[i].Place(Vector2(kButtonFractions[i][0] * w, kButtonFractions[i][1] * h), kClickArea, 0);
}

void OptionsState::PlaceTexts()
{
    const float w = static_cast<float>(ScreenServices::width);
    const float h = static_cast<float>(ScreenServices::height);
    for (int i = 0; i < TEXT_COUNT; ++i) textPositions[i] = Vector2(kTextFractions[i][0] * w, kTextFractions[i][1] * h);
    texts[TEXT_MUSIC] = Percent(GroupVolume(ScreenSound::MUSIC_GROUP));
    texts[TEXT_EFFECTS] = Percent(GroupVolume(ScreenSound::EFFECTS_GROUP));
}

void OptionsState::Init()
{
    PlaceButtons();
    texts[TEXT_EXIT] = "To exit press Esc";
    texts[TEXT_SENSITIVITY] = std::to_string(static_cast<int>(mouseSensitivity));
    texts[TEXT_INVERTED] = inverted ? "true" : "false";
    texts[5] = "Sensitivity:";
    texts[6] = "Inverted Controls:";
    texts[7] = "Music Volume:";
    texts[8] = "Effect Volume:";
    PlaceTexts();
    selected = 0;
}

void OptionsState::ChangeVolume(int group, float delta, int text)
{
    if (!ScreenServices::sound) return;
    // Read back every time, so that a change made elsewhere is continued from.
    const float volume = std::clamp(GroupVolume(group) + delta, 0.0f, 1.0f);
    ScreenServices::sound->SetGroupVolume(static_cast<ScreenSound::Group>(group), volume);
    texts[text] = Percent(volume);
}

bool OptionsState::Update()
{
    const float dt = GetFrameTime();
    selected = NONE;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (buttons[i].Update(dt) > 0) selected = i;

    const bool escape = ScreenServices::KeyReleased(KEY_ESCAPE);
    const bool click = ScreenServices::LeftClicked();
    const bool held = ScreenServices::MouseDown(0);
    if (escape) {
        Subscriber::Send(Message(MSG_POP_STATE));
        return false;
    }
    cursorPosition = ScreenServices::Cursor();

    switch (selected) {
    case SENSITIVITY_DOWN:
    case SENSITIVITY_UP:
        if (!held) break;
        mouseSensitivity += (selected == SENSITIVITY_UP ? kSensitivityRate : -kSensitivityRate) * dt;
        mouseSensitivity = std::clamp(mouseSensitivity, 0.0f, 100.0f);
        texts[TEXT_SENSITIVITY] = std::to_string(static_cast<int>(mouseSensitivity));
        Subscriber::Send(Message::WithFloat(MSG_SET_SENSITIVITY, 0, mouseSensitivity * kSensitivityToPlayer));
        break;
    case MUSIC_DOWN:
    case MUSIC_UP:
        if (held) ChangeVolume(ScreenSound::MUSIC_GROUP, (selected == MUSIC_UP ? kVolumeRate : -kVolumeRate) * dt, TEXT_MUSIC);
        break;
    case EFFECTS_DOWN:
    case EFFECTS_UP:
        if (held)
            ChangeVolume(ScreenSound::EFFECTS_GROUP, (selected == EFFECTS_UP ? kVolumeRate : -kVolumeRate) * dt,
                         TEXT_EFFECTS);
        break;
    case INVERT_LEFT:
    case INVERT_RIGHT:
        if (!click) break;
        inverted = !inverted;
        texts[TEXT_INVERTED] = inverted ? "true" : "false";
        Subscriber::Send(Message(MSG_SET_INVERT_Y, inverted ? 1 : 0));
        break;
    default: break;
    }
    return true;
}

void OptionsState::Render() {}

void OptionsState::OnResize()
{
    PlaceButtons();
    PlaceTexts();
}

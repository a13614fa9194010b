// The options screen (see OptionsState.h).
#include "flow/OptionsState.h"

#include <algorithm>

#include "flow/ScreenServices.h"
#include "render/Sprite.h"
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
    {0.25f, 0.1f}, {0.6f, 0.3f},  {0.59f, 0.58f}, {0.6f, 0.4f},  {0.6f, 0.5f},
    {0.25f, 0.3f}, {0.25f, 0.6f}, {0.25f, 0.4f},  {0.25f, 0.5f},
};
// The row (as a fraction of the height) each text belongs to; the exit hint has none.
const float kRowFractions[OptionsState::TEXT_COUNT] = {0.0f, 0.3f, 0.6f, 0.4f, 0.5f, 0.3f, 0.6f, 0.4f, 0.5f};

// The screen is drawn for 1920 x 1080: it is laid out in the largest frame of that aspect
// that the window holds, centred, and its arrows, click areas and texts shrink with the
// frame where it is smaller (at 1280 x 720 the rows stand 72 pixels apart, less than an
// 88-pixel arrow).
const Vector2 kDesignSize(1920.0f, 1080.0f);

struct Frame {
    Vector2 origin;
    Vector2 size;
    float scale;
};

Frame LayoutFrame()
{
    const float w = ScreenServices::Width(), h = ScreenServices::Height();
    Frame f;
    f.size.x = std::min(w, h * kDesignSize.x / kDesignSize.y);
    f.size.y = f.size.x * kDesignSize.y / kDesignSize.x;
    f.origin = Vector2((w - f.size.x) / 2, (h - f.size.y) / 2);
    f.scale = std::min(1.0f, f.size.y / kDesignSize.y);
    return f;
}

Vector2 InFrame(const Frame& f, float fx, float fy)
{
    return Vector2(f.origin.x + fx * f.size.x, f.origin.y + fy * f.size.y);
}

// A volume of 0 to 1 as the screen shows it: 0 to 100, truncated.
std::string Percent(float value)
{
    return std::to_string(static_cast<int>(value * 100.0f));
}

const Vector2 kButtonSize(128.0f, 88.0f);
const Vector2 kCursorSize(32.0f, 32.0f);
constexpr float kTextSize = 35.0f;
// The contents of the texts that never change, by text index (the others are values).
const char* const kLabels[OptionsState::TEXT_COUNT] = {
    "To exit press Esc",  nullptr,         nullptr,         nullptr, nullptr, "Sensitivity:",
    "Inverted Controls:", "Music Volume:", "Effect Volume:"};
// The order in which the texts are set up.
const int kTextOrder[OptionsState::TEXT_COUNT] = {0, 1, 3, 4, 2, 5, 7, 8, 6};

}  // namespace

float OptionsState::mouseSensitivity = 50.0f;

void OptionsState::Notify(Message message)
{
    if (message.type == MSG_WINDOW_RESIZED) OnResize();
}

Vector2 OptionsState::ButtonCentre(int button)
{
    return InFrame(LayoutFrame(), kButtonFractions[button][0], kButtonFractions[button][1]);
}

void OptionsState::PlaceButtons()
{
    const Frame f = LayoutFrame();
    background.OnResize();
    background.SetSize(f.size);
    background.SetPixelPosition(InFrame(f, 0.5f, 0.5f));
    // The sprites take the new aspect first: the placement converts pixels with it.
    for (int i : kPlaceOrder) {
        buttons[i].OnResize();
        ScreenServices::ResizeButtonSprites(buttons[i], kButtonSize * f.scale);
        buttons[i].Place(ButtonCentre(i), kClickArea * f.scale, 0);
    }
}

void OptionsState::PlaceTexts()
{
    const Frame f = LayoutFrame();
    const float size = kTextSize * f.scale;
    for (int i = 0; i < TEXT_COUNT; ++i) {
        // A text's position is the top of its box: the row texts stand centred on the
        // row of their arrows, the exit hint keeps its place.
        Vector2 p = InFrame(f, kTextFractions[i][0], kTextFractions[i][1]);
        if (i != TEXT_EXIT) p.y = InFrame(f, 0.0f, kRowFractions[i]).y - 0.6f * size;
        texts[i].SetPosition(p);
        texts[i].SetSize(size);
    }
    texts[TEXT_MUSIC].SetText(Percent(ScreenServices::GroupVolume(true)));
    texts[TEXT_EFFECTS].SetText(Percent(ScreenServices::GroupVolume(false)));
}

void OptionsState::Init()
{
    CreateScene();
    const Frame f = LayoutFrame();
    ScreenServices::MakeSprite(background, kBackground, f.size);
    background.SetPixelPosition(InFrame(f, 0.5f, 0.5f));
    ScreenServices::MakeSprite(cursor, kCursor, kCursorSize);
    for (int i : kPlaceOrder) {
        const char* texture = i % 2 == 0 ? kLeftArrow : kRightArrow;
        buttons[i].AddSprites(texture, texture, texture, kButtonSize * f.scale, 1.0f);
        buttons[i].Place(ButtonCentre(i), kClickArea * f.scale, 0);
    }
    for (int i : kTextOrder) {
        std::string content;
        if (kLabels[i]) content = kLabels[i];
        if (i == TEXT_SENSITIVITY) content = std::to_string(static_cast<int>(mouseSensitivity));
        if (i == TEXT_INVERTED) content = inverted ? "true" : "false";
        ScreenServices::MakeText(texts[i], "Consolas", content, kTextSize);
    }
    PlaceTexts();
    selected = 0;
}

void OptionsState::ChangeVolume(bool music, float delta, int text)
{
    if (!ScreenServices::sound) return;
    // Read back every time, so that a change made elsewhere is continued from.
    const float volume = std::clamp(ScreenServices::GroupVolume(music) + delta, 0.0f, 1.0f);
    ScreenServices::SetGroupVolume(music, volume);
    texts[text].SetText(Percent(volume));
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
    cursor.SetPixelPosition(ScreenServices::Cursor());

    switch (selected) {
        case SENSITIVITY_DOWN:
        case SENSITIVITY_UP:
            if (!held) break;
            mouseSensitivity += (selected == SENSITIVITY_UP ? kSensitivityRate : -kSensitivityRate) * dt;
            mouseSensitivity = std::clamp(mouseSensitivity, 0.0f, 100.0f);
            texts[TEXT_SENSITIVITY].SetText(std::to_string(static_cast<int>(mouseSensitivity)));
            Subscriber::Send(
                Message::WithFloat(MSG_SET_SENSITIVITY, 0, mouseSensitivity * kSensitivityToPlayer));
            break;
        case MUSIC_DOWN:
        case MUSIC_UP:
            if (held)
                ChangeVolume(true, (selected == MUSIC_UP ? kVolumeRate : -kVolumeRate) * dt, TEXT_MUSIC);
            break;
        case EFFECTS_DOWN:
        case EFFECTS_UP:
            if (held)
                ChangeVolume(false, (selected == EFFECTS_UP ? kVolumeRate : -kVolumeRate) * dt, TEXT_EFFECTS);
            break;
        case INVERT_LEFT:
        case INVERT_RIGHT:
            if (!click) break;
            inverted = !inverted;
            texts[TEXT_INVERTED].SetText(inverted ? "true" : "false");
            Subscriber::Send(Message(MSG_SET_INVERT_Y, inverted ? 1 : 0));
            break;
        default:
            break;
    }
    return true;
}

void OptionsState::Render()
{
    ScreenServices::Draw(background);
    for (ClickButton& button : buttons) button.Draw();
    ScreenServices::Draw(cursor);
    for (TextItem& text : texts) ScreenServices::Draw(text);
}

void OptionsState::OnResize()
{
    PlaceButtons();
    cursor.OnResize();
    PlaceTexts();
}

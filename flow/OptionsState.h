// The options screen: mouse sensitivity (0 to 100), music and effect volume (the "Music"
// and "SoundEffects" channel groups, shown 0 to 100) and inverted controls, each row with
// a left and a right arrow. Holding the mouse on an arrow changes a value continuously (a
// full sweep takes 10 s); a click on either inverted-controls arrow toggles it. Escape
// leaves. The settings last until the program ends; nothing is written to a file.
#pragma once

#include "flow/State.h"
#include "render/ClickButton.h"
#include "render/Sprite.h"
#include "render/TextItem.h"

class OptionsState : public State {
public:
    enum Button {
        SENSITIVITY_DOWN = 0,
        SENSITIVITY_UP = 1,
        INVERT_LEFT = 2,
        INVERT_RIGHT = 3,
        MUSIC_DOWN = 4,
        MUSIC_UP = 5,
        EFFECTS_DOWN = 6,
        EFFECTS_UP = 7,
        BUTTON_COUNT = 8,
        NONE = 8,
    };
    enum Text {
        TEXT_EXIT = 0,
        TEXT_SENSITIVITY = 1,
        TEXT_INVERTED = 2,
        TEXT_MUSIC = 3,
        TEXT_EFFECTS = 4,
        TEXT_COUNT = 9,
    };

    static constexpr const char* kBackground = "Assets//Graphics//Sprites//GUI//optionScreen.dds";
    static constexpr const char* kCursor = "Assets//Graphics//Sprites//GUI//cursor.dds";
    static constexpr const char* kLeftArrow = "Assets//Graphics//Sprites//GUI//slider_arrow.dds";
    static constexpr const char* kRightArrow = "Assets//Graphics//Sprites//GUI//slider_arrow_right.dds";

    // Program-wide: it keeps its value between visits.
    static float mouseSensitivity;

    Sprite background;
    Sprite cursor;
    TextItem texts[TEXT_COUNT];
    ClickButton buttons[BUTTON_COUNT];
    // The button under the cursor this frame; NONE when there is none.
    int selected = 0;
    bool inverted = false;

    // MSG_WINDOW_RESIZED lays the screen out again.
    void Notify(Message message) override;
    void Init() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;

    static Vector2 ButtonCentre(int button);

private:
    void PlaceButtons();
    void PlaceTexts();
    void ChangeVolume(bool music, float delta, int text);
};

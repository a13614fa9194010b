// The menu over the frozen level: Continue, Exit, Options and Help in a column over the
// pause picture. The mouse highlights the button under it and a left click confirms it;
// Up and Down highlight too. Escape returns to the level and Enter leaves to the main
// menu, whatever is highlighted. A cursor sprite follows the mouse.
#pragma once

#include "flow/State.h"
#include "render/ClickButton.h"
#include "render/Sprite.h"
#include "shell/Vector2.h"

class PauseMenu : public State {
public:
    enum Button { CONTINUE = 0, EXIT = 1, OPTIONS = 2, HELP = 3, BUTTON_COUNT = 4, NONE = 4 };

    static constexpr const char* kBackground = "Assets//Graphics//Sprites//GUI//pauseScreen.dds";
    static constexpr const char* kArrow = "Assets//Graphics//Sprites//GUI//option_pil.dds";
    static constexpr const char* kCursor = "Assets//Graphics//Sprites//GUI//cursor.dds";
    static constexpr const char* kButtonTextures[BUTTON_COUNT] = {
        "Assets//Graphics//Sprites//GUI//continue.dds", "Assets//Graphics//Sprites//GUI//exit.dds",
        "Assets//Graphics//Sprites//GUI//options.dds", "Assets//Graphics//Sprites//GUI//help_button.dds"};

    Sprite background;
    Sprite arrow;
    Sprite cursor;
    int selected = 0;
    ClickButton buttons[BUTTON_COUNT];
    // A button is highlighted in this frame (the arrow is drawn only then).
    bool active = false;
    int lastEntered = -1;

    // Joins MSG_WINDOW_RESIZED: the menu lays itself out again whether or not it is shown.
    PauseMenu();

    void Notify(Message message) override;
    void Init() override;
    // Shows the level's scene and pauses every sound effect (the music plays on).
    void OnEnter() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;

    static Vector2 ButtonCentre(int button);
};

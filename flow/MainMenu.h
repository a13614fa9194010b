// The title screen: New game, Continue, Options and Exit side by side. Left and Right move
// the highlight arrow, the mouse takes the highlight when it moves onto another button,
// and Enter, Space or a left click confirms the highlighted button. Keys act on release.
#pragma once

#include "flow/ButtonArea.h"
#include "flow/State.h"
#include "shell/Vector2.h"

class MainMenu : public State {
public:
    enum Button { NEW_GAME = 0, CONTINUE = 1, OPTIONS = 2, EXIT = 3, BUTTON_COUNT = 4 };

    int selected = 0;
    // The button that last took the highlight through the mouse; -1 for none.
    int lastEntered = -1;
    ButtonArea buttons[BUTTON_COUNT];
    // Pixel positions of the highlight arrow and of the cursor sprite.
    Vector2 arrowPosition;
    Vector2 cursorPosition;
    // The name id of the menu's music, "Loading".
    int music = -1;

    void Init() override;
    // Plays the menu music, silences every sound effect and shows the menu's scene.
    void OnEnter() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;

    static Vector2 ButtonCentre(int button);
};

// The title screen: New game, Continue, Options and Exit side by side over the title
// picture. Left and Right move the highlight arrow, the mouse takes the highlight when it
// moves onto another button, and Enter, Space or a left click confirms the highlighted
// button. Keys act on release. A cursor sprite follows the mouse.
#pragma once

#include "flow/State.h"
#include "render/ClickButton.h"
#include "render/Sprite.h"
#include "shell/Vector2.h"

class MusicInstance;

class MainMenu : public State {
public:
    enum Button { NEW_GAME = 0, CONTINUE = 1, OPTIONS = 2, EXIT = 3, BUTTON_COUNT = 4 };

    static constexpr const char* kBackground = "Assets//Graphics//Sprites//GUI//titleScreen.dds";
    static constexpr const char* kArrow = "Assets//Graphics//Sprites//GUI//meny_pil.dds";
    static constexpr const char* kCursor = "Assets//Graphics//Sprites//GUI//cursor.dds";
    static constexpr const char* kButtonTextures[BUTTON_COUNT] = {
        "Assets//Graphics//Sprites//GUI//newGame.dds", "Assets//Graphics//Sprites//GUI//continue.dds",
        "Assets//Graphics//Sprites//GUI//options.dds", "Assets//Graphics//Sprites//GUI//exit.dds"};

    Sprite background;
    Sprite arrow;
    Sprite cursor;
    // The menu's music, "Loading"; null when the lists lack it.
    MusicInstance* music = nullptr;
    int selected = 0;
    // The button that last took the highlight through the mouse; -1 for none.
    int lastEntered = -1;
    ClickButton buttons[BUTTON_COUNT];

    void Init() override;
    // Plays the menu music, silences every sound effect and shows the menu's scene.
    void OnEnter() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;

    static Vector2 ButtonCentre(int button);

private:
    void PlaceArrow();
};

// The screen after the player's death: Try again (back to the level, rebuilt from the last
// checkpoint) and Exit (to the main menu, saving the game) under the game-over picture.
// The button under the cursor always takes the highlight; no cursor sprite is drawn. It
// is laid out again at every resize, shrunk alike where the window is under 1024 pixels.
#pragma once

#include "flow/State.h"
#include "render/ClickButton.h"
#include "render/Sprite.h"

class DeathState : public State {
public:
    enum Button { TRY_AGAIN = 0, EXIT = 1, BUTTON_COUNT = 2 };

    static constexpr const char* kBackground = "Assets//Graphics//Sprites//GUI//game_over_sprite.dds";
    static constexpr const char* kArrow = "Assets//Graphics//Sprites//GUI//meny_pil.dds";
    static constexpr const char* kButtonTextures[BUTTON_COUNT] = {
        "Assets//Graphics//Sprites//GUI//try_again.dds", "Assets//Graphics//Sprites//GUI//exit.dds"};

    Sprite background;
    Sprite arrow;
    int selected = 0;
    ClickButton buttons[BUTTON_COUNT];

    void Init() override;
    bool Update() override;
    void Render() override;
    void OnResize() override;

private:
    void PlaceArrow();
};

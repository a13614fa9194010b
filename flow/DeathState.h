// The screen after the player's death: Try again (back to the level, rebuilt from the last
// checkpoint) and Exit (to the main menu, saving the game). The button under the cursor
// always takes the highlight; no cursor sprite is drawn. Its layout is that of start-up.
#pragma once

#include "flow/ButtonArea.h"
#include "flow/State.h"
#include "shell/Vector2.h"

class DeathState : public State {
public:
    enum Button { TRY_AGAIN = 0, EXIT = 1, BUTTON_COUNT = 2 };

    int selected = 0;
    ButtonArea buttons[BUTTON_COUNT];
    Vector2 arrowPosition;

    void Init() override;
    bool Update() override;
    void Render() override;
};

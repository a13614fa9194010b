// The out-of-bounds warning: a sprite and a warning sound that last only while the level
// keeps saying the player is held at its edge (it says so every such frame).
#pragma once

#include "flow/HudSound.h"
#include "render/Sprite.h"

class OutOfBoundsWarning {
public:
    static constexpr const char* kTexture = "Assets\\Graphics\\Sprites\\GUI\\out_of_bounds.dds";

    // The sprite at (w/2, 250), 508 x 108; the sound; hidden.
    void Load();
    // MSG_OUT_OF_BOUNDS with its duration in seconds.
    void OnOutOfBounds(float seconds);
    // End of the HUD update: the timer runs down; once hidden the sound stops.
    void Update(float dt);
    // Queued when shown; every render hides it again.
    void Render();
    void Layout();

    Sprite sprite;
    bool shown = false;
    float timer = -0.1f;
    HudSound sound;
};

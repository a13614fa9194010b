// The checkpoint sign: shown for three seconds in the top right corner after every
// checkpoint, the last HUD sprite drawn.
#pragma once

#include "render/Sprite.h"

class CheckpointSprite {
public:
    static constexpr const char* kTexture = "Assets\\Graphics\\Sprites\\GUI\\checkpoint_sprite.dds";

    // 108 x 108 at (w - 70, 70); hidden.
    void Load();
    // MSG_CHECKPOINT.
    void OnCheckpoint() { timer = displayTime; }
    void Update(float dt) { timer -= dt; }
    bool IsShown() const { return timer > 0.0f; }
    void Render();
    void Reset() { timer = 0.0f; }
    void Layout();

    Sprite sprite;
    float displayTime = 3.0f;
    float timer = 0.0f;
};

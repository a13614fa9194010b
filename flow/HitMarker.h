// The hit marker: shown for its hit time over the crosshair each time a player's shot
// hits; hidden until the first hit.
#pragma once

#include "render/Sprite.h"

class XMLReader;

class HitMarker {
public:
    // Reads "HitMarker" ("sprite", "size" as the scale, "time") under the reader's element
    // and returns the reader there.
    void Load(XMLReader& reader);
    // MSG_PLAYER_HIT_TARGET: shown for the full hit time again.
    void OnHit() { hitTimer = hitTime; }
    void Update(float dt) { hitTimer -= dt; }
    bool IsShown() const { return hitTimer > 0.0f; }
    void Render();
    void Layout() { sprite.OnResize(); }

    Sprite sprite;
    float hitTime = 0.0f;
    float hitTimer = -1.0f;
};

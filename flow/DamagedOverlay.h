// The full-window overlay that flashes when the hull is hit: held for a second at a
// strength that grows as the hull drops, then fading out.
#pragma once

#include "render/Sprite.h"

class XMLReader;

class DamagedOverlay {
public:
    // Reads "DamagedSprite" "sprite" under the reader's element and returns the reader
    // there: a full-window sprite at alpha 0.
    void Load(XMLReader& reader);
    // Hold, then fade; the strength comes from the health bar's values of this frame.
    void Update(float dt, int healthCurrent, int healthMaximum);
    // Queued while flashed or still visible.
    void Render();
    // Held from now for the hold length.
    void Flash();
    // A new level: not shown, alpha 0.
    void Reset();
    // The client size changed: the sprite covers the new window.
    void Layout();

    bool IsDrawn() const { return shown || sprite.alpha > 0.0f; }

    Sprite sprite;
    bool shown = false;
    float holdLength = 1.0f;
    float holdTimer = 0.0f;
};

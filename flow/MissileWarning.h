// The missile warning: an incoming missile makes it sound and, after a dark blink time,
// light up for its show time. Warnings within the blink time of the last accepted one are
// ignored.
#pragma once

#include <cmath>
#include <limits>

#include "flow/HudSound.h"
#include "render/Sprite.h"

class XMLReader;

class MissileWarning : public Sprite {
public:
    // Reads the reader's element ("sprite", "size", "sound", "blinkTime", "showTime"):
    // placed at (w - 120, 240), not lit.
    void Load(XMLReader& reader);
    // The client size changed: refreshed and placed again at (w - 120, 240).
    void OnResize();
    // MSG_MISSILE_WARNING.
    void Alert();
    void Update(float dt) { elapsed += dt; }
    bool IsLit() const { return blinkTime < elapsed && elapsed <= blinkTime + showTime; }
    // Queued while lit.
    void DrawIfLit();
    // A new level: not lit. The lit window includes its end, so idle is just past it.
    void Reset() { elapsed = std::nextafter(showTime + blinkTime, std::numeric_limits<float>::infinity()); }

    HudSound sound;
    float blinkTime = 0.0f;
    float showTime = 0.0f;
    float elapsed = 0.0f;
};

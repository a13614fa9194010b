// The shield bar: the shield against its maximum, a second fill for the part above 100,
// the sound of the shield going down, and the full-window screen-hit overlay shown while
// the shield still holds against a hit. Measured from the left and bottom edges.
#pragma once

#include "flow/HudBar.h"
#include "flow/HudSound.h"

class XMLReader;
struct PlayerGauges;

class ShieldBar : public HudBar {
public:
    // Reads "ShieldBar" under the reader's element and returns the reader there.
    void Load(XMLReader& reader, const PlayerGauges& player);
    Vector2 PositionFromOffset(const Vector2& offset) const override;
    // As every bar, and the screen-hit overlay sized to the new client.
    void Layout() override;

    void Update(float dt, const PlayerGauges& player);
    // The screen-hit overlay while the shield is up, the number, the frame, the fill and
    // the over-shield fill while there is an over-shield.
    void Render();
    // The number shows the value truncated toward zero.
    void SetShieldText(float value);
    // A damage flash: starts the pulse with that length unless one is flagged running.
    void StartDamagePulse(float newLength);
    // The screen-hit overlay is held for its hold length from now; its timer starts at the
    // hold length, so the hold ends at the next update.
    void FlashScreenHit();

    const Sprite& GetOverShieldFill() const { return overShieldFill; }
    const Sprite& GetScreenHit() const { return screenHit; }
    HudSound& GetShutdownSound() { return shutdownSound; }

    static constexpr int kOverShieldThreshold = 100;

    Sprite overShieldFill;
    int maximum = 100;
    int current = 0;  // the shield shown by the last update
    int overShieldThreshold = kOverShieldThreshold;
    int overShieldAmount = 0;
    bool pulseRunning = false;
    HudSound shutdownSound;
    Sprite screenHit;
    bool overlayHold = false;
    float overlayHoldTimer = 0.0f;
    float overlayHoldLength = 2.0f;

protected:
    void PlaceSprites() override;
    void RefreshSprites() override;
    Vector2 overShieldSize;
};

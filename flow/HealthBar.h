// The health bar: the hull against its maximum, measured from the left and bottom edges.
// Its pulse flags itself as running so that a second hit in the middle of the flash does
// not start it over.
#pragma once

#include "flow/HudBar.h"

class XMLReader;
struct PlayerGauges;

class HealthBar : public HudBar {
public:
    // Reads "HealthBar" under the reader's element and returns the reader there.
    void Load(XMLReader& reader, const PlayerGauges& player);
    Vector2 PositionFromOffset(const Vector2& offset) const override;

    void Update(float dt, const PlayerGauges& player);
    // The number, then the fill, then the frame.
    void Render();
    // A damage flash: starts the pulse with that length unless one is flagged running.
    void StartDamagePulse(float newLength);

    int maximum = 0;
    int current = 0;  // the health shown by the last update
    bool pulseRunning = false;
};

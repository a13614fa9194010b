// The resource bar: the player's resources on the way from the last upgrade threshold to
// the next, measured from the right and bottom edges. The number counts from the lower
// threshold; the thresholds move on at every upgrade cost message and travel in the HUD's
// checkpoint record.
#pragma once

#include "flow/HudBar.h"

class XMLReader;
struct PlayerGauges;

class ResourceBar : public HudBar {
public:
    // Reads "ResourceBar" under the reader's element (the root of the HUD elements file)
    // and returns the reader there. Without the element the bar stays unloaded.
    void Load(XMLReader& reader, const PlayerGauges& player);
    Vector2 PositionFromOffset(const Vector2& offset) const override;

    // One frame: the value, the fill fraction, the number and the pulse.
    void Update(float dt, const PlayerGauges& player);
    // The number, then the fill, then the frame.
    void Render();

    // MSG_NEXT_UPGRADE_COST: the upper threshold becomes the lower, the value the upper. The
    // first cost after loading is the first upgrade's and only sets the upper threshold.
    void OnNextUpgradeCost(int threshold);
    // The checkpoint record's thresholds.
    void SetThresholds(int upper, int lower);

    int maximum = 100;  // upper threshold
    int current = 0;
    int minimum = 0;  // lower threshold

private:
    bool costReceived = false;
};

// The part of the HUD's state a checkpoint keeps: the dialogue box and upgrades panel
// slides, the dialogue text and portrait, the solar-flare warning and the resource bar's
// thresholds. The HUD keeps one, every level record one more, and "GUIData.xml" stores it.
#pragma once

#include <string>

#include "shell/Vector2.h"

struct GUISaveData {
    Vector2 dialogueBoxPosition{0.0f, 0.0f};
    float dialogueBoxSlideTimer = 0.0f;  // -1 marks a record without saved HUD state
    bool dialogueBoxSliding = false;
    bool dialogueBoxOpening = false;
    int portraitId = 0;
    std::string boxText;

    Vector2 upgradesPanelPosition{0.0f, 0.0f};
    float upgradesPanelSlideTimer = 0.0f;
    bool upgradesPanelOpening = false;
    bool upgradesPanelSliding = false;
    int upgradesLineCount = 0;
    float upgradesDisplayTimer = 0.0f;

    bool flareWarningRunning = false;
    bool flareStriking = false;
    float flareCountdown = 0.0f;
    float countdownPulseTimer = 0.0f;

    int resourceUpperThreshold = 100;
    int resourceLowerThreshold = 0;

    // Empties the record: positions off screen, slide timer -1 (unset), the rest cleared.
    void Reset()
    {
        *this = GUISaveData();
        dialogueBoxPosition = {-100.0f, -100.0f};
        dialogueBoxSlideTimer = -1.0f;
        upgradesPanelPosition = {-100.0f, -100.0f};
    }
    // A reset record carries no HUD state; the HUD keeps its own when given one.
    bool IsUnset() const { return dialogueBoxSlideTimer == -1.0f; }
};

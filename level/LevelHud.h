// What the running level, its builder and the missions need of the HUD. The HUD (GUI)
// implements it; tests hand in a recording one. The dialogue box side is DialogueDisplay.
#pragma once

#include "level/DialogueDisplay.h"

class Level;
class Sprite;
class Vector3;
struct GUISaveData;
class Mission;

class LevelHud : public DialogueDisplay {
public:
    // Panels and timed instruments back to idle, as when a level is initialised.
    virtual void Reset() = 0;
    // Copies the kept HUD state into the HUD's own save record.
    virtual void FillSaveRecord() = 0;
    virtual const GUISaveData& GetSaveRecord() const = 0;
    // Sets the kept state from the record; an unset record restores the HUD's own.
    virtual void RestoreFromRecord(const GUISaveData& record) = 0;
    // The mission the missions panel and the mission markers show; null for none.
    virtual void ShowMission(Mission* mission) = 0;
    // The level whose entities the enemy markers walk; null when the level goes.
    virtual void SetLevel(Level* level) = 0;
    // The distance readout counts from the given reference and shows its base value.
    virtual void ResetDistance(const Vector3& reference) = 0;
    // The icons of the player's current weapons; a null secondary hides that icon.
    virtual void SetWeaponIcons(const Sprite* primary, const Sprite* secondary) = 0;
};

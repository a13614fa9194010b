// The player's upgrades: an ordered list of resource totals read from the upgrades file.
// When the player's collected resources reach the next total, the weapons and perks filed
// under it are granted (and a dialogue started when the total names one), each gain is
// announced in the HUD's upgrade panel and the next total goes to the HUD. Resources are
// never spent.
#pragma once

#include <map>
#include <string>

#include "shell/GrowingArray.h"

class Player;
class UpgradeTextPanel;

class UpgradesManager {
public:
    struct Threshold {
        int resourceValue = 0;
        int dialogueId = -1;
    };
    struct WeaponEntry {
        int weaponId = -1;
        int replacedWeaponId = -1;
        int slot = 0;
        std::string displayName;
    };
    enum PerkType : int { PERK_SHIELD = 0, PERK_SPEED = 1, PERK_DAMAGE = 2, PERK_HEALTH = 3 };
    struct Perk {
        int type = PERK_SHIELD;
        int value = 0;
    };

    UpgradesManager();

    // Reads "Assets\Root.xml" for the upgrades file and loads it (see Load).
    void Init(Player* player, UpgradeTextPanel* panel);
    // Starts over at the first threshold with the thresholds of the file, then sends
    // MSG_NEXT_UPGRADE_COST with the first total; a file without thresholds sends nothing.
    // Elements without their required values are reported on stderr and left out.
    void Load(const std::string& path);
    // Grants the next threshold when the player's resources have reached it; at most one
    // threshold per call.
    void Update();

    int GetCurrentUpgrade() const { return currentUpgrade; }
    void SetCurrentUpgrade(int index) { currentUpgrade = index; }
    int GetCheckpointUpgrade() const { return checkpointUpgrade; }
    void SetCheckpointUpgrade(int index) { checkpointUpgrade = index; }
    const GrowingArray<Threshold>& GetThresholds() const { return thresholds; }
    const std::multimap<int, WeaponEntry>& GetWeapons() const { return weapons; }
    const std::multimap<int, Perk>& GetPerks() const { return perks; }

private:
    void Announce(const std::string& text);
    void ApplyPerk(const Perk& perk);

    std::multimap<int, WeaponEntry> weapons;
    std::multimap<int, Perk> perks;
    GrowingArray<Threshold> thresholds;
    int currentUpgrade = 0;
    Player* player = nullptr;
    UpgradeTextPanel* panel = nullptr;
    int checkpointUpgrade = 0;
};

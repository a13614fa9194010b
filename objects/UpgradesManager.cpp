// Reading the upgrades file and granting its thresholds as the player's resources grow.
#include "objects/UpgradesManager.h"

#include <cstdio>

#include "objects/Player.h"
#include "objects/ShipStat.h"
#include "objects/UpgradeTextPanel.h"
#include "shell/Message.h"
#include "shell/NameId.h"
#include "shell/Subscriber.h"
#include "shell/XMLReader.h"

// Turns an XML list of resource totals into grants. Load files weapons and perks in multimaps
// keyed by the total of their Upgrade element, while the thresholds keep the totals in file order.
// Update looks only at the threshold currentUpgrade points to, uses its total as the key into both
// maps and then moves on by one. Totals are not sorted, so a small one placed after a larger one
// has to wait for it. Until Init has set a player, Update does nothing.
UpgradesManager::UpgradesManager()
{
    thresholds.Init(8);
}

void UpgradesManager::Init(Player* watched, UpgradeTextPanel* textPanel)
{
    player = watched;
    panel = textPanel;
    XMLReader root;
    root.Open("Assets\\Root.xml");
    const std::string path = root.HasCurrentElement() ? root.ReadChildText("Upgrades") : std::string();
    if (path.empty()) std::fprintf(stderr, "Upgrades: Assets\\Root.xml names no upgrades file\n");
    // Load runs even when no path was found, so the old lists and the index are reset in either
    // case.
    Load(path);
}

void UpgradesManager::Load(const std::string& path)
{
    // Cleared before the file is opened, so a failed read leaves no thresholds and Update grants
    // nothing.
    weapons.clear();
    perks.clear();
    thresholds.count = 0;
    currentUpgrade = 0;
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "Upgrades: cannot read the upgrades file \"%s\"\n", path.c_str());
        return;
    }
    if (reader.GoToChild("Upgrade")) {
        do {
            Threshold threshold;
            if (!reader.ReadAttribute("resource_value", threshold.resourceValue)) {
                std::fprintf(stderr, "Upgrades: an Upgrade without resource_value is left out\n");
                // In a do-while loop, continue jumps to the condition, so the reader still
                // advances to the next sibling.
                continue;
            }
            const int key = threshold.resourceValue;
            if (reader.HasAttribute("dialogue_id"))
                threshold.dialogueId = NameToId(reader.GetString("dialogue_id"));
            thresholds.Add(threshold);

            if (reader.GoToChild("Weapon")) {
                do {
                    WeaponEntry entry;
                    std::string name;
                    if (!reader.ReadAttribute("name", name) || name.empty()) {
                        std::fprintf(stderr, "Upgrades: a Weapon without name is left out\n");
                        continue;
                    }
                    entry.weaponId = NameToId(name);
                    entry.displayName =
                        reader.HasAttribute("display_name") ? reader.GetString("display_name") : name;
                    if (reader.HasAttribute("replace")) {
                        // A replacing weapon is placed by the id it replaces; its weapon_slot is
                        // not read and slot stays 0.
                        entry.replacedWeaponId = NameToId(reader.GetString("replace"));
                    } else {
                        // The file counts slots from 1, the entry from 0: weapon_slot 3 is stored
                        // as 2, and an absent attribute gives 0.
                        int slot = 1;
                        reader.ReadAttribute("weapon_slot", slot);
                        if (slot < 1 || slot > 5) {
                            std::fprintf(stderr,
                                         "Upgrades: weapon_slot %d of \"%s\" is not 1 to 5, left out\n", slot,
                                         name.c_str());
                            continue;
                        }
                        entry.slot = slot - 1;
                    }
                    weapons.emplace(key, entry);
                } while (reader.GoToNextSibling("Weapon"));
                // Climbs back to the Upgrade element, so that its Perk children and then its next
                // sibling can be found.
                reader.GoToParent();
            }
            if (reader.GoToChild("Perk")) {
                do {
                    // The order must match PerkType, since the index becomes the type: "Damage" at
                    // index 2 is PERK_DAMAGE. A name not listed keeps -1 and is rejected below.
                    static const char* const kNames[] = {"Shield", "Speed", "Damage", "Health"};
                    const std::string type = reader.GetString("type");
                    Perk perk;
                    perk.type = -1;
                    for (int i = 0; i < 4; ++i)
                        if (type == kNames[i]) perk.type = i;
                    if (perk.type < 0 || !reader.ReadAttribute("value", perk.value)) {
                        std::fprintf(
                            stderr,
                            "Upgrades: a Perk of type \"%s\" without a known type or value is left out\n",
                            type.c_str());
                        continue;
                    }
                    perks.emplace(key, perk);
                } while (reader.GoToNextSibling("Perk"));
                reader.GoToParent();
            }
        } while (reader.GoToNextSibling("Upgrade"));
    }
    if (thresholds.count > 0) Subscriber::Send(Message(MSG_NEXT_UPGRADE_COST, thresholds[0].resourceValue));
}

void UpgradesManager::Announce(const std::string& text)
{
    if (panel) panel->AddUpgradeText(text);
}

void UpgradesManager::ApplyPerk(const Perk& perk)
{
    char text[64];
    switch (perk.type) {
        case PERK_SHIELD:
            player->SetMaxShieldValue(player->GetMaxShieldValue() + static_cast<float>(perk.value));
            // Only the stat's maximum is raised here; its current value is left for the stat's own
            // recharge to fill.
            if (ShipStat* shield = player->GetShield()) shield->max = player->GetMaxShieldValue();
            std::snprintf(text, sizeof text, "Shield bonus added: %i!", perk.value);
            break;
        case PERK_SPEED:
            player->currentBackAcceleration += static_cast<float>(perk.value);
            player->currentAcceleration += static_cast<float>(perk.value);
            player->currentSideAcceleration += static_cast<float>(perk.value);
            std::snprintf(text, sizeof text, "Speed bonus added: %i!", perk.value);
            break;
        case PERK_DAMAGE:
            std::snprintf(text, sizeof text, "Damage bonus added: %i!", perk.value);
            break;
        case PERK_HEALTH:
            player->SetBaseMaxHealth(player->GetBaseMaxHealth() + static_cast<float>(perk.value));
            player->SetMaxHealth(player->GetMaxHealth() + static_cast<float>(perk.value));
            // Current health rises with both maxima: at 60 of 100, a perk of 25 gives 85 of 125.
            player->SetHealth(player->GetHealth() + static_cast<float>(perk.value));
            std::snprintf(text, sizeof text, "Health bonus added: %i!", perk.value);
            break;
        default:
            return;
    }
    Announce(text);
}

void UpgradesManager::Update()
{
    if (!player) return;
    const int i = currentUpgrade;
    // SetCurrentUpgrade accepts any index, so both ends are checked; an index equal to the count
    // means everything has been granted.
    if (i < 0 || i >= thresholds.count) return;
    // The cast drops the fraction, so 99.9 resources do not yet reach a total of 100.
    const int resources = static_cast<int>(player->GetResources());
    const int key = thresholds[i].resourceValue;
    if (resources < key) return;

    // Entries with equal keys keep their insertion order, so weapons are granted in file order; an
    // empty range grants none.
    const auto [firstWeapon, lastWeapon] = weapons.equal_range(key);
    for (auto it = firstWeapon; it != lastWeapon; ++it) {
        player->ReplaceWeapon(it->second.weaponId, it->second.replacedWeaponId, it->second.slot);
        Announce("New weapon: " + it->second.displayName + "!");
    }
    const auto [firstPerk, lastPerk] = perks.equal_range(key);
    for (auto it = firstPerk; it != lastPerk; ++it) ApplyPerk(it->second);

    if (thresholds[i].dialogueId != -1)
        Subscriber::Send(Message(MSG_START_DIALOGUE, thresholds[i].dialogueId));
    // One step per call: with totals 100 and 200 and 250 resources, this call grants the first and
    // the next call the second.
    ++currentUpgrade;
    if (currentUpgrade < thresholds.count)
        Subscriber::Send(Message(MSG_NEXT_UPGRADE_COST, thresholds[currentUpgrade].resourceValue));
}

// Writing and reading "PlayerData.xml"; see PlayerDataFile.h.
#include "level/PlayerDataFile.h"

#include <cmath>
#include <cstdio>

#include "objects/PlayerSaveData.h"
#include "objects/Ship.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "Player data: %s\n", text.c_str());
}

}  // namespace

// The record is written as it stands, without passing through Check; a record holding bad values
// is only refused when Read loads the file again.
bool PlayerDataFile::Write(const std::string& path, const PlayerSaveData& record)
{
    XMLReader writer;
    writer.CreateInMemory(path, "PlayerData");
    writer.DeleteChildren();
    writer.AddChild("Data");
    writer.SetAttributeFloat("max_health", record.maxHealth);
    writer.SetAttributeFloat("resources", record.resources);
    writer.SetAttributeFloat("max_shield", record.maxShield);
    writer.SetAttributeFloat("current_shield", record.currentShield);
    writer.SetAttributeInt("primary_weapon", record.primaryIndex);
    writer.SetAttributeInt("secondary_weapon", record.secondaryIndex);
    // Steps back up to the root so that Weapons becomes a sibling of Data. Read looks for both
    // directly under the root and would not find Weapons nested inside Data.
    writer.GoToParent();
    writer.AddChild("Weapons");
    // The ids go out in list order, and that order matters: primary_weapon and secondary_weapon
    // are positions in this list. An empty list still leaves a Weapons element, which Read insists
    // on.
    for (int id : record.weaponIds) {
        writer.AddChild("Weapon");
        writer.SetAttributeInt("id", id);
        writer.GoToParent();
    }
    if (!writer.Save()) {
        Report("cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

bool PlayerDataFile::Read(const std::string& path, PlayerSaveData& record)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement() || !reader.GoToChild("Data")) {
        Report("cannot read the player state from \"" + path + "\"");
        return false;
    }
    // Values are gathered in a local record and copied to the caller's only after Check has
    // passed, so every early return leaves the caller's record untouched.
    PlayerSaveData read;
    // Every value is required and must be one the player can live with: a ship saved with
    // no hull, a NaN shield or a weapon slot it lacks would die or break at every retry.
    int missing = 0;
    // Each failed read adds 1, so all six attributes are tried and one report covers however many
    // are absent.
    missing += !reader.ReadAttribute("current_shield", read.currentShield);
    missing += !reader.ReadAttribute("max_health", read.maxHealth);
    missing += !reader.ReadAttribute("max_shield", read.maxShield);
    missing += !reader.ReadAttribute("resources", read.resources);
    missing += !reader.ReadAttribute("primary_weapon", read.primaryIndex);
    missing += !reader.ReadAttribute("secondary_weapon", read.secondaryIndex);
    reader.GoToParent();
    if (missing > 0) {
        Report("\"" + path + "\" lacks some of the player's values");
        return false;
    }
    if (!reader.GoToChild("Weapons")) {
        Report("\"" + path + "\" has no Weapons");
        return false;
    }
    // A Weapons element without any Weapon child is accepted; only the element itself is required.
    if (reader.GoToChild("Weapon")) {
        do {
            int id = -1;
            if (!reader.ReadAttribute("id", id)) {
                Report("\"" + path + "\" has a Weapon without a readable id");
                return false;
            }
            read.weaponIds.Add(id);
        } while (reader.GoToNextSibling("Weapon"));
    }
    const std::string problem = Check(read);
    if (!problem.empty()) {
        Report("\"" + path + "\": " + problem);
        return false;
    }
    record = read;
    return true;
}

std::string PlayerDataFile::Check(const PlayerSaveData& record)
{
    const float values[] = {record.maxHealth, record.resources, record.maxShield, record.currentShield};
    // This test has to come first: every comparison with NaN is false, so a NaN would slip through
    // the range checks below.
    for (float value : values)
        if (!std::isfinite(value)) return "a value is not a finite number";
    // -1 marks a record without saved player state, which the player ignores.
    if (record.maxHealth == -1.0f) return std::string();
    // Only exactly -1 counts as unset; 0 or -5 is refused here.
    if (record.maxHealth <= 0.0f) return "max_health is not above 0";
    if (record.resources < 0.0f) return "resources are negative";
    if (record.maxShield < 0.0f || record.currentShield < 0.0f) return "the shield is negative";
    // With no weapons saved the player takes its default ones, in its weapon slots.
    const int slots = record.weaponIds.count > 0 && record.weaponIds.count < Ship::kWeaponSlots
                          ? record.weaponIds.count
                          : Ship::kWeaponSlots;
    // Indexes count from 0. With two saved weapons and more than two ship slots, slots is 2, so
    // index 1 passes and index 2 is refused.
    if (record.primaryIndex < 0 || record.primaryIndex >= slots || record.secondaryIndex < 0 ||
        record.secondaryIndex >= slots)
        return "a weapon index is outside the weapon list";
    return std::string();
}

// Writing and reading "PlayerData.xml"; see PlayerDataFile.h.
#include "level/PlayerDataFile.h"

#include <cstdio>

#include "objects/PlayerSaveData.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "Player data: %s\n", text.c_str());
}

}  // namespace

bool PlayerDataFile::Write(const std::string& path, const PlayerSaveData& record)
{
    XMLReader writer;
    writer.Create(path, "PlayerData");
    writer.DeleteChildren();
    writer.AddChild("Data");
    writer.SetAttributeFloat("max_health", record.maxHealth);
    writer.SetAttributeFloat("resources", record.resources);
    writer.SetAttributeFloat("max_shield", record.maxShield);
    writer.SetAttributeFloat("current_shield", record.currentShield);
    writer.SetAttributeInt("primary_weapon", record.primaryIndex);
    writer.SetAttributeInt("secondary_weapon", record.secondaryIndex);
    writer.GoToParent();
    writer.AddChild("Weapons");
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
        Report("cannot read the player state from \"" + path + "\"; the player keeps its own");
        return false;
    }
    PlayerSaveData read;
    reader.ReadAttribute("current_shield", read.currentShield);
    reader.ReadAttribute("max_health", read.maxHealth);
    reader.ReadAttribute("max_shield", read.maxShield);
    reader.ReadAttribute("resources", read.resources);
    reader.ReadAttribute("primary_weapon", read.primaryIndex);
    reader.ReadAttribute("secondary_weapon", read.secondaryIndex);
    reader.GoToParent();
    if (reader.GoToChild("Weapons")) {
        if (reader.GoToChild("Weapon")) {
            do {
                int id = -1;
                if (reader.ReadAttribute("id", id))
                    read.weaponIds.Add(id);
                else
                    Report("a Weapon without a readable id is left out");
            } while (reader.GoToNextSibling("Weapon"));
        }
    }
    record = read;
    return true;
}

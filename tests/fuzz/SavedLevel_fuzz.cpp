// Feeds arbitrary bytes to the readers of the saved level set: as each of the four entity
// placement files, as "EngineSaves.xml", "PlayerData.xml" and "GUIData.xml"; then writes
// the records back and reads the written files again, so that no saved file can crash,
// hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "level/EngineSavesFile.h"
#include "level/EntityPlacementFile.h"
#include "level/EventEngine.h"
#include "level/GUIDataFile.h"
#include "level/LevelData.h"
#include "level/PlayerDataFile.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        MessageHub::Create();
        return true;
    }();
    (void)ready;
    // One engine per input: the chains of earlier inputs must not pile up.
    EventEngine events;

    const std::string folder = fuzz::ScratchFolder("saved_level_fuzz").string() + "/";
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string input = folder + "input.xml";
    std::ofstream(input, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    LevelData level;
    const int kinds[] = {ENTITY_KIND_PROP, ENTITY_KIND_ENEMY, ENTITY_KIND_PICK_UP, ENTITY_KIND_TRIGGER_SPOT};
    for (int kind : kinds) {
        XMLReader reader;
        reader.OpenFromText(text);
        if (reader.GoToChild(EntityPlacementFile::ElementName(kind)))
            EntityPlacementFile::Parse(reader, level, kind, &events);
    }
    EngineSavesFile::ReadEventState(input, level.eventState);
    EngineSavesFile::ReadDialogueState(input, level.dialogueState);
    EngineSavesFile::ReadUpgradeState(input, level.currentUpgrade);
    PlayerDataFile::Read(input, level.player);
    GUIDataFile::Read(input, level.gui);

    for (int kind : kinds) {
        GrowingArray<int> indices;
        for (int i = 0; i < level.entities.count; ++i)
            if (level.entities[i].kind == kind) indices.Add(i);
        const std::string path = folder + EntityPlacementFile::RootName(kind) + ".xml";
        EntityPlacementFile::Write(path, indices, level, kind, &events);
        XMLReader reader;
        reader.Open(path);
        if (reader.GoToChild(EntityPlacementFile::ElementName(kind)))
            EntityPlacementFile::Parse(reader, level, kind, &events);
    }
    EngineSavesFile::Write(folder + "EngineSaves.xml", level.eventState, level.dialogueState,
                           level.currentUpgrade);
    EngineSavesFile::ReadEventState(folder + "EngineSaves.xml", level.eventState);
    PlayerDataFile::Write(folder + "PlayerData.xml", level.player);
    PlayerDataFile::Read(folder + "PlayerData.xml", level.player);
    GUIDataFile::Write(folder + "GUIData.xml", level.gui);
    GUIDataFile::Read(folder + "GUIData.xml", level.gui);
    return 0;
}

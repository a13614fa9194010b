// Feeds arbitrary bytes to the spawn points reader, both as a spawn points file and as a
// saved "SpawnPointData.xml", writes the progress back and runs the waves of every spawn
// point, so that no spawn point file can crash, hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "level/LevelData.h"
#include "level/LevelFileIO.h"
#include "level/SpawnPoint.h"
#include "platform/ManualClock.h"
#include "shell/MessageHub.h"
#include "shell/Timer.h"
#include "shell/TimerManager.h"
#include "shell/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ManualClock clock;
    static bool ready = [] {
        MessageHub::Create();
        CreateTimers(&clock);
        GetTimerManager()->timers[TimerManager::GameTimer]->delta = 0.5;
        return true;
    }();
    (void)ready;

    const std::string folder = fuzz::ScratchFolder("spawn_point_fuzz").string() + "/";
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    XMLReader reader;
    reader.OpenFromText(text);
    if (reader.GoToChild("SpawnPoint")) LevelFileIO(folder).ParseSpawnPoints(reader, level, true);

    level.spawnPointDataPath = folder + "input.xml";
    std::ofstream(level.spawnPointDataPath, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    LevelFileIO io(folder);
    io.ReadSpawnPointData(level);
    io.WriteSpawnPointData(level);
    io.ReadSpawnPointData(level);

    for (const SpawnPointData& record : level.spawnPoints) {
        SpawnPoint point;
        point.SetData(record);
        for (int frame = 0; frame < 16 && point.Update(); ++frame)
            MessageHub::Get()->Send(Message(MSG_ENTITY_DIED, point.current_wave < point.waves.count
                                                                 ? point.waves[point.current_wave].enemy_id
                                                                 : -1));
        point.WriteData();
    }
    return 0;
}

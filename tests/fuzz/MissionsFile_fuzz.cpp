// Feeds arbitrary bytes to the mission handler as a level's missions file, then starts every
// mission in turn and plays frames with the messages objectives wait for, so that no
// missions file can crash or hang the missions.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "level/MissionHandler.h"
#include "level/MissionLevel.h"
#include "objects/Entity.h"
#include "objects/EntityFactory.h"
#include "shell/MessageHub.h"

namespace {

class Block : public Entity {
public:
    void Release() override {}
};

// Every spawn id has one live entity until it is "killed"; spheres are kept inactive.
class FuzzLevel : public MissionLevel {
public:
    Entity* FindEntity(int spawnId, int index) override
    {
        return index == 0 && dead.count(spawnId) == 0 ? &block : nullptr;
    }
    Entity* FindInactiveEntity(int) override { return nullptr; }
    int CountLiveEntities(int spawnId) override { return dead.count(spawnId) ? 0 : 2; }
    void AddToInactiveMap(Entity* entity) override { owned.emplace_back(entity); }
    int GetLevelNumber() const override { return 3; }

    Block block;
    std::map<int, bool> dead;
    std::vector<std::unique_ptr<Entity>> owned;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MessageHub::Create();
    const std::string file = (fuzz::ScratchFolder("missions_fuzz") / "Missions.xml").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    static EntityFactory factory{EntityServices()};
    FuzzLevel level;
    MissionHandler handler;
    handler.entityFactory = &factory;
    handler.Load(file, &level);
    handler.currentMission = 0;
    handler.SetMission(0);

    for (int frame = 0; frame < 200; ++frame) {
        if (const Mission* mission = handler.GetCurrentMission()) {
            for (int i = 0; i < mission->objectives.count; ++i) {
                const Objective& objective = mission->objectives[i];
                MessageHub* hub = MessageHub::Get();
                hub->Send(Message(MSG_TRIGGER_SPOT_ENTERED, objective.targetId));
                hub->Send(Message(MSG_PICKED_UP, objective.targetId));
                hub->Send(Message(MSG_ENTITY_DIED, objective.targetId));
                hub->Send(Message(MSG_PLAYER_ACTION, objective.action));
                if (frame % 7 == 0) level.dead[objective.targetId] = true;
            }
        }
        if (!handler.Update(frame % 4 == 0 ? 0.0f : 0.1f)) break;
    }
    // A reload drops everything of the first read.
    handler.Load(file, &level);
    handler.SetMission(static_cast<int>(size % 5));
    handler.Update(0.1f);
    return 0;
}

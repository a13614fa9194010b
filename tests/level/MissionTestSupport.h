// Stand-ins for the mission tests: a level that keeps entities by spawn id in a live and an
// inactive map (the HUD is the level tests' recording one).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "level/LevelWorldSupport.h"
#include "level/MissionLevel.h"
#include "objects/Entity.h"

class MissionTarget : public Entity {
public:
    explicit MissionTarget(int id)
    {
        EntityData data;
        data.kind = ENTITY_KIND_ENEMY;
        data.id = id;
        InitFromSpawnRecord(data);
    }
    void Release() override {}
};

class MissionTestLevel : public MissionLevel {
public:
    Entity* FindEntity(int spawnId, int index) override
    {
        auto [first, last] = live.equal_range(spawnId);
        for (; first != last; ++first)
            if (index-- == 0) return first->second;
        return nullptr;
    }
    Entity* FindInactiveEntity(int spawnId) override
    {
        const auto found = inactive.find(spawnId);
        return found == inactive.end() ? nullptr : found->second;
    }
    int CountLiveEntities(int spawnId) override { return static_cast<int>(live.count(spawnId)); }
    void AddToInactiveMap(Entity* entity) override
    {
        owned.emplace_back(entity);
        inactive.emplace(entity->GetSpawnId(), entity);
    }
    int GetLevelNumber() const override { return levelNumber; }

    Entity* AddLive(int id)
    {
        owned.push_back(std::make_unique<MissionTarget>(id));
        live.emplace(id, owned.back().get());
        return owned.back().get();
    }
    void AddInactive(int id)
    {
        owned.push_back(std::make_unique<MissionTarget>(id));
        inactive.emplace(id, owned.back().get());
    }
    // One live entity of the id leaves play, as a death does.
    void Kill(int id)
    {
        const auto found = live.find(id);
        if (found != live.end()) live.erase(found);
    }

    int levelNumber = 1;
    std::multimap<int, Entity*> live;
    std::multimap<int, Entity*> inactive;
    std::vector<std::unique_ptr<Entity>> owned;
};

// The one holder of the entity catalogues (props, enemies, pick-ups) and of the entity
// ids: it records every id the levels use and hands out fresh ones for drops and for the
// trigger spheres of "Fly to" objectives. It lives for the whole run; its ids are never
// reset, so ids stay unique across levels.
#pragma once

#include <set>
#include <string>

#include "objects/EnemyCatalogue.h"
#include "objects/EntityServices.h"
#include "objects/PickUpCatalogue.h"
#include "objects/PropCatalogue.h"
#include "objects/WeaponArsenal.h"

struct EntityData;
class TriggerSpot;

class EntityFactory {
public:
    // Empty catalogues, no used ids, next id 0; the catalogues make their entities with
    // the engine's services (EntityServices::FromEngine at construction).
    EntityFactory();
    explicit EntityFactory(const EntityServices& services);

    void SetServices(const EntityServices& services);

    // Reads the root file and the three catalogues it names ("PropsDirectory",
    // "EnemyDirectory", "PickUpsDirectory"), sending MSG_LOADING_PROGRESS before each and
    // after the last. A missing key is reported and leaves that catalogue empty.
    void LoadCatalogues(const std::string& rootPath = "Assets\\Root.xml");

    // A new trigger sphere from the record (type 2, meeting only the player), owned by the
    // caller; its id, unless -1, is recorded as used.
    TriggerSpot* CreateTriggerSpot(const EntityData& record);

    // The first id at or above the running counter that is not used, marked as used. The
    // counter never goes back.
    int AllocateId();
    // Records an id a level file gave an entity; -1 records nothing.
    void RecordId(int id);
    bool IsIdUsed(int id) const { return usedIds.count(id) != 0; }
    int GetNextId() const { return nextId; }

    PropCatalogue props;
    EnemyCatalogue enemies;
    PickUpCatalogue pickUps;
    std::set<int> usedIds;

private:
    // Arms the enemies the catalogue makes with the game's weapon types.
    WeaponArsenal arsenal;
    int nextId = 0;
};

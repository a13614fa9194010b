// The checkpoint: the running level written into the level record, from which a retry
// after death rebuilds it and which leaving the game writes to disk.
#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "level/LevelHud.h"
#include "level/MissionHandler.h"
#include "level/SpawnPoint.h"
#include "objects/Entity.h"
#include "objects/Player.h"
#include "objects/UpgradesManager.h"

// Refreshes the level record from the running level. The two lists are emptied and refilled and
// the other values are overwritten, so the same record serves one checkpoint after another. Each
// live object is first told to bring its own record up to date, and only then is that record
// copied, so the two calls must stay in this order. What belongs to an absent handler, engine,
// player or HUD keeps the value the record already had.
void Level::SaveCheckpoint(LevelData& record)
{
    record.size = size;
    if (missionHandler) record.mission = missionHandler->currentMission;

    // Without this a second checkpoint would append its entities to those of the first.
    record.entities.count = 0;
    record.spawnPoints.count = 0;

    const Matrix44* spawn = nullptr;
    // With no transform for the current mission `spawn` stays null and the player keeps the
    // orientation it wrote itself.
    if (missionHandler) {
        auto found = missionHandler->spawnTransforms.find(missionHandler->currentMission);
        if (found != missionHandler->spawnTransforms.end()) spawn = &found->second;
    }
    for (Entity* e : activeEntities) {
        e->WriteSpawnRecord();
        const EntityData& kept = e->GetSpawnRecord();
        if (!kept.saved) continue;
        record.entities.Add(kept);
        EntityData& copy = record.entities[record.entities.count - 1];
        // The list an entity is in decides this flag, whatever its own record says; only the copy
        // is changed.
        copy.active = true;
        // A retry puts the player at the checkpoint's spawn, not where it stood.
        if (copy.kind == ENTITY_KIND_PLAYER && spawn) copy.orientation = *spawn;
    }
    for (auto& [id, e] : inactiveEntities) {
        e->WriteSpawnRecord();
        const EntityData& kept = e->GetSpawnRecord();
        if (!kept.saved) continue;
        record.entities.Add(kept);
        record.entities[record.entities.count - 1].active = false;
    }

    for (SpawnPoint* point : activeSpawnPoints) {
        point->WriteData();
        record.spawnPoints.Add(point->data);
        record.spawnPoints[record.spawnPoints.count - 1].active = true;
    }
    for (SpawnPoint* point : inactiveSpawnPoints) {
        point->WriteData();
        record.spawnPoints.Add(point->data);
        record.spawnPoints[record.spawnPoints.count - 1].active = false;
    }

    if (engines.events) {
        engines.events->TakeSnapshot();
        record.eventState = engines.events->GetSnapshot();
    }
    if (engines.dialogues) {
        engines.dialogues->TakeSnapshot();
        record.dialogueState = engines.dialogues->snapshot;
    }
    if (upgrades) {
        upgrades->SetCheckpointUpgrade(upgrades->GetCurrentUpgrade());
        record.currentUpgrade = upgrades->GetCurrentUpgrade();
    }
    if (player) {
        player->FillSaveRecord();
        record.player = player->GetSaveRecord();
    }
    if (gui) {
        gui->FillSaveRecord();
        record.gui = gui->GetSaveRecord();
    }
}

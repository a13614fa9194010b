// Building a level from its record, in the fixed order the steps rely on: the skybox
// before the entities (active visible entities take its cube map as their reflection),
// the entities before the missions (the "Fly to" spheres take ids after every spawn id is
// reserved, and a mission's start looks its targets up), and every saved state restored
// before the starting mission is set (its start may take a checkpoint of the level).
#include "level/LevelBuilder.h"

#include <cstdio>

#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "level/LevelHud.h"
#include "level/MissionHandler.h"
#include "level/SolarFlareHandler.h"
#include "level/SpawnPoint.h"
#include "objects/Enemy.h"
#include "objects/EntityData.h"
#include "objects/PickUp.h"
#include "objects/Player.h"
#include "objects/Prop.h"
#include "objects/TriggerSpot.h"
#include "objects/UpgradesManager.h"
#include "platform/MessageBox.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Light.h"
#include "render/ModelManager.h"
#include "render/Skybox.h"
#include "render/Texture.h"
#include "render/TextureManager.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"

LevelBuilder::Services LevelBuilder::Services::FromEngine()
{
    Services found;
    if (Engine* engine = Engine::GetInstance()) {
        found.textures = &engine->textureManager;
        found.effects = &engine->effectManager;
        found.models = &engine->modelManager;
    }
    if (MessageHub* hub = MessageHub::Get()) {
        found.events = hub->GetEventEngine();
        found.dialogues = hub->GetDialogueEngine();
    }
    return found;
}

LevelBuilder::SkyEntry LevelBuilder::SkyFor(int levelNumber)
{
    switch (levelNumber) {
        case 1:
            return {"Assets\\Graphics\\Cube Maps\\level01_skybox_Ruv.dds", Vector3(0.0f, 0.0f, 60000.0f)};
        case 3:
            return {"Assets\\Graphics\\Cube Maps\\level03_skybox_Ruv.dds", Vector3(60000.0f, 10000.0f, 0.0f)};
        case 4:
            return {"Assets\\Graphics\\Cube Maps\\level04_skybox_Ruv.dds",
                    Vector3(-288.1f, 35000.4f, -60000.0f)};
        case 5:
            return {"Assets\\Graphics\\Cube Maps\\level05_skybox_Ruv.dds",
                    Vector3(-61200.0f, 33000.4f, 0.0f)};
        default:
            // Level 2, and the sky of every level the table does not know.
            return {"Assets\\Graphics\\Cube Maps\\level02_skybox_RuvTest.dds",
                    Vector3(60000.0f, -14000.0f, 0.0f)};
    }
}

namespace {

// The ship's save record has no place for the speed bonuses, so they follow the upgrade
// index the level is built with: the ship's own accelerations plus the bonus of every
// upgrade before it. Otherwise a retry would keep bonuses earned after the checkpoint and
// add them again when they are earned again, and a continued game would lose them.
void RestoreSpeedBonus(const UpgradesManager& upgrades, Player& player, int index)
{
    float bonus = 0.0f;
    const GrowingArray<UpgradesManager::Threshold>& thresholds = upgrades.GetThresholds();
    for (int i = 0; i < index && i < thresholds.count; ++i) {
        const auto [first, last] = upgrades.GetPerks().equal_range(thresholds[i].resourceValue);
        for (auto it = first; it != last; ++it)
            if (it->second.type == UpgradesManager::PERK_SPEED) bonus += static_cast<float>(it->second.value);
    }
    const Player::Movement& move = player.GetMovement();
    player.currentAcceleration = move.acceleration + bonus;
    player.currentBackAcceleration = move.backAcceleration + bonus;
    player.currentSideAcceleration = move.sideAcceleration + bonus;
}

}  // namespace

LevelBuilder::LevelBuilder() : LevelBuilder(Services::FromEngine()) {}

LevelBuilder::LevelBuilder(const Services& builderServices) : services(builderServices) {}

void LevelBuilder::Init()
{
    // The builder may be made before the game context; the catalogues' entities need it.
    entityFactory.SetServices(EntityServices::FromEngine());
    const Services now = Services::FromEngine();
    if (!services.textures) services.textures = now.textures;
    if (!services.effects) services.effects = now.effects;
    if (!services.models) services.models = now.models;
    if (!services.events) services.events = now.events;
    if (!services.dialogues) services.dialogues = now.dialogues;
    entityFactory.LoadCatalogues();
}

void LevelBuilder::BuildLevel(LevelData& record, Level& level)
{
    if (services.models) services.models->ResetBatchIndices();
    if (services.dialogues) services.dialogues->Reset();
    if (services.events) {
        services.events->ClearRunningChains();
        services.events->LoadEventsFile(record.eventsPath);
    }

    CreateSkybox(record, level);
    CreateEntities(record, level);
    if (!record.spawnPointsPath.empty()) CreateSpawnPoints(record, level);
    if (!record.lightsPath.empty()) LoadLights(record.lightsPath, level);
    if (!record.dialoguesPath.empty()) {
        LoadDialogues(record.dialoguesPath, record);
        if (record.dialogueStatePending) LoadDialogueState(record);
    }
    // The upgrade index of a continued game came with the record; a retry keeps the
    // checkpoint's, which is newer than the saved game's.
    record.dialogueStatePending = false;

    level.missionHandler = missionHandler;
    level.levelNumber = record.level;

    if (UpgradesManager* upgrades = level.upgrades) {
        // A record without an upgrade index (a level read from its files) leaves the upgrades
        // where they are, as the ship keeps its state: the checkpoint's index may lie behind
        // upgrades already earned, and those would be handed out a second time.
        const int index = record.currentUpgrade == -1 ? upgrades->GetCurrentUpgrade() : record.currentUpgrade;
        upgrades->SetCurrentUpgrade(index);
        upgrades->SetCheckpointUpgrade(index);
        if (level.player) RestoreSpeedBonus(*upgrades, *level.player, index);
    }
    if (services.dialogues) services.dialogues->RestoreSnapshot(record.dialogueState);
    if (services.events) services.events->RestoreState(record.eventState);
    if (level.gui) level.gui->RestoreFromRecord(record.gui);
    if (level.player) level.player->RestoreFromRecord(record.player);

    if (missionHandler) {
        missionHandler->Load(record.missionsPath, &level);
        missionHandler->currentMission = record.mission;
        missionHandler->SetMission(record.mission);
    }

    if (!record.levelFilePath.empty()) LoadSolarFlares(record.levelFilePath, level);
}

void LevelBuilder::CreateSkybox(LevelData& record, Level& level)
{
    auto* skybox = new Skybox();
    skybox->effect = services.effects ? services.effects->Get(kSkyboxEffect) : nullptr;
    if (skybox->effect) skybox->skyMapVariable = skybox->effect->GetVariableByName("SkyMap");
    if (!skybox->skyMapVariable.IsValid()) MessageBox::Show("Skybox Cube Map Variable not valid", "Error");
    if (services.textures && !record.skyboxPath.empty())
        skybox->cubeMap = services.textures->Get(record.skyboxPath, true);
    if (skybox->cubeMap && skybox->skyMapVariable.IsValid())
        skybox->skyMapVariable.SetResource(skybox->cubeMap->shaderResourceView);

    // A level built twice into the same object would otherwise lose its first skybox.
    if (level.scene.skybox == level.skybox) level.scene.skybox = nullptr;
    delete level.skybox;
    level.skybox = skybox;
    level.scene.skybox = skybox;

    const SkyEntry entry = SkyFor(record.level);
    level.sky.position = entry.position;
    level.sky.cubeMap = services.textures ? services.textures->Get(entry.cubeMap, true) : nullptr;
    level.SetSkyTextures(services.textures);
}

void LevelBuilder::CreateEntities(LevelData& record, Level& level)
{
    // Indexed: making an entity never adds records, but the copy below must not be kept
    // across a reallocation either.
    for (int i = 0; i < record.entities.count; ++i) {
        EntityData& spawn = record.entities[i];
        switch (spawn.kind) {
            case ENTITY_KIND_PLAYER:
                PlacePlayer(spawn, level);
                break;
            case ENTITY_KIND_ENEMY:
                CreateEnemyFromRecord(spawn, level);
                break;
            case ENTITY_KIND_PROP:
                CreatePropFromRecord(spawn, level);
                break;
            case ENTITY_KIND_TRIGGER_SPOT: {
                TriggerSpot* spot = entityFactory.CreateTriggerSpot(spawn);
                level.AddNonVisibleEntity(spot, spawn.active);
                break;
            }
            case ENTITY_KIND_PICK_UP:
                CreatePickUpFromRecord(spawn, level);
                break;
            default:
                // Projectiles belong to the pool; a checkpoint may have written some.
                break;
        }
    }
}

void LevelBuilder::PlacePlayer(EntityData& spawn, Level& level)
{
    if (!player) return;
    // One ship, one place in the world: a second player record would have it updated twice.
    if (level.player == player) {
        std::fprintf(stderr, "level %d names the player more than once; the first place counts\n",
                     level.levelNumber);
        return;
    }
    player->InitFromSpawnRecord(spawn);
    player->SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
    entityFactory.RecordId(player->GetSpawnId());
    level.AddNonVisibleEntity(player, true);
}

void LevelBuilder::CreateEnemyFromRecord(EntityData& spawn, Level& level)
{
    static const EnemyType kDefaultType;
    const EnemyType* type = entityFactory.enemies.FindType(spawn.nameId);
    Enemy* enemy = entityFactory.enemies.CreateEnemy(type ? *type : kDefaultType);
    enemy->InitFromSpawnRecord(spawn);
    entityFactory.RecordId(enemy->GetSpawnId());
    enemy->waypoints = level.waypoints;
    if (enemy->dropId != -1) {
        VisibleEntity* drop = MakeDrop(enemy->dropId, *enemy, level);
        enemy->dropId = drop->GetSpawnId();
        enemy->drop = drop;
    }
    level.AddEntity(enemy, spawn.active);
}

void LevelBuilder::CreatePropFromRecord(EntityData& spawn, Level& level)
{
    static const PropData kDefaultType;
    const PropData* type = entityFactory.props.Find(spawn.nameId);
    Prop* prop = entityFactory.props.CreateProp(type ? *type : kDefaultType);
    prop->InitFromSpawnRecord(spawn);
    entityFactory.RecordId(prop->GetSpawnId());
    if (prop->GetDropPickUpId() != -1) {
        VisibleEntity* drop = MakeDrop(prop->GetDropPickUpId(), *prop, level);
        prop->SetDropPickUpId(drop->GetSpawnId());
    }
    level.AddEntity(prop, spawn.active);
}

void LevelBuilder::CreatePickUpFromRecord(EntityData& spawn, Level& level)
{
    static const PickUpData kDefaultType;
    const PickUpData* type = entityFactory.pickUps.Find(spawn.nameId);
    PickUp* pickUp = entityFactory.pickUps.CreatePickUp(type ? *type : kDefaultType);
    pickUp->InitFromSpawnRecord(spawn);
    level.AddEntity(pickUp, spawn.active);
}

VisibleEntity* LevelBuilder::MakeDrop(int pickUpType, const Entity& owner, Level& level)
{
    EntityData drop;
    drop.kind = ENTITY_KIND_PICK_UP;
    drop.nameId = pickUpType;
    drop.id = entityFactory.AllocateId();
    drop.eventId = -1;
    drop.active = false;
    drop.health = -1.0f;
    drop.orientation = owner.GetMatrix();
    drop.enterEvent = -1;
    drop.leaveEvent = -1;
    drop.constant = false;
    drop.isMovable = true;
    drop.collidesWithProps = true;
    drop.saved = false;

    static const PickUpData kDefaultType;
    const PickUpData* type = entityFactory.pickUps.Find(pickUpType);
    PickUp* pickUp = entityFactory.pickUps.CreatePickUp(type ? *type : kDefaultType);
    pickUp->InitFromSpawnRecord(drop);
    pickUp->SetActive(false);
    level.AddToInactiveMap(pickUp);
    return pickUp;
}

void LevelBuilder::CreateSpawnPoints(LevelData& record, Level& level)
{
    for (const SpawnPointData& data : record.spawnPoints) {
        auto* point = new SpawnPoint();
        point->SetData(data);
        if (data.active)
            level.activeSpawnPoints.Add(point);
        else
            level.inactiveSpawnPoints.Add(point);
    }
}

void LevelBuilder::LoadLights(const std::string& path, Level& level)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "lights file \"%s\" cannot be read; the level has no directional light\n",
                     path.c_str());
        return;
    }
    if (reader.GoToChild("Light")) level.SetDirectionalLight(CreateLightFromXml(reader));
}

Light* LevelBuilder::CreateLightFromXml(const XMLReader& reader)
{
    const std::string type = reader.GetString("type");
    if (type == "DirectionalLight") {
        auto* light = new Light(Light::kDirectional);
        light->SetBaseDirection(reader.GetVector3("direction"));
        light->UpdateDirection();
        light->SetColour(reader.GetVector4("color"));
        return light;
    }
    if (type == "PointLight") {
        auto* light = new Light(Light::kPoint);
        const Matrix44 orientation = reader.GetMatrix("orientation");
        light->SetPosition(Vector3(orientation(3, 0), orientation(3, 1), orientation(3, 2)));
        light->SetColour(reader.GetVector4("color"));
        float range = 0.0f;
        if (!reader.ReadAttribute("range", range))
            std::fprintf(stderr, "a PointLight without a range lights nothing (range 0)\n");
        light->SetRange(range);
        return light;
    }
    std::fprintf(stderr, "Light of type \"%s\" is neither DirectionalLight nor PointLight; no light\n",
                 type.c_str());
    return nullptr;
}

void LevelBuilder::LoadDialogues(const std::string& path, LevelData& record)
{
    if (!services.dialogues) return;
    XMLReader reader;
    reader.Open(path);
    if (reader.GoToChild("Dialogue")) {
        do {
            services.dialogues->LoadDialogue(reader);
        } while (reader.GoToNextSibling());
    }
    services.dialogues->TakeSnapshot();
    record.dialogueState = services.dialogues->snapshot;
}

void LevelBuilder::LoadDialogueState(LevelData& record)
{
    record.dialogueState = record.continuedDialogueState;
}

void LevelBuilder::LoadSolarFlares(const std::string& levelFilePath, Level& level)
{
    XMLReader reader;
    reader.Open(levelFilePath);
    if (!reader.GoToChild("SolarFlares")) return;
    // The handler joins the flare messages as it is made, after everything the level
    // holds, so the player and the HUD hear a flare's end before it does.
    delete level.solarFlares;
    level.solarFlares = new SolarFlareHandler();
    level.solarFlares->Load(reader);
}

// The level builder on a small fixture level: its fixed order, the entities by kind with
// their drops, the sky table, the lights file, the skybox message box, the saved engine
// states and the upgrade index, the solar flares, and a rebuild from a checkpoint.
#include "level/LevelBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelWorldSupport.h"
#include "level/DialogueEngine.h"
#include "level/EngineSavesFile.h"
#include "level/EventEngine.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "level/MissionHandler.h"
#include "level/SolarFlareHandler.h"
#include "level/SpawnPoint.h"
#include "objects/Enemy.h"
#include "objects/PickUp.h"
#include "objects/PlayerTestSupport.h"
#include "objects/Prop.h"
#include "objects/TriggerSpot.h"
#include "objects/UpgradesManager.h"
#include "platform/MessageBox.h"
#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/Light.h"
#include "render/Skybox.h"
#include "render/Texture.h"
#include "render/TextureManager.h"
#include "shell/NameId.h"

namespace {

using level_world::RecordingHud;

const std::string kFixtures = std::string(STARWAKE_TEST_DIR) + "/fixtures/builder/";

Matrix44 At(float x, float y, float z)
{
    Matrix44 m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

EntityData Spawn(int kind, const std::string& id, bool active, const Matrix44& at = Matrix44(),
                 int nameId = -1)
{
    EntityData record;
    record.kind = kind;
    record.id = NameToId(id);
    record.active = active;
    record.orientation = at;
    record.nameId = nameId;
    return record;
}

// Takes the checkpoints the building asks for, as the save handler does.
class CheckpointTaker : public Subscriber {
public:
    void Notify(Message message) override
    {
        ++taken;
        missionIndex = message.value;
        if (level) level->SaveCheckpoint(*target);
    }
    Level* level = nullptr;
    LevelData record;
    LevelData* target = &record;  // the save handler's record: where the checkpoint goes
    int taken = 0;
    int missionIndex = -1;
};

class LevelBuilderTest : public player_test::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        Make();
        taker.Subscribe(MSG_CHECKPOINT);
        gpu::SetDevice(&device);
        textures = std::make_unique<TextureManager>(&device);
        effects = std::make_unique<EffectManager>();
        LevelBuilder::Services services;
        services.textures = textures.get();
        services.effects = effects.get();
        services.events = MessageHub::Get()->GetEventEngine();
        services.dialogues = MessageHub::Get()->GetDialogueEngine();
        builder = std::make_unique<LevelBuilder>(services);
        builder->player = player.get();
        builder->missionHandler = &missions;
        missions.entityFactory = &builder->entityFactory;
        missions.gui = &hud;
        MessageBox::SetSink([this](const std::string& text, const std::string& caption) {
            boxes.push_back(caption + ": " + text);
        });

        // A rock that drops a crate, and the crate.
        PropData rock;
        rock.dropPickUp = NameToId("Crate");
        builder->entityFactory.props.types[NameToId("DroppingRock")] = rock;
        builder->entityFactory.pickUps.types[NameToId("Crate")] = PickUpData();
    }
    void TearDown() override
    {
        level.reset();
        MessageBox::SetSink({});
        builder.reset();
        effects.reset();
        textures.reset();
        gpu::SetDevice(nullptr);
        PlayerFixture::TearDown();
    }

    // The fixture level: a player (recorded inactive), an inactive gate, a dropping rock, a
    // raider, a trigger zone, an inactive crate, a shot and two spawn points.
    void FillRecord(LevelData& record)
    {
        record.level = 3;
        record.size = 8000.0f;
        record.mission = 0;
        record.skyboxPath = "Assets\\Graphics\\Cube Maps\\level05_skybox_Ruv.dds";
        record.eventsPath = kFixtures + "Events.xml";
        record.lightsPath = kFixtures + "Lights.xml";
        record.missionsPath = kFixtures + "Missions.xml";
        record.dialoguesPath = kFixtures + "Dialogues.xml";
        record.levelFilePath = kFixtures + "Level.xml";
        record.spawnPointsPath = kFixtures + "SpawnPoints.xml";
        record.entities.Add(Spawn(ENTITY_KIND_PLAYER, "Hero", false, At(1, 2, 3)));
        record.entities.Add(Spawn(ENTITY_KIND_PROP, "Gate", false, At(0, 0, 400)));
        EntityData rock = Spawn(ENTITY_KIND_PROP, "Rock", true, At(50, 0, 0), NameToId("DroppingRock"));
        rock.health = 40.0f;
        record.entities.Add(rock);
        EntityData raider = Spawn(ENTITY_KIND_ENEMY, "Raider", true, At(0, 0, 200));
        raider.health = 50.0f;
        record.entities.Add(raider);
        EntityData zone = Spawn(ENTITY_KIND_TRIGGER_SPOT, "Zone", true, At(0, 100, 0));
        zone.radius = 20.0f;
        record.entities.Add(zone);
        record.entities.Add(Spawn(ENTITY_KIND_PICK_UP, "Crate1", false, At(9, 9, 9), NameToId("Crate")));
        record.entities.Add(Spawn(ENTITY_KIND_PROJECTILE, "", true));
        SpawnPointData north, south;
        north.id = NameToId("North");
        north.active = true;
        north.waves.Add(SpawnWave{NameToId("Northwave0"), -1.0f, 2, false, -1});
        south.id = NameToId("South");
        south.waves.Add(SpawnWave{NameToId("Southwave0"), 5.0f, 1, false, -1});
        record.spawnPoints.Add(north);
        record.spawnPoints.Add(south);
    }

    void Build(LevelData& record)
    {
        level.reset();
        level = std::make_unique<Level>();
        taker.level = level.get();
        level->Init(&camera, &hud, &upgrades, record.size);
        builder->BuildLevel(record, *level);
    }

    Entity* Inactive(const std::string& id) { return level->FindInactiveEntity(NameToId(id)); }
    Entity* Live(const std::string& id) { return level->FindEntity(NameToId(id), 0); }

    gpu::NullDevice device;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<EffectManager> effects;
    RecordingHud hud;
    UpgradesManager upgrades;
    MissionHandler missions;
    CheckpointTaker taker;
    std::unique_ptr<LevelBuilder> builder;
    std::unique_ptr<Level> level;
    std::vector<std::string> boxes;
};

TEST_F(LevelBuilderTest, BuildsTheFixtureLevelInItsFixedOrder)
{
    LevelData record;
    FillRecord(record);
    record.player.maxHealth = 150.0f;
    record.player.resources = 77.0f;
    record.gui.flareCountdown = 3.0f;
    record.gui.dialogueBoxSlideTimer = 0.5f;
    record.currentUpgrade = 2;
    hud.calls.clear();
    Build(record);

    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(level->levelNumber, 3);
    EXPECT_EQ(level->missionHandler, &missions);

    // Skybox and sky.
    ASSERT_NE(level->skybox, nullptr);
    EXPECT_EQ(level->scene.skybox, level->skybox);
    ASSERT_NE(level->skybox->cubeMap, nullptr);
    EXPECT_EQ(level->skybox->cubeMap->name, record.skyboxPath);
    ASSERT_NE(level->sky.cubeMap, nullptr);
    EXPECT_EQ(level->sky.cubeMap->name, "Assets\\Graphics\\Cube Maps\\level03_skybox_Ruv.dds");
    EXPECT_EQ(level->sky.position.x, 60000.0f);
    EXPECT_EQ(level->sky.position.y, 10000.0f);

    // Entities by kind; the player in play although its record said inactive.
    EXPECT_EQ(level->player, player.get());
    EXPECT_EQ(level->activeEntities.Find(player.get()), 0);
    EXPECT_FLOAT_EQ(player->GetPosition().y, 2.0f);
    EXPECT_EQ(player->GetVelocity().Length(), 0.0f);
    auto* rock = dynamic_cast<Prop*>(Live("Rock"));
    auto* raider = dynamic_cast<Enemy*>(Live("Raider"));
    ASSERT_TRUE(rock && raider);
    EXPECT_FLOAT_EQ(rock->GetHealth(), 40.0f);
    EXPECT_FLOAT_EQ(raider->GetHealth(), 50.0f);
    ASSERT_NE(level->waypoints, nullptr);
    EXPECT_EQ(raider->waypoints, level->waypoints) << "the builder's enemies search the level's waypoints";
    EXPECT_NE(dynamic_cast<TriggerSpot*>(Live("Zone")), nullptr);
    EXPECT_NE(dynamic_cast<Prop*>(Inactive("Gate")), nullptr);
    EXPECT_NE(dynamic_cast<PickUp*>(Inactive("Crate1")), nullptr);
    for (Entity* e : level->activeEntities) EXPECT_NE(e->GetSpawnRecord().kind, ENTITY_KIND_PROJECTILE);
    EXPECT_EQ(level->activeSpawnPoints.count, 1);
    EXPECT_EQ(level->activeSpawnPoints[0]->id, NameToId("North"));
    EXPECT_EQ(level->inactiveSpawnPoints.count, 1);

    // The rock's drop took the first free id, the mission's sphere the next: entities first.
    EXPECT_EQ(rock->GetDropPickUpId(), 0);
    ASSERT_NE(level->FindInactiveEntity(0), nullptr);
    EXPECT_NE(level->FindEntity(1, 0), nullptr);  // mission 0 started: its sphere is active
    EXPECT_NE(dynamic_cast<TriggerSpot*>(level->FindEntity(1, 0)), nullptr);

    // Lights, dialogues, events and flares.
    ASSERT_NE(level->scene.directionalLight, nullptr);
    EXPECT_EQ(level->scene.directionalLight->GetKind(), Light::kDirectional);
    EXPECT_FLOAT_EQ(level->scene.directionalLight->direction.y, -1.0f);
    EXPECT_FLOAT_EQ(level->scene.directionalLight->colour.w, 2.5f);
    DialogueEngine* dialogues = MessageHub::Get()->GetDialogueEngine();
    EXPECT_EQ(dialogues->dialogues.count(NameToId("Hello")), 1u);
    EXPECT_EQ(dialogues->dialogues.count(NameToId("Later")), 1u);
    EXPECT_NE(MessageHub::Get()->GetEventEngine()->FindEvent(NameToId("OpenGate")), nullptr);
    ASSERT_NE(level->solarFlares, nullptr);
    EXPECT_FLOAT_EQ(level->solarFlares->start_up_time, 2.5f);
    EXPECT_FLOAT_EQ(level->solarFlares->damage_per_second, 7.0f);

    // Restores before the mission: the checkpoint of mission 0 records the restored state.
    EXPECT_EQ(missions.currentMission, 0);
    EXPECT_EQ(taker.taken, 1);
    EXPECT_EQ(taker.missionIndex, 0);
    EXPECT_EQ(taker.record.currentUpgrade, 2);
    EXPECT_FLOAT_EQ(taker.record.player.resources, 77.0f);
    EXPECT_FLOAT_EQ(taker.record.gui.flareCountdown, 3.0f);
    EXPECT_EQ(taker.record.entities.count, 6);  // everything saved: not the shot, drop or sphere
    const std::vector<std::string> hudOrder = {"RestoreFromRecord", "ShowMission", "FillSaveRecord"};
    std::vector<std::string> seen;
    for (const std::string& call : hud.calls)
        if (call == "RestoreFromRecord" || call == "ShowMission" || call == "FillSaveRecord")
            seen.push_back(call);
    EXPECT_EQ(seen, hudOrder);
}

TEST_F(LevelBuilderTest, DropsAreInactiveUnsavedPickUpsAtTheOwner)
{
    LevelData record;
    record.level = 1;
    const int usedBefore = builder->entityFactory.AllocateId();
    EntityData dropping = Spawn(ENTITY_KIND_PROP, "Dropper", true, At(7, 8, 9), NameToId("DroppingRock"));
    record.entities.Add(dropping);
    record.entities.Add(Spawn(ENTITY_KIND_PROP, "Plain", true, At(1, 1, 1), NameToId("NoSuchRock")));
    Build(record);

    auto* dropper = dynamic_cast<Prop*>(Live("Dropper"));
    auto* plain = dynamic_cast<Prop*>(Live("Plain"));
    ASSERT_TRUE(dropper && plain);
    EXPECT_EQ(plain->GetDropPickUpId(), -1);
    const int dropId = dropper->GetDropPickUpId();
    EXPECT_GT(dropId, usedBefore);
    ASSERT_EQ(level->inactiveEntities.size(), 1u);
    auto* crate = dynamic_cast<PickUp*>(level->FindInactiveEntity(dropId));
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->GetSpawnRecord().saved);
    EXPECT_FALSE(crate->GetSpawnRecord().active);
    EXPECT_FLOAT_EQ(crate->GetPosition().z, 9.0f);

    // The prop's death brings its drop into play.
    Subscriber::Send(Message(MSG_ACTIVATE, dropId));
    EXPECT_EQ(level->FindEntity(dropId, 0), crate);
}

TEST_F(LevelBuilderTest, EveryLevelNumberHasItsSky)
{
    struct Case {
        int level;
        const char* file;
        float x, y, z;
    };
    const Case cases[] = {
        {1, "level01_skybox_Ruv.dds", 0, 0, 60000},
        {2, "level02_skybox_RuvTest.dds", 60000, -14000, 0},
        {3, "level03_skybox_Ruv.dds", 60000, 10000, 0},
        {4, "level04_skybox_Ruv.dds", -288.1f, 35000.3984f, -60000},
        {5, "level05_skybox_Ruv.dds", -61200, 33000.3984f, 0},
        {0, "level02_skybox_RuvTest.dds", 60000, -14000, 0},
        {9, "level02_skybox_RuvTest.dds", 60000, -14000, 0},
        {-1, "level02_skybox_RuvTest.dds", 60000, -14000, 0},
    };
    for (const Case& c : cases) {
        const LevelBuilder::SkyEntry sky = LevelBuilder::SkyFor(c.level);
        EXPECT_EQ(std::string(sky.cubeMap), std::string("Assets\\Graphics\\Cube Maps\\") + c.file) << c.level;
        EXPECT_FLOAT_EQ(sky.position.x, c.x) << c.level;
        EXPECT_FLOAT_EQ(sky.position.y, c.y) << c.level;
        EXPECT_FLOAT_EQ(sky.position.z, c.z) << c.level;
    }
    LevelData record;
    record.level = 9;
    Build(record);
    ASSERT_NE(level->sky.cubeMap, nullptr);
    EXPECT_EQ(level->sky.cubeMap->name, "Assets\\Graphics\\Cube Maps\\level02_skybox_RuvTest.dds");

    // The level takes its sky texture out of the manager when it goes.
    const int held = textures->GetCount();
    level.reset();
    EXPECT_EQ(textures->GetCount(), held - 1);
}

TEST_F(LevelBuilderTest, OnlyTheFirstLightCounts)
{
    struct Case {
        const char* file;
        bool light;
        int kind;
    };
    const Case cases[] = {
        {"Lights.xml", true, Light::kDirectional},
        {"PointLight.xml", true, Light::kPoint},
        {"NoLight.xml", false, 0},
    };
    for (const Case& c : cases) {
        LevelData record;
        record.level = 1;
        record.lightsPath = kFixtures + c.file;
        Build(record);
        Light* light = level->scene.directionalLight;
        ASSERT_EQ(light != nullptr, c.light) << c.file;
        if (!light) continue;
        EXPECT_EQ(light->GetKind(), c.kind) << c.file;
        if (c.kind == Light::kPoint) {
            EXPECT_FLOAT_EQ(light->position.y, 6.0f);
            EXPECT_FLOAT_EQ(light->range, 80.0f);
            EXPECT_FLOAT_EQ(light->colour.w, 3.0f);
        }
    }
}

TEST_F(LevelBuilderTest, AnInvalidSkyMapIsReportedAndTheBuildingGoesOn)
{
    LevelBuilder::Services none;
    none.textures = textures.get();
    builder->SetServices(none);
    LevelData record;
    record.level = 2;
    record.entities.Add(Spawn(ENTITY_KIND_PROP, "Rock", true));
    Build(record);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Skybox Cube Map Variable not valid"}));
    EXPECT_NE(Live("Rock"), nullptr);
    EXPECT_NE(level->skybox, nullptr);
}

TEST_F(LevelBuilderTest, SavedEngineStatesAndTheUpgradeIndex)
{
    upgrades.SetCheckpointUpgrade(6);
    upgrades.SetCurrentUpgrade(8);

    // No saved upgrade: the upgrades keep the index they have reached, and the copy follows.
    LevelData fresh;
    fresh.level = 1;
    fresh.currentUpgrade = -1;
    Build(fresh);
    EXPECT_EQ(upgrades.GetCurrentUpgrade(), 8);
    EXPECT_EQ(upgrades.GetCheckpointUpgrade(), 8);

    // A continued game's record carries the saved index: it is set, and the copy follows.
    LevelData saved;
    saved.level = 1;
    saved.currentUpgrade = 4;
    Build(saved);
    EXPECT_EQ(upgrades.GetCurrentUpgrade(), 4);
    EXPECT_EQ(upgrades.GetCheckpointUpgrade(), 4);
    EXPECT_TRUE(saved.dialogueState.Dialogues.empty());

    // The saved dialogue state (read with the saved game) replaces the fresh snapshot at the
    // first build only; a retry builds with the fresh snapshot again, and nothing is read
    // from the engine saves file at a build, so a newer checkpoint's index holds.
    LevelData both;
    both.level = 1;
    both.dialoguesPath = kFixtures + "Dialogues.xml";
    both.engineSavesPath = kFixtures + "EngineSaves.xml";
    ASSERT_TRUE(EngineSavesFile::ReadDialogueState(both.engineSavesPath, both.continuedDialogueState));
    both.dialogueStatePending = true;
    both.currentUpgrade = 4;
    Build(both);
    ASSERT_EQ(both.dialogueState.Dialogues.count(12345), 1u);
    EXPECT_FLOAT_EQ(both.dialogueState.Dialogues[12345].time_since_last_line, 0.75f);
    EXPECT_FALSE(both.dialogueStatePending);
    // The checkpoint after a Shield and a Health upgrade: a retry gives the ship exactly
    // the checkpoint's maxima, and the upgrades stand at its index (an older one would hand
    // the same upgrades out again on top).
    both.currentUpgrade = 5;
    both.player.maxHealth = 140.0f;
    both.player.maxShield = 130.0f;
    both.player.currentShield = 130.0f;
    both.player.primaryIndex = 0;
    both.player.secondaryIndex = 1;
    EntityData ship;
    ship.kind = ENTITY_KIND_PLAYER;
    both.entities.Add(ship);
    for (int retry = 0; retry < 2; ++retry) {
        Build(both);
        EXPECT_EQ(both.dialogueState.Dialogues.count(12345), 0u);
        EXPECT_EQ(both.dialogueState.Dialogues.count(NameToId("Hello")), 1u);
        EXPECT_EQ(upgrades.GetCurrentUpgrade(), 5);
        EXPECT_EQ(upgrades.GetCheckpointUpgrade(), 5);
        EXPECT_FLOAT_EQ(player->GetMaxHealth(), 140.0f);
        EXPECT_FLOAT_EQ(player->GetMaxShieldValue(), 130.0f);
    }

    // Without a saves file the record's snapshot is the one taken after the dialogues.
    LevelData dialoguesOnly;
    dialoguesOnly.level = 1;
    dialoguesOnly.dialoguesPath = kFixtures + "Dialogues.xml";
    Build(dialoguesOnly);
    EXPECT_EQ(dialoguesOnly.dialogueState.Dialogues.count(NameToId("Hello")), 1u);
}

TEST_F(LevelBuilderTest, ALevelFileWithoutSolarFlaresHasNone)
{
    LevelData record;
    record.level = 1;
    record.levelFilePath = kFixtures + "NoFlares.xml";
    Build(record);
    EXPECT_EQ(level->solarFlares, nullptr);
}

TEST_F(LevelBuilderTest, ARebuildFromACheckpointGivesBackTheLevel)
{
    LevelData record;
    FillRecord(record);
    Build(record);

    // Play a little: move the rock, hurt the raider, open the gate, put the zone away,
    // and take the checkpoint of mission 1 (which names a spawn).
    Live("Rock")->SetPosition(Vector4(55, 5, 5, 1));
    dynamic_cast<Enemy*>(Live("Raider"))->SetHealth(20.0f);
    Subscriber::Send(Message(MSG_ACTIVATE, NameToId("Gate")));
    Subscriber::Send(Message(MSG_INACTIVATE, NameToId("Zone")));
    // As in the game, the checkpoint goes into the record the level was built from.
    taker.target = &record;
    missions.SetMission(1);
    ASSERT_EQ(taker.missionIndex, 1);
    EXPECT_EQ(record.mission, 1);

    Build(record);

    EXPECT_EQ(missions.currentMission, 1);
    Entity* rock = Live("Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_FLOAT_EQ(rock->GetPosition().x, 55.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<Prop*>(rock)->GetHealth(), 40.0f);
    auto* raider = dynamic_cast<Enemy*>(Live("Raider"));
    ASSERT_NE(raider, nullptr);
    EXPECT_FLOAT_EQ(raider->GetHealth(), 20.0f);
    EXPECT_NE(Live("Gate"), nullptr);
    EXPECT_EQ(Live("Zone"), nullptr);
    EXPECT_NE(Inactive("Zone"), nullptr);
    EXPECT_NE(Inactive("Crate1"), nullptr);
    // The player stands at the checkpoint's spawn.
    EXPECT_FLOAT_EQ(player->GetPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(player->GetPosition().z, 33.0f);
    EXPECT_EQ(level->activeSpawnPoints.count, 1);
    EXPECT_EQ(level->inactiveSpawnPoints.count, 1);
    // The rock's new drop has a fresh id: ids only grow during a run.
    EXPECT_GT(dynamic_cast<Prop*>(rock)->GetDropPickUpId(), 1);
}

}  // namespace

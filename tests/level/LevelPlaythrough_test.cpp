// The shipped levels played from start to end: each level the directory lists is built by
// the level builder from its own files, then a scripted pilot does what each objective asks
// (flies into the sphere, performs the action, picks the pick-up up, destroys the targets
// one a frame) while the missions, the event chains, the dialogues and the spawn points run
// as in play. Every level must end in MSG_GO_TO_LEVEL for the next number, with every group
// objective counted against live targets; a retry from every checkpoint must end too.
// The world's own update (flight, AI, collisions) is not run: this is the script's path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelWorldSupport.h"
#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/Level.h"
#include "level/LevelBuilder.h"
#include "level/LevelData.h"
#include "level/LevelFileIO.h"
#include "level/MissionHandler.h"
#include "level/SolarFlareHandler.h"
#include "level/SpawnPoint.h"
#include "objects/PlayerTestSupport.h"
#include "objects/TriggerSpot.h"
#include "objects/UpgradesManager.h"
#include "objects/VisibleEntity.h"
#include "platform/MessageBox.h"
#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/ModelManager.h"
#include "render/TextureManager.h"
#include "shell/NameRegistry.h"
#include "support/BusAndClock.h"

namespace {

using level_world::RecordingHud;

constexpr float kFrame = 0.1f;
constexpr int kMaxFrames = 20000;  // over half an hour of play per level

// Takes the checkpoints the missions ask for into the record, as the save handler does.
// While `keep` is set, every checkpoint of a later mission is also written into a record of
// its own (read from the level's files first, as the game's record was), for the retries.
class Checkpoints : public Subscriber {
public:
    // After the message hub exists.
    void Listen() { Subscribe(MSG_CHECKPOINT); }
    void Notify(Message message) override
    {
        if (!level) return;
        level->SaveCheckpoint(*record);
        missions.push_back(message.value);
        if (keep && message.value > 0) {
            auto copy = std::make_unique<LevelData>();
            copy->level = record->level;
            copy->mission = 0;
            keep->LoadLevelByNumber(*copy);
            level->SaveCheckpoint(*copy);
            kept.push_back(std::move(copy));
        }
    }
    Level* level = nullptr;
    LevelData* record = nullptr;
    LevelFileIO* keep = nullptr;
    std::vector<int> missions;  // the mission index of every checkpoint taken
    std::vector<std::unique_ptr<LevelData>> kept;
};

class LevelPlaythrough : public player_test::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        checkpoints.Listen();
        Make();
        gpu::SetDevice(&gpuDevice);
        textures = std::make_unique<TextureManager>(&gpuDevice);
        effects = std::make_unique<EffectManager>();
        models = std::make_unique<ModelManager>(effects.get(), textures.get(), nullptr);
        LevelBuilder::Services services;
        services.textures = textures.get();
        services.effects = effects.get();
        services.models = models.get();
        services.events = MessageHub::Get()->GetEventEngine();
        services.dialogues = MessageHub::Get()->GetDialogueEngine();
        builder = std::make_unique<LevelBuilder>(services);
        builder->player = player.get();
        builder->missionHandler = &missions;
        missions.entityFactory = &builder->entityFactory;
        missions.gui = &hud;
        EntityServices entityServices;
        entityServices.models = models.get();
        entityServices.sounds = &sound;
        entityServices.particles = MessageHub::Get()->GetParticleManager();
        builder->entityFactory.SetServices(entityServices);
        builder->entityFactory.LoadCatalogues();
        MessageBox::SetSink([this](const std::string& text, const std::string& caption) {
            boxes.push_back(caption + ": " + text);
        });
        directory.ReadLevelDirectory("Assets\\LevelData\\LevelDirectory.xml");
        directory.SetEventEngine(MessageHub::Get()->GetEventEngine());
        directory.SetSoundLibrary(&sound.library);
    }

    void TearDown() override
    {
        level.reset();
        MessageBox::SetSink({});
        builder.reset();
        models.reset();
        effects.reset();
        textures.reset();
        gpu::SetDevice(nullptr);
        PlayerFixture::TearDown();
    }

    void Build(LevelData& record)
    {
        level.reset();
        level = std::make_unique<Level>();
        checkpoints.level = level.get();
        checkpoints.record = &record;
        level->Init(&camera, &hud, &upgrades, record.size);
        builder->BuildLevel(record, *level);
    }

    // The spawn points' step of the level update.
    void StepSpawnPoints()
    {
        for (int i = level->activeSpawnPoints.count - 1; i >= 0; --i) {
            SpawnPoint* point = level->activeSpawnPoints[i];
            if (!point->Update()) level->RemoveSpawnPoint(point->id);
        }
    }

    // An entity of the level leaves play as at its death: the bus hears of it, then its
    // chain runs.
    void Kill(Entity* e, int message)
    {
        const int id = e->GetSpawnRecord().id;
        const int chain = e->GetSpawnRecord().eventId;
        Subscriber::Send(Message(message, id));
        if (chain != -1) Subscriber::Send(Message(MSG_TRIGGER_EVENT, chain));
        level->RemoveDeadEntity(e);
    }

    // What the pilot does this frame for the current mission's open objectives; it also
    // breaks whatever prop carries a death chain, as a player shooting about would.
    void Pilot()
    {
        Mission* mission = missions.GetCurrentMission();
        if (!mission) return;
        bool shot = false;
        for (Objective& o : mission->objectives) {
            if (o.done) continue;
            switch (o.type) {
                case OBJECTIVE_FLY_TO:
                    if (auto* sphere = dynamic_cast<TriggerSpot*>(level->FindEntity(o.targetId, 0)))
                        sphere->Touch(player.get());
                    break;
                case OBJECTIVE_ACTION:
                    Subscriber::Send(Message(MSG_PLAYER_ACTION, o.action));
                    break;
                case OBJECTIVE_PICK_UP:
                    if (Entity* e = level->FindEntity(o.targetId, 0)) Kill(e, MSG_PICKED_UP);
                    break;
                default:
                    if (shot) break;
                    if (Entity* e = level->FindEntity(o.targetId, 0)) {
                        Kill(e, MSG_ENTITY_DIED);
                        shot = true;
                    }
                    break;
            }
        }
        for (int i = level->activeEntities.count - 1; i >= 0 && !shot; --i) {
            Entity* e = level->activeEntities[i];
            if (e->GetSpawnRecord().kind == ENTITY_KIND_PROP && e->GetSpawnRecord().eventId != -1 &&
                e->GetSpawnRecord().id != -1) {
                Kill(e, MSG_ENTITY_DIED);
                shot = true;
            }
        }
    }

    // Plays the level built from the record until the missions send it on; the problems
    // seen on the way are returned (empty when the level was finished cleanly).
    std::vector<std::string> Play(LevelData& record)
    {
        std::vector<std::string> problems;
        MessageLog bus({MSG_GO_TO_LEVEL, MSG_START_DIALOGUE, MSG_ACTIVATE_SPAWN_POINT});
        const int number = record.level;
        checkpoints.missions.clear();
        Build(record);
        if (!boxes.empty()) problems.push_back("message box: " + boxes.front());
        if (missions.currentMission < 0) problems.push_back("no mission started");
        EventEngine* events = MessageHub::Get()->GetEventEngine();
        DialogueEngine* dialogues = MessageHub::Get()->GetDialogueEngine();
        // Where each group objective stood when it was done.
        std::vector<const Objective*> groups;
        int frame = 0;
        bool ended = false;
        for (; frame < kMaxFrames && !ended; ++frame) {
            Mission* before = missions.GetCurrentMission();
            std::vector<bool> doneBefore;
            if (before)
                for (const Objective& o : before->objectives) doneBefore.push_back(o.done);
            if (!missions.Update(kFrame)) {
                ended = true;
                break;
            }
            // A group objective must have counted live members when it was done; a group
            // that was not in play when its mission first counted is done at once, unplayed.
            if (before)
                for (int i = 0; i < before->objectives.count; ++i) {
                    const Objective& o = before->objectives[i];
                    if (o.type == OBJECTIVE_DESTROY_ALL && o.done && !doneBefore[i] && o.needed <= 0)
                        problems.push_back("\"" + o.name +
                                           "\" was done before any of its targets was in play");
                }
            Mission* now = missions.GetCurrentMission();
            if (now && now != before)
                for (const Objective& o : now->objectives)
                    if (o.type == OBJECTIVE_DESTROY_ALL && o.done)
                        problems.push_back("\"" + o.name + "\" was done as its mission started");
            events->Update(kFrame);
            dialogues->Update(kFrame);
            StepSpawnPoints();
            Pilot();
        }
        bool next = false;
        for (const Message& m : bus.messages) {
            if (m.type == MSG_GO_TO_LEVEL) next = next || m.value == number + 1;
            if (m.type == MSG_START_DIALOGUE && !dialogues->dialogues.count(m.value))
                problems.push_back("a chain starts the dialogue " + NameRegistry::Get()[m.value] +
                                   " the level lacks");
        }
        if (!ended || !next)
            problems.push_back("the level never sent the game on to level " + std::to_string(number + 1));
        return problems;
    }

    gpu::NullDevice gpuDevice;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<EffectManager> effects;
    std::unique_ptr<ModelManager> models;
    RecordingHud hud;
    UpgradesManager upgrades;
    MissionHandler missions;
    Checkpoints checkpoints;
    std::unique_ptr<LevelBuilder> builder;
    std::unique_ptr<Level> level;
    LevelFileIO directory;
    std::vector<std::string> boxes;
    FrameTime clock{kFrame};
};

TEST_F(LevelPlaythrough, EveryLevelCanBePlayedToItsEndAndFromEachOfItsCheckpoints)
{
    ASSERT_GE(directory.GetLevelDirectory().size(), 3u);
    for (const auto& [number, path] : directory.GetLevelDirectory()) {
        SCOPED_TRACE(path);
        LevelData record;
        record.level = number;
        record.mission = 0;
        ASSERT_TRUE(directory.LoadLevelByNumber(record));
        checkpoints.missions.clear();
        checkpoints.kept.clear();
        checkpoints.keep = &directory;
        const std::vector<std::string> problems = Play(record);
        checkpoints.keep = nullptr;
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        // Mission 0 and every checkpoint mission took a checkpoint.
        ASSERT_FALSE(checkpoints.missions.empty());
        EXPECT_EQ(checkpoints.missions.front(), 0);
        EXPECT_EQ(checkpoints.missions.size(), missions.checkpoints.size() + 1) << "checkpoints taken";
        if (number == directory.GetLevelDirectory().rbegin()->first) {
            EXPECT_NE(level->solarFlares, nullptr) << "the last level is the storm";
        }

        // A death after each checkpoint: the level rebuilt from that checkpoint's record
        // starts at its mission and plays to the end.
        std::vector<std::unique_ptr<LevelData>> retries = std::move(checkpoints.kept);
        EXPECT_EQ(retries.size(), missions.checkpoints.size());
        for (auto& retry : retries) {
            SCOPED_TRACE("retry from mission " + std::to_string(retry->mission));
            const int from = retry->mission;
            const std::vector<std::string> again = Play(*retry);
            EXPECT_EQ(checkpoints.missions.front(), from);
            EXPECT_TRUE(again.empty()) << ::testing::PrintToString(again);
        }
    }
}

}  // namespace

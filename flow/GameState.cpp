// The screen of play: building levels from records and running the frame of play.
#include "flow/GameState.h"

#include <algorithm>

#include "flow/ScreenServices.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "level/SaveHandler.h"
#include "objects/Player.h"
#include "objects/ProjectilePool.h"
#include "render/Camera.h"
#include "render/ModelManager.h"
#include "render/ParticleManager.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"
#include "shell/SoundEngine.h"
#include "shell/Subscriber.h"
#include "shell/TimerManager.h"

GameState::~GameState()
{
    delete level;
    level = nullptr;
    if (saveHandler) saveHandler->level = nullptr;
    if (MessageHub* hub = MessageHub::Get())
        if (ProjectilePool* pool = hub->GetProjectilePool()) pool->SetCurrentLevel(nullptr);
    missionHandler.gui = nullptr;
    delete player;
    player = nullptr;
    // The listener must not follow a camera that is gone (the screens may already have let
    // go of the engine's sound engine when the game is torn down).
    Engine* engine = Engine::GetInstance();
    for (SoundEngine* sound : {ScreenServices::sound, engine ? &engine->soundEngine : nullptr})
        if (sound && camera && sound->listenerCamera == camera) sound->listenerCamera = nullptr;
    delete camera;
    camera = nullptr;
}

void GameState::LinkBuilder()
{
    levelBuilder.missionHandler = &missionHandler;
    missionHandler.entityFactory = &levelBuilder.entityFactory;
}

void GameState::Init()
{
    if (!models)
        if (Engine* engine = Engine::GetInstance()) models = &engine->modelManager;
    if (!player) player = new Player(models ? models->Get(kPlayerModelPath) : nullptr);

    if (!camera) camera = new Camera();
    if (ScreenServices::sound) ScreenServices::sound->listenerCamera = camera;

    player->Load();
    player->SetCamera(camera);

    gui.Init(player, camera);
    missionHandler.gui = &gui;
    upgrades.Init(player, &gui);
    Subscriber::Send(Message(MSG_LOADING_PROGRESS));

    levelBuilder.Init();
    levelBuilder.player = player;
    LinkBuilder();

    music.Init();

    player->FillSaveRecord();
    startingShip = player->GetSaveRecord();
    startingUpgrade = upgrades.GetCurrentUpgrade();
    gui.FillSaveRecord();
    startingHud = gui.GetSaveRecord();
}

void GameState::StartNewGame(LevelData& record) const
{
    record.player = startingShip;
    record.currentUpgrade = startingUpgrade;
    record.gui = startingHud;
}

void GameState::CarryShipInto(LevelData& record) const
{
    if (!player) return;
    player->FillSaveRecord();
    record.player = player->GetSaveRecord();
    record.player.currentShield = record.player.maxShield;
    record.currentUpgrade = upgrades.GetCurrentUpgrade();
}

void GameState::OnEnter()
{
    if (pendingLevel) {
        LoadPendingLevel();
        pendingLevel = nullptr;
    }
    // The level's scene once a level exists (LoadPendingLevel sets it).
    if (scene) ScreenServices::SetCurrentScene(scene);
    ScreenServices::ResumeSounds();
}

void GameState::LoadPendingLevel()
{
    if (!pendingLevel) return;
    LevelData& record = *pendingLevel;
    MessageHub* hub = MessageHub::Get();
    ProjectilePool* pool = hub ? hub->GetProjectilePool() : nullptr;

    if (level) {
        // A retry of the same level keeps its models; another level's are dropped.
        if (level->levelNumber != record.level && models) models->ReleaseAll();
        delete level;
        level = nullptr;
        scene = nullptr;
        // Nothing may fire into, save from or show the level just deleted.
        if (pool) pool->SetCurrentLevel(nullptr);
        if (saveHandler) saveHandler->level = nullptr;
        gui.SetLevel(nullptr);
    }

    if (ParticleManager* particles = hub ? hub->GetParticleManager() : nullptr) {
        particles->ReleaseAllButKept();
        particles->ClearBatches();
    }

    level = new Level();
    if (saveHandler) saveHandler->level = level;
    level->Init(camera, &gui, &upgrades, record.size);
    LinkBuilder();
    levelBuilder.BuildLevel(record, *level);

    scene = &level->scene;
    if (pool) pool->SetCurrentLevel(level);
    music.StartLevel(record);
    if (pool) pool->ReloadModels();
    // The player's ship outlives the model cache: after another level's models were
    // dropped it points at the cache's new copy, never at the freed one.
    if (player && models) player->ReplaceModel(models->Get(kPlayerModelPath));
}

bool GameState::UpdateLevel(float dt)
{
    return !level || level->Update(dt);
}

bool GameState::Update()
{
    const float dt = std::min(GetFrameTime(), kMaxFrameTime);

    // False right after the move to the next level: the level, the missions or this very
    // screen may have been replaced inside that call, so nothing else runs this frame.
    if (!missionHandler.Update(dt)) return true;

    if (UpdateLevel(dt)) {
        if (ScreenServices::KeyReleased(KEY_ESCAPE)) Subscriber::Send(Message(MSG_PAUSE));
    } else {
        if (player) player->StopEngineEffects();
        Subscriber::Send(Message(MSG_PLAYER_DIED));
    }

    upgrades.Update();
    gui.Update(dt);
    music.Update(dt);
    return true;
}

void GameState::Render()
{
    gui.Render();
}

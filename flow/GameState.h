// The screen of play. It owns what lives across levels (the camera, the player's ship, the
// HUD, the level builder, the missions, the upgrades, the level music) and the current
// level, which it replaces whenever it is entered with a pending level record. Its update
// is the frame of play: missions, the level world, pause and death, upgrades, HUD, music.
#pragma once

#include "flow/GUI.h"
#include "flow/State.h"
#include "level/LevelBuilder.h"
#include "level/LevelMusicPlayer.h"
#include "level/MissionHandler.h"
#include "objects/PlayerSaveData.h"
#include "objects/UpgradesManager.h"

class Camera;
class Level;
class ModelManager;
class Player;
class SaveHandler;
struct LevelData;

class GameState : public State {
public:
    // The model the player's ship is made with.
    static constexpr const char* kPlayerModelPath =
        "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae";
    // The longest frame the play runs with: a longer one (a hitch, a breakpoint) counts as
    // this long, so that nothing jumps through walls or past its triggers.
    static constexpr float kMaxFrameTime = 0.1f;

    // The play camera (owned); none until Init.
    Camera* camera = nullptr;
    // The player's ship (owned); none until Init. It survives every level change and retry.
    Player* player = nullptr;
    // The current level (owned); replaced by LoadPendingLevel.
    Level* level = nullptr;
    GUI gui;
    LevelBuilder levelBuilder;
    MissionHandler missionHandler;
    // Game's save handler (not owned); set by Game::Init.
    SaveHandler* saveHandler = nullptr;
    UpgradesManager upgrades;
    // The record of the level to build at the next OnEnter (not owned); set by Game.
    LevelData* pendingLevel = nullptr;
    LevelMusicPlayer music;
    // The model cache a change of level empties (not owned): the engine's, taken by Init
    // unless one was given.
    ModelManager* models = nullptr;
    // The ship, the upgrade index and the HUD as Init leaves them (none saved before Init).
    PlayerSaveData startingShip;
    int startingUpgrade = -1;
    GUISaveData startingHud;

    GameState() = default;
    // The level goes first (it still talks to the HUD and the pool), then the player and
    // the camera.
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Creates the player, the camera and the HUD, has the upgrades and the entity
    // catalogues loaded and links the builder, the missions and the music.
    void Init() override;
    // Builds the pending level if there is one, makes the level's scene current and
    // resumes the sound effects the pause menu paused.
    void OnEnter() override;
    // One frame of play; always true.
    bool Update() override;
    // The HUD; the level itself is drawn by the frame renderer from its scene.
    void Render() override;

    // Replaces the current level by one built from the pending record.
    virtual void LoadPendingLevel();

    // A new game's record carries the ship, the upgrade index and the HUD the first game of
    // the run started with: the ship otherwise keeps its state from level to level and the
    // HUD its last checkpoint's, so a second new game would start with the first one's
    // weapons, resources, upgrades and upgrade costs.
    void StartNewGame(LevelData& record) const;
    // The next level's record carries the ship as it is and the upgrade index it reached, as
    // a checkpoint would: the ship keeps its state into the next level, and a game saved
    // before that level's first checkpoint (quit during its cutscene) keeps it too. The
    // shield starts full, as a level's start gives it.
    void CarryShipInto(LevelData& record) const;

protected:
    // The level's frame; false when the player is dead. No level means nobody died.
    virtual bool UpdateLevel(float dt);
    // The builder and the missions point at each other and the missions make their spheres
    // through the builder's entity factory.
    void LinkBuilder();
};

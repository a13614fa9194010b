// The screen of play. It owns what lives across levels (the camera, the player's ship, the
// HUD, the level builder, the missions, the upgrades, the level music) and the current
// level, which it replaces whenever it is entered with a pending level record.
//
// Today it is the bare screen with its camera: the other members do not exist yet, no level can be built, and
// its scene stays none. Game already drives it exactly as it will drive the full one.
#pragma once

#include "flow/State.h"

class Camera;
class SaveHandler;
struct LevelData;

class GameState : public State {
public:
    // The play camera (owned); none until the camera is built by Init.
    Camera* camera = nullptr;
    // Game's save handler (not owned); set by Game::Init.
    SaveHandler* saveHandler = nullptr;
    // The record of the level to build at the next OnEnter; set by Game.
    LevelData* pendingLevel = nullptr;

    GameState() = default;
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Creates the camera and reports loading progress.
    void Init() override;
    // Builds the pending level if there is one, makes the level's scene current and
    // resumes the sound effects the pause menu paused.
    void OnEnter() override;
    bool Update() override;
    void Render() override;

    // Replaces the current level by one built from the pending record.
    virtual void LoadPendingLevel();
};

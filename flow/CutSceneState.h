// The screen that plays the cutscene before a level, over GameState (or over the main menu
// after the last level). Its scene is the cutscene that Game::StartLevel made current.
// Playback (the cutscene's update and its end or skip) comes with the cutscenes.
#pragma once

#include "flow/State.h"

class CutsceneLibrary;

class CutSceneState : public State {
public:
    // Game's cutscene library (not owned); given by Game::Init.
    CutsceneLibrary* library = nullptr;

    void Init() override;
    bool Update() override;
    void Render() override;
    // The cutscene being played.
    Scene* GetScene() override;
};

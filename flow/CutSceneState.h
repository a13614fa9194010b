// The screen that plays the cutscene before a level, over GameState (or over the main menu
// after the last level). Its scene is the cutscene that Game::StartLevel made current. It
// updates the cutscene every frame, ends it at its end time or when the player skips it
// (a first Enter, Space, Escape or click shows the skip prompt; Enter while it shows
// skips), draws "Loading..." in the last frame and then pops itself.
#pragma once

#include <string>

#include "flow/State.h"
#include "render/TextItem.h"

class CutsceneLibrary;

class CutSceneState : public State {
public:
    static constexpr float kPromptTime = 5.0f;
    static constexpr const char* kPromptText = "Press Enter to skip ";
    static constexpr const char* kLoadingText = "Loading...";

    // Game's cutscene library (not owned); given by Game::Init.
    CutsceneLibrary* library = nullptr;

    void Init() override;
    void OnEnter() override;
    bool Update() override;
    void Render() override;
    // The cutscene being played; null when none is.
    Scene* GetScene() override;

    TextItem text;
    float promptTimer = 0.0f;
    bool finished = false;
};

// The screen of play (see GameState.h for what it holds today).
#include "flow/GameState.h"

#include "flow/ScreenServices.h"
#include "render/Camera.h"
#include "shell/MessageHub.h"

GameState::~GameState() { delete camera; }

void GameState::Init()
{
    if (!camera) camera = new Camera();
    Subscriber::Send(Message(MSG_LOADING_PROGRESS));
}

void GameState::OnEnter()
{
    if (pendingLevel) {
        LoadPendingLevel();
        pendingLevel = nullptr;
    }
    if (scene) ScreenServices::SetCurrentScene(scene);
    ScreenServices::ResumeSounds();
}

bool GameState::Update() { return true; }

void GameState::Render() {}

void GameState::LoadPendingLevel() {}

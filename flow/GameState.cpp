// The screen of play (see GameState.h for what it holds today).
#include "flow/GameState.h"

#include "flow/ScreenServices.h"
#include "render/Camera.h"
#include "shell/MessageHub.h"
#include "shell/Subscriber.h"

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

bool GameState::Update()
{
    // The level's frame comes first once levels exist; with it running, Escape pauses.
    if (ScreenServices::KeyReleased(KEY_ESCAPE)) Subscriber::Send(Message(MSG_PAUSE));
    return true;
}

void GameState::Render() {}

void GameState::LoadPendingLevel() {}

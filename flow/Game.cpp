// The state machine: messages 0 to 12 turned into pushes and pops of the screen stack.
#include "flow/Game.h"

#include <string>

#include "flow/CreditState.h"
#include "flow/CutSceneState.h"
#include "flow/DeathState.h"
#include "flow/GameState.h"
#include "flow/HelpState.h"
#include "flow/MainMenu.h"
#include "flow/OptionsState.h"
#include "flow/PauseMenu.h"
#include "flow/ScreenServices.h"
#include "level/CutsceneLibrary.h"
#include "level/SaveHandler.h"
#include "objects/WeaponsDirectory.h"
#include "platform/MessageBox.h"
#include "shell/Input.h"
#include "shell/MasterTimer.h"
#include "shell/MessageHub.h"
#include "shell/TimerManager.h"

Game::Game() : Game(nullptr, nullptr) {}

Game::Game(std::unique_ptr<SaveHandler> saves, std::unique_ptr<CutsceneLibrary> cutscenes)
    : saveHandler(saves ? std::move(saves) : std::make_unique<SaveHandler>()),
      cutsceneLibrary(cutscenes ? std::move(cutscenes) : std::make_unique<CutsceneLibrary>())
{
    stack.Init(1);
}

Game::~Game()
{
    UnsubscribeAll();
    // The states outlive every pop; they go with the game, before the objects they point to.
    for (State*& state : states) {
        delete state;
        state = nullptr;
    }
    gameState = nullptr;
    cutsceneLibrary.reset();
    saveHandler.reset();
}

GameState* Game::CreateGameState()
{
    return new GameState();
}

State* Game::CreateState(int index)
{
    switch (index) {
        case MAIN_MENU:
            return new MainMenu();
        case OPTIONS_STATE:
            return new OptionsState();
        case DEATH_STATE:
            return new DeathState();
        case PAUSE_MENU:
            return new PauseMenu();
        case CUTSCENE_STATE:
            return new CutSceneState();
        case CREDIT_STATE:
            return new CreditState();
        case HELP_STATE:
            return new HelpState();
        default:
            return nullptr;
    }
}

void Game::Init()
{
    for (int type = MSG_POP_STATE; type <= MSG_GO_TO_LEVEL; ++type) Subscribe(type);
    saveHandler->Init();
    cutsceneLibrary->Load();
    // Before any state: the player and the enemy catalogues create their weapons by type.
    LoadWeaponsDirectory();

    // Built and initialised one at a time, in this order: their loading reports progress
    // to the loading screen in this order.
    static constexpr int kInitOrder[] = {DEATH_STATE, MAIN_MENU,    CUTSCENE_STATE, GAME_STATE,
                                         PAUSE_MENU,  CREDIT_STATE, OPTIONS_STATE,  HELP_STATE};
    for (int index : kInitOrder) {
        State* state = nullptr;
        if (index == GAME_STATE) {
            gameState = CreateGameState();
            state = gameState;
        } else {
            state = CreateState(index);
        }
        states[index] = state;
        if (!state) continue;
        state->Init();
        if (auto* cutscenes = dynamic_cast<CutSceneState*>(state)) cutscenes->library = cutsceneLibrary.get();
        if (index == GAME_STATE) gameState->saveHandler = saveHandler.get();
        if (index == PAUSE_MENU) state->renderBelow = true;
    }

    Send(Message(MSG_PUSH_MAIN_MENU));
    if (TimerManager* timers = GetTimerManager()) timers->master->Update();
    Send(Message(MSG_LOADING_PROGRESS));
}

void Game::Notify(Message message)
{
    LevelData& record = saveHandler->record;
    switch (message.type) {
        case MSG_POP_STATE:
            PopState();
            break;
        case MSG_PUSH_GAME_STATE:
            PushState(GAME_STATE);
            break;
        case MSG_PLAYER_DIED:
            if (gameState) gameState->pendingLevel = &record;
            PushState(DEATH_STATE);
            break;
        case MSG_PUSH_MAIN_MENU:
            PushState(MAIN_MENU);
            break;
        case MSG_PAUSE:
            if (states[PAUSE_MENU] && gameState) states[PAUSE_MENU]->scene = gameState->GetScene();
            PushState(PAUSE_MENU);
            break;
        case MSG_PUSH_CREDITS:
            PushState(CREDIT_STATE);
            break;
        case MSG_QUIT:
            quit = true;
            break;
        case MSG_CONTINUE_GAME:
            // A save that cannot be read whole starts nothing; the player is told so.
            if (!saveHandler->Load("Load")) {
                MessageBox::Show("Saved game could not be loaded", "");
                break;
            }
            StartLevel(record);
            break;
        case MSG_PUSH_OPTIONS:
            PushState(OPTIONS_STATE);
            break;
        case MSG_PUSH_HELP:
            PushState(HELP_STATE);
            break;
        case MSG_POP_TWICE:
            PopState();
            if (stack.count > 0) PopState();
            break;
        case MSG_NEW_GAME:
            if (!saveHandler->Load("NewGame")) {
                MessageBox::Show("The first level could not be loaded", "");
                break;
            }
            if (gameState) gameState->StartNewGame(record);
            StartLevel(record);
            break;
        case MSG_GO_TO_LEVEL:
            if (saveHandler->HasLevel(message.value)) {
                saveHandler->ResetLevelData();
                record.level = message.value;
                record.mission = 0;
                if (!saveHandler->LoadLevelByNumber()) {
                    // The record is empty now: leaving play saves nothing over the saved game.
                    MessageBox::Show("Level " + std::to_string(message.value) + " could not be loaded", "");
                    StartLevel(record);
                    break;
                }
                if (gameState) gameState->CarryShipInto(record);
                StartLevel(record);
            } else {
                // Past the last level the record stays at the last level's last checkpoint:
                // leaving saves that, and Continue plays the end of the game again. The ending
                // cutscene (the one of the number after the last level) still plays.
                if (gameState && Top() == gameState) PopState();
                PlayCutscene(message.value);
            }
            break;
        default:
            break;
    }
}

void Game::StartLevel(LevelData& record)
{
    if (saveHandler->HasLevel(record.level)) {
        // Pushed first, so that its OnEnter runs before the record is pending and only
        // restores the scene; the level is built by the next entry.
        if (gameState && Top() != gameState) PushState(GAME_STATE);
        if (gameState) gameState->pendingLevel = &record;
    } else if (gameState && Top() == gameState) {
        PopState();
    }

    if (!PlayCutscene(record.level) && gameState && Top() == gameState) gameState->OnEnter();
}

bool Game::PlayCutscene(int levelNumber)
{
    if (!cutsceneLibrary->HasCutscene(levelNumber)) return false;
    cutsceneLibrary->ResetCutscene(levelNumber);
    ScreenServices::SetCurrentScene(cutsceneLibrary->GetCutscene(levelNumber));
    cutsceneLibrary->current = levelNumber;
    PushState(CUTSCENE_STATE);
    return true;
}

void Game::PushState(int index)
{
    if (index < 0 || index >= STATE_COUNT || !states[index]) return;
    stack.Add(states[index]);
    states[index]->OnEnter();
    FollowTopWithTheMouse();
}

void Game::FollowTopWithTheMouse()
{
    // The level steers from the mouse's motion; every screen points with it.
    if (Input* input = ScreenServices::GetInput()) input->SetMouseLook(gameState && Top() == gameState);
}

void Game::PopState()
{
    // The bottom state (the main menu) stays: a screen that pops once too often must not
    // leave the frame loop without a screen.
    if (stack.count <= 1) return;
    if (gameState && Top() == gameState) saveHandler->Save();
    --stack.count;
    Top()->OnEnter();
    FollowTopWithTheMouse();
}

void Game::ResizeStates()
{
    for (int i = stack.count - 1; i >= 0; --i) stack[i]->OnResize();
    // The screens that lay themselves out from the window also follow a resize made while
    // they are off the stack: their click areas must be where they draw when next shown.
    // (The pause menu follows the resize message itself; the level, the cutscene and the
    // credits lay out nothing here.)
    for (int index : {MAIN_MENU, OPTIONS_STATE, DEATH_STATE, HELP_STATE}) {
        State* state = states[index];
        if (!state) continue;
        bool stacked = false;
        for (int i = 0; i < stack.count; ++i) stacked = stacked || stack[i] == state;
        if (!stacked) state->OnResize();
    }
}

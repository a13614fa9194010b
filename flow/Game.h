// The screen flow of the whole program: a stack of screens over eight state objects that
// live for the whole run, driven by the bus messages 0 to 12 (MSG_POP_STATE to
// MSG_GO_TO_LEVEL). Game also owns what outlives a level: the save handler with the level
// record and the cutscene library.
//
// After Init the bottom of the stack is always the main menu: no pop removes it.
#pragma once

#include <memory>

#include "flow/State.h"
#include "shell/GrowingArray.h"
#include "shell/Subscriber.h"

class CutsceneLibrary;
class GameState;
class SaveHandler;
struct LevelData;

class Game : public Subscriber {
public:
    // The state objects by index; the messages name them by these.
    enum StateIndex {
        GAME_STATE = 0,
        MAIN_MENU = 1,
        OPTIONS_STATE = 2,
        DEATH_STATE = 3,
        PAUSE_MENU = 4,
        CUTSCENE_STATE = 5,
        CREDIT_STATE = 6,
        HELP_STATE = 7,
        STATE_COUNT = 8,
    };

    // Set by MSG_QUIT: the frame loop ends the program when the top state's update then
    // returns false.
    bool quit = false;
    // The state the frame loop is updating this frame (written by the frame loop).
    State* currentState = nullptr;
    // The screen stack; the last element is the top. Popping never destroys a state.
    GrowingArray<State*> stack;
    // The eight states (owned), filled by Init.
    State* states[STATE_COUNT] = {};
    GameState* gameState = nullptr;

    Game();
    // A null save handler or library means the game's own.
    Game(std::unique_ptr<SaveHandler> saves, std::unique_ptr<CutsceneLibrary> cutscenes);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Subscribes to 0..12, starts the save handler and the cutscene library, builds and
    // initialises the states, pushes the main menu, ticks the master timer and reports
    // loading progress.
    void Init();
    void Notify(Message message) override;

    // Starts the level the record names, with its cutscene first when it has one.
    void StartLevel(LevelData& record);
    // Plays the cutscene of a level number when there is one; false when there is none.
    bool PlayCutscene(int levelNumber);
    void PushState(int index);
    // Removes the top (saving first when it is GameState) and enters the one below. The
    // bottom state is never removed.
    void PopState();
    // OnResize of every stacked state, top first, then of the menu screens off the stack.
    void ResizeStates();

    // The top of the stack; null while it is empty.
    State* Top() const { return stack.count > 0 ? stack[stack.count - 1] : nullptr; }

    SaveHandler& GetSaveHandler() { return *saveHandler; }
    CutsceneLibrary& GetCutsceneLibrary() { return *cutsceneLibrary; }

protected:
    // The state objects of the game; tests give their own. CreateGameState must give the
    // object for GAME_STATE, CreateState every other index.
    virtual GameState* CreateGameState();
    virtual State* CreateState(int index);

private:
    // Mouse look while the level is on top, a pointer over every screen.
    void FollowTopWithTheMouse();

    std::unique_ptr<SaveHandler> saveHandler;
    std::unique_ptr<CutsceneLibrary> cutsceneLibrary;
};

// The interface of every screen that Game keeps on its stack: one frame of logic, the
// sprites and texts of the frame, entering (becoming the top), and laying out again after
// a resize. A state names the 3D scene shown behind it; entering makes that scene current.
#pragma once

#include <memory>

#include "shell/Subscriber.h"

class Scene;

class State : public Subscriber {
public:
    State();
    ~State() override;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The scene this state shows: its own (CreateScene), the level's (GameState, and
    // PauseMenu, given it by Game) or the cutscene playing.
    Scene* scene = nullptr;
    // While this state is on top, the frame loop renders the state below it first.
    bool renderBelow = false;

    // Builds the screen once, right after construction.
    virtual void Init() = 0;
    // Called whenever the state becomes the top of the stack (pushed or uncovered).
    // The default makes GetScene the current scene.
    virtual void OnEnter();
    // One frame. False asks to stop; the program ends only when Game's quit flag is set.
    virtual bool Update() = 0;
    // Queues the screen's sprites and texts for the frame.
    virtual void Render() = 0;
    virtual Scene* GetScene();
    // Lays the screen out again for the client size; the default keeps the layout.
    virtual void OnResize();

protected:
    // Gives the state an empty scene of its own (nothing of a level shows behind it),
    // deleted with the state.
    void CreateScene();

private:
    std::unique_ptr<Scene> ownScene;
};

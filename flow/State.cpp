// Defaults shared by the screens.
#include "flow/State.h"

#include "flow/ScreenServices.h"
#include "render/Scene.h"

// Gives screens their defaults: CreateScene builds one scene and reuses it on later calls, and
// OnEnter makes GetScene's result current.
State::State() = default;

State::~State() = default;

void State::CreateScene()
{
    if (!ownScene) ownScene = std::make_unique<Scene>();
    scene = ownScene.get();
}

void State::OnEnter()
{
    ScreenServices::SetCurrentScene(GetScene());
}

Scene* State::GetScene()
{
    return scene;
}

void State::OnResize() {}

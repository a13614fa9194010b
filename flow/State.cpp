// Defaults shared by the screens.
#include "flow/State.h"

#include "flow/CurrentScene.h"

void State::OnEnter() { SetCurrentScene(GetScene()); }

Scene* State::GetScene() { return scene; }

void State::OnResize() {}

// The current scene pointer (see CurrentScene.h).
#include "flow/CurrentScene.h"

namespace {
Scene* gCurrentScene = nullptr;
}

Scene* GetCurrentScene() { return gCurrentScene; }

void SetCurrentScene(Scene* scene) { gCurrentScene = scene; }

// The cutscene screen (see CutSceneState.h).
#include "flow/CutSceneState.h"

#include "level/CutsceneLibrary.h"

void CutSceneState::Init() {}

bool CutSceneState::Update() { return true; }

void CutSceneState::Render() {}

Scene* CutSceneState::GetScene() { return library ? library->GetCutscene(library->current) : nullptr; }

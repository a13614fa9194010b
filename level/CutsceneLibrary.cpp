// The cutscene library (see CutsceneLibrary.h).
#include "level/CutsceneLibrary.h"

void CutsceneLibrary::Load() {}

bool CutsceneLibrary::HasCutscene(int /*level*/) const { return false; }

Scene* CutsceneLibrary::GetCutscene(int /*level*/) { return nullptr; }

void CutsceneLibrary::ResetCutscene(int /*level*/) {}

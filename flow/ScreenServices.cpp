// The screens' engine services (see ScreenServices.h).
#include "flow/ScreenServices.h"

Input* ScreenServices::input = nullptr;
SoundEngine* ScreenServices::sound = nullptr;

void ScreenServices::ResumeSounds() {}

void ScreenServices::PauseSounds() {}

void ScreenServices::StopSounds() {}

// The screens' engine services (see ScreenServices.h).
#include "flow/ScreenServices.h"

ScreenInput* ScreenServices::input = nullptr;
ScreenSound* ScreenServices::sound = nullptr;
int ScreenServices::width = 1280;
int ScreenServices::height = 720;

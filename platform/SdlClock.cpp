// SDL's performance counter, the real clock of the game's timers.
#include "platform/SdlClock.h"

#include <SDL.h>

int64_t SdlClock::Counter()
{
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

int64_t SdlClock::Frequency()
{
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

SdlClock& SdlClock::Instance()
{
    static SdlClock clock;
    return clock;
}

// SDL's performance counter, the real clock of the game's timers.
#pragma once

#include "platform/Clock.h"

class SdlClock : public Clock {
public:
    int64_t Counter() override;
    int64_t Frequency() override;

    // The one process-wide instance (the counter needs no SDL initialisation).
    static SdlClock& Instance();
};

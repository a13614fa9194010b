// The high-resolution counter the game's timers read: counts and counts per second.
// The game uses SdlClock (SDL's performance counter); tests use ManualClock.
#pragma once

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t Counter() = 0;
    virtual int64_t Frequency() = 0;
};

// The test clock.
#include "platform/FakeLoopClock.h"

// Advances a counter instead of waiting; both sleeps share one clamped path, so sleeping never
// moves time backwards.
void FakeLoopClock::Sleep(double seconds)
{
    double length = seconds > 0.0 ? seconds : 0.0;
    sleeps.push_back(length);
    now += length;
}

void FakeLoopClock::SleepUntil(double deadline)
{
    Sleep(deadline - now);
}

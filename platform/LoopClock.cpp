// The real clock on the steady system clock.
#include "platform/LoopClock.h"

#include <chrono>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;

// Now() and SleepUntil() count from this one start, fixed by the first call, so a deadline can be
// computed from Now().
Steady::time_point Start()
{
    static const Steady::time_point start = Steady::now();
    return start;
}

}  // namespace

double SystemLoopClock::Now()
{
    return std::chrono::duration<double>(Steady::now() - Start()).count();
}

void SystemLoopClock::Sleep(double seconds)
{
    if (seconds <= 0.0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SystemLoopClock::SleepUntil(double deadline)
{
    // The cast truncates to whole clock ticks, keeping the sum a Steady time point.
    auto when =
        Start() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(deadline));
    std::this_thread::sleep_until(when);
}

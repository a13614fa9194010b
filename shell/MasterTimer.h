// The root of the timer tree, on the high-resolution counter. Each update measures the time
// since the start count and hands the step since the last update to the child timers.
#pragma once

#include <cstdint>
#include <vector>

class Clock;
class Timer;

class MasterTimer {
public:
    std::vector<Timer*> children;  // not owned: the timer manager owns every timer
    int index = 0;
    double total = 0.0;
    double delta = 0.0;
    int64_t frequency = 1;
    int64_t startCount = 0;
    int64_t lastCount = 0;
    int64_t overhead = 0;  // mean counts one counter read costs

    explicit MasterTimer(Clock& clock) : clock_(&clock) {}

    // Measures the cost of a counter read over 1000 pairs of reads, then takes the start
    // count; totals and deltas start again from 0.
    void Calibrate();

    // Advances this timer and the tree below it to the present counter value. The start
    // count moves forward by the read overhead each time, so the time measured excludes
    // the cost of the reads themselves. Always true.
    bool Update();

private:
    Clock* clock_;
};

// A clock for tests: time moves only when the code under test sleeps or the test
// advances it, and every sleep is recorded.
#pragma once

#include <vector>

#include "platform/LoopClock.h"

class FakeLoopClock : public LoopClock {
public:
    double Now() override { return now; }
    void Sleep(double seconds) override;
    void SleepUntil(double deadline) override;

    void Advance(double seconds) { now += seconds; }

    double now = 0.0;
    // The length of every sleep, in call order (a SleepUntil in the past records 0).
    std::vector<double> sleeps;
};

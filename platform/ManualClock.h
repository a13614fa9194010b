// A clock that moves only when told to, for tests and headless runs. Each read can cost a
// fixed number of counts, as reading a real counter does, so the timers' overhead
// correction can be checked.
#pragma once

#include "platform/Clock.h"

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t frequency = 1000000, int64_t costPerRead = 0)
        : frequency_(frequency > 0 ? frequency : 1), costPerRead_(costPerRead)
    {
    }

    // Returns the current count, then moves it on by the cost of a read.
    int64_t Counter() override
    {
        const int64_t value = now_;
        now_ += costPerRead_;
        return value;
    }
    int64_t Frequency() override { return frequency_; }

    void Set(int64_t counts) { now_ = counts; }
    void Advance(int64_t counts) { now_ += counts; }
    void AdvanceSeconds(double seconds)
    {
        now_ += static_cast<int64_t>(seconds * static_cast<double>(frequency_));
    }
    int64_t Now() const { return now_; }
    void SetCostPerRead(int64_t counts) { costPerRead_ = counts; }

private:
    int64_t now_ = 0;
    int64_t frequency_;
    int64_t costPerRead_;
};

// Wall time and sleeping for the main loop and the frame pacer. SystemLoopClock is the real
// one; FakeLoopClock (platform/FakeLoopClock.h) stands in for it in tests.
#pragma once

class LoopClock {
public:
    virtual ~LoopClock() = default;
    // Seconds since an arbitrary fixed start, monotonic.
    virtual double Now() = 0;
    // Blocks for the given seconds; nothing for zero or less.
    virtual void Sleep(double seconds) = 0;
    // Blocks until Now() reaches the deadline; returns at once when it has passed.
    virtual void SleepUntil(double deadline) = 0;
};

class SystemLoopClock : public LoopClock {
public:
    double Now() override;
    void Sleep(double seconds) override;
    void SleepUntil(double deadline) override;
};

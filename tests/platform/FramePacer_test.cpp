// Frame pacing with a fake clock: deadlines at the refresh period, no sleeping when the
// swap already waits, the switch to pacing when an accepted interval does not wait, and
// a fresh start after a long stall instead of a burst.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include "platform/FakeLoopClock.h"

namespace {

// Runs frames that each take work seconds before the swap; returns the frames' start times.
std::vector<double> RunFrames(FakeLoopClock& clock, FramePacer& pacer, int frames, double work)
{
    std::vector<double> starts;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(clock.Now());
        clock.Advance(work);
        pacer.FrameDone();
    }
    return starts;
}

}  // namespace

TEST(FramePacer, RefusedIntervalPacesToTheRefreshRateFromTheFirstFrame)
{
    struct Case {
        double refreshHz;
        double period;
    };
    for (Case c :
         {Case{0.0, 1.0 / 60.0}, Case{-5.0, 1.0 / 60.0}, Case{144.0, 1.0 / 144.0}, Case{60.0, 1.0 / 60.0}}) {
        FakeLoopClock clock;
        FramePacer pacer(clock);
        pacer.Start(c.refreshHz, false);
        EXPECT_TRUE(pacer.IsPacing());
        EXPECT_DOUBLE_EQ(pacer.Period(), c.period);
        std::vector<double> starts = RunFrames(clock, pacer, 10, 0.004);
        for (int i = 1; i < 10; ++i) EXPECT_NEAR(starts[i] - starts[i - 1], c.period, 1e-9) << c.refreshHz;
    }
}

TEST(FramePacer, FramesLongerThanThePeriodAreNotDelayed)
{
    FakeLoopClock clock;
    FramePacer pacer(clock);
    pacer.Start(60.0, false);
    RunFrames(clock, pacer, 5, 0.025);
    EXPECT_DOUBLE_EQ(clock.Now(), 5 * 0.025);
}

TEST(FramePacer, SwapThatWaitsForTheDisplayIsLeftAlone)
{
    FakeLoopClock clock;
    FramePacer pacer(clock);
    pacer.Start(60.0, true);
    RunFrames(clock, pacer, 50, 1.0 / 60.0);
    // A queued frame let through early now and then (triple buffering) is no sign.
    for (int i = 0; i < 20; ++i) {
        RunFrames(clock, pacer, FramePacer::kShortFramesToPace - 1, 0.001);
        RunFrames(clock, pacer, 1, 1.0 / 60.0);
    }
    EXPECT_FALSE(pacer.IsPacing());
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, AcceptedIntervalThatDoesNotWaitStartsPacingAfterARunOfShortFrames)
{
    // Slow first frames (shaders compiled on first use) must not hide the fast ones after.
    for (int slowFirst : {0, 3, 40}) {
        FakeLoopClock clock;
        FramePacer pacer(clock);
        pacer.Start(60.0, true);
        RunFrames(clock, pacer, slowFirst, 0.05);
        RunFrames(clock, pacer, FramePacer::kShortFramesToPace - 1, 0.0005);
        EXPECT_FALSE(pacer.IsPacing()) << slowFirst;
        RunFrames(clock, pacer, 1, 0.0005);
        EXPECT_TRUE(pacer.IsPacing()) << slowFirst;
        std::vector<double> starts = RunFrames(clock, pacer, 6, 0.0005);
        for (int i = 1; i < 6; ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << slowFirst;
    }
}

TEST(FramePacer, LongStallRestartsTheDeadlinesInsteadOfRunningABurst)
{
    FakeLoopClock clock;
    FramePacer pacer(clock);
    pacer.Start(60.0, false);
    RunFrames(clock, pacer, 3, 0.001);
    clock.Advance(1.0);  // a pause of the loop or a long load
    pacer.FrameDone();
    clock.sleeps.clear();
    std::vector<double> starts = RunFrames(clock, pacer, 4, 0.001);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9);
    for (double s : clock.sleeps) EXPECT_GT(s, 0.01);
}

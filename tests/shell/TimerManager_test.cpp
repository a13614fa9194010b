// The timer tree over a settable clock: calibration, frame time, pausing and slots.
#include "shell/TimerManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ManualClock.h"
#include "platform/SdlClock.h"
#include "shell/MasterTimer.h"
#include "shell/Timer.h"

class TimerManagerTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyTimers(); }
    // One microsecond per count; every read costs 3 counts.
    ManualClock clock{1000000, 3};
};

TEST_F(TimerManagerTest, FreshTimers)
{
    EXPECT_EQ(GetFrameTime(), 0.0f);  // no manager yet
    TimerManager* manager = CreateTimers(&clock);
    ASSERT_EQ(GetTimerManager(), manager);
    EXPECT_EQ(GetFrameTime(), 0.0f);
    EXPECT_EQ(manager->current, 1);
    ASSERT_NE(manager->master, nullptr);
    EXPECT_EQ(manager->master->index, 0);
    EXPECT_EQ(manager->master->overhead, 3);
    EXPECT_EQ(manager->master->frequency, 1000000);
    EXPECT_EQ(manager->master->startCount, manager->master->lastCount);
    ASSERT_EQ(manager->timers.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        if (i == 1) continue;
        EXPECT_EQ(manager->timers[i], nullptr) << "slot " << i;
    }
    Timer* game = manager->timers[1];
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->index, 1);
    EXPECT_FALSE(game->paused);
    EXPECT_TRUE(game->children.empty());
    ASSERT_EQ(manager->master->children.size(), 1u);
    EXPECT_EQ(manager->master->children[0], game);
}

TEST_F(TimerManagerTest, UpdateAfterASecondIsASecondLessOneOverhead)
{
    TimerManager* manager = CreateTimers(&clock);
    // The start count was read at S; this update reads S + 3 (the cost of that read)
    // plus the second, then takes one overhead off.
    clock.AdvanceSeconds(1.0);
    EXPECT_TRUE(manager->master->Update());
    const double expected = (1000000.0 + 3.0 - 3.0) / 1000000.0;
    EXPECT_DOUBLE_EQ(manager->master->delta, expected);
    EXPECT_DOUBLE_EQ(manager->timers[1]->delta, expected);
    EXPECT_FLOAT_EQ(GetFrameTime(), static_cast<float>(expected));

    // The next update covers the time since the previous one, including that update's
    // own closing read, less one more overhead.
    clock.AdvanceSeconds(0.016);
    manager->master->Update();
    EXPECT_NEAR(manager->timers[1]->delta, 0.016, 1e-9 + 6e-6);
    EXPECT_NEAR(manager->timers[1]->total, 1.016, 1e-5);
    EXPECT_NEAR(manager->master->total, manager->timers[1]->total, 1e-12);
}

TEST_F(TimerManagerTest, PausedTimerKeepsItsValues)
{
    TimerManager* manager = CreateTimers(&clock);
    manager->CreateTimer(2);
    Timer* game = manager->timers[1];
    Timer* child = manager->timers[2];
    game->children.push_back(child);

    clock.AdvanceSeconds(0.5);
    manager->master->Update();
    EXPECT_NEAR(child->delta, 0.5, 1e-5);

    game->paused = true;
    const double gameTotal = game->total, gameDelta = game->delta, childTotal = child->total;
    clock.AdvanceSeconds(2.0);
    manager->master->Update();
    EXPECT_NEAR(manager->master->delta, 2.0, 1e-5);
    EXPECT_EQ(game->total, gameTotal);
    EXPECT_EQ(game->delta, gameDelta);
    EXPECT_EQ(child->total, childTotal);
    EXPECT_FALSE(game->Update(1.0));

    game->paused = false;
    clock.AdvanceSeconds(0.25);
    manager->master->Update();
    EXPECT_NEAR(game->delta, 0.25, 1e-5);
    EXPECT_NEAR(game->total, 0.75, 1e-5);
    EXPECT_NEAR(child->total, 0.75, 1e-5);
}

TEST_F(TimerManagerTest, ReplacingTimersKeepsTheTreeSound)
{
    TimerManager* manager = CreateTimers(&clock);
    manager->CreateTimer(1);  // replaces the game timer the master advances
    ASSERT_EQ(manager->master->children.size(), 1u);
    EXPECT_EQ(manager->master->children[0], manager->timers[1]);
    manager->CreateTimer(0);  // a new master keeps advancing the game timer
    clock.AdvanceSeconds(0.1);
    manager->master->Update();
    EXPECT_NEAR(GetFrameTime(), 0.1f, 1e-5f);

    manager->CreateTimer(-1);
    manager->CreateTimer(19);
    for (int i = 2; i < 19; ++i) EXPECT_EQ(manager->timers[i], nullptr);
}

TEST_F(TimerManagerTest, SecondCreationReplacesTheGlobalManager)
{
    TimerManager* first = CreateTimers(&clock);
    clock.AdvanceSeconds(3.0);
    first->master->Update();
    TimerManager* second = CreateTimers(&clock);
    EXPECT_EQ(GetTimerManager(), second);
    EXPECT_EQ(GetFrameTime(), 0.0f);  // game time counts from the second creation
    clock.AdvanceSeconds(0.02);
    second->master->Update();
    EXPECT_NEAR(GetFrameTime(), 0.02f, 1e-5f);
}

// The real counter against the C++ steady clock: the frame time over a sleep lies between
// the sleep and the time measured around the whole of it, and counts map to seconds by the
// frequency the counter reports.
TEST_F(TimerManagerTest, RealCounterMeasuresRealTime)
{
    using Steady = std::chrono::steady_clock;
    SdlClock& real = SdlClock::Instance();
    const int64_t frequency = real.Frequency();
    ASSERT_GT(frequency, 0);

    const Steady::time_point outerStart = Steady::now();
    const int64_t countStart = real.Counter();
    const Steady::time_point innerStart = Steady::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const Steady::time_point innerEnd = Steady::now();
    const int64_t countEnd = real.Counter();
    const Steady::time_point outerEnd = Steady::now();
    const double counted = static_cast<double>(countEnd - countStart) / static_cast<double>(frequency);
    const double inner = std::chrono::duration<double>(innerEnd - innerStart).count();
    const double outer = std::chrono::duration<double>(outerEnd - outerStart).count();
    EXPECT_GE(counted, inner * 0.999 - 1e-6);
    EXPECT_LE(counted, outer * 1.001 + 1e-6);

    const Steady::time_point before = Steady::now();
    TimerManager* manager = CreateTimers();
    // A counter read costs far less than a millisecond; the calibration measures it.
    EXPECT_GE(manager->master->overhead, 0);
    EXPECT_LT(manager->master->overhead, frequency / 1000);
    EXPECT_EQ(manager->master->frequency, frequency);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    manager->master->Update();
    const Steady::time_point after = Steady::now();
    const double frame = GetFrameTime();
    const double readCost = static_cast<double>(manager->master->overhead) / static_cast<double>(frequency);
    EXPECT_GE(frame, 0.020 * 0.999 - readCost - 1e-6);
    EXPECT_LE(frame, std::chrono::duration<double>(after - before).count() * 1.001 + 1e-6);
    EXPECT_DOUBLE_EQ(manager->timers[1]->total, manager->master->total);

    // A second update right away adds only the little time since the first.
    manager->master->Update();
    const Steady::time_point end = Steady::now();
    EXPECT_GE(GetFrameTime(), 0.0f);
    EXPECT_NEAR(manager->master->total, frame + GetFrameTime(), 1e-6);
    EXPECT_LE(manager->master->total, std::chrono::duration<double>(end - before).count() * 1.001 + 1e-6);
}

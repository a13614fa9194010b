// The shield stat: its attributes, what it absorbs of a hit, the wait after a hit before
// it recharges, and the decay of a surplus back to the maximum.
#include "objects/ShipStat.h"

#include <gtest/gtest.h>

#include "shell/XMLReader.h"

namespace {

// timeSinceHit and rechargeDelay keep their initial 0 and 1, so a stat made here still has its
// wait ahead unless the test sets the time itself.
ShipStat Shield(float max, float current, float increase = 10.0f, float decrease = 5.0f)
{
    ShipStat stat;
    stat.max = max;
    stat.current = current;
    stat.increasePerSecond = increase;
    stat.decreasePerSecond = decrease;
    return stat;
}

TEST(ShipStatTest, StartsEmptyWithADelayOfOneSecond)
{
    const ShipStat stat;
    EXPECT_EQ(stat.max, 0.0f);
    EXPECT_EQ(stat.current, 0.0f);
    EXPECT_EQ(stat.increasePerSecond, 0.0f);
    EXPECT_EQ(stat.decreasePerSecond, 0.0f);
    EXPECT_EQ(stat.timeSinceHit, 0.0f);
    EXPECT_EQ(stat.rechargeDelay, 1.0f);
}

TEST(ShipStatTest, LoadReadsEachAttributeThatIsThere)
{
    XMLReader reader;
    reader.OpenFromText(
        "<Shield max_value=\"80\" increase_value_per_second=\"12\" "
        "decrease_value_per_second=\"4\" recharge_rate=\"2.5\"/>");
    ShipStat full;
    full.Load(reader);
    EXPECT_FLOAT_EQ(full.max, 80.0f);
    // There is no attribute for the current value; loading a maximum also fills the stat up to it.
    EXPECT_FLOAT_EQ(full.current, 80.0f);
    EXPECT_FLOAT_EQ(full.increasePerSecond, 12.0f);
    EXPECT_FLOAT_EQ(full.decreasePerSecond, 4.0f);
    EXPECT_FLOAT_EQ(full.rechargeDelay, 2.5f);

    // A maximum that is not a number counts as absent: it leaves both max and current alone, so
    // the stat is not refilled to 50. The other missing attributes keep their earlier values too.
    reader.OpenFromText("<Shield increase_value_per_second=\"3\" max_value=\"many\"/>");
    ShipStat partial = Shield(50.0f, 20.0f, 1.0f, 2.0f);
    partial.Load(reader);
    EXPECT_FLOAT_EQ(partial.max, 50.0f);
    EXPECT_FLOAT_EQ(partial.current, 20.0f);
    EXPECT_FLOAT_EQ(partial.increasePerSecond, 3.0f);
    EXPECT_FLOAT_EQ(partial.decreasePerSecond, 2.0f);
    EXPECT_FLOAT_EQ(partial.rechargeDelay, 1.0f);
}

TEST(ShipStatTest, AbsorbGivesBackWhatTheStatCouldNotHold)
{
    const struct {
        float current, hit, left, rest;
    } cases[] = {
        {10.0f, 25.0f, 0.0f, 15.0f}, {10.0f, 5.0f, 5.0f, 0.0f},  {10.0f, 10.0f, 0.0f, 0.0f},
        {0.0f, 7.0f, 0.0f, 7.0f},    {10.0f, 0.0f, 10.0f, 0.0f},
    };
    for (const auto& c : cases) {
        ShipStat stat = Shield(100.0f, c.current);
        // Any time but 0 will do, so that the reset shows. Even the hit of 0 in the last row
        // restarts the wait.
        stat.timeSinceHit = 3.0f;
        EXPECT_FLOAT_EQ(stat.Absorb(c.hit), c.rest) << c.current << " hit for " << c.hit;
        EXPECT_FLOAT_EQ(stat.current, c.left);
        EXPECT_EQ(stat.timeSinceHit, 0.0f);
    }
}

TEST(ShipStatTest, RechargeWaitsForMoreThanTheDelayAfterAHit)
{
    ShipStat stat = Shield(100.0f, 50.0f);
    // A hit of 0 starts the wait without changing the shield.
    stat.Absorb(0.0f);
    // Quarter seconds add up exactly: after four frames the wait is exactly the delay.
    for (int frame = 0; frame < 4; ++frame) {
        stat.Update(0.25f);
        EXPECT_FLOAT_EQ(stat.current, 50.0f) << frame;
    }
    // The time is now 1.25, past the delay of 1, and the whole frame counts: 0.25 s at 10 per
    // second gives 2.5.
    stat.Update(0.25f);
    EXPECT_FLOAT_EQ(stat.current, 52.5f);

    // Another hit restarts the wait.
    stat.Absorb(2.5f);
    stat.Update(0.5f);
    EXPECT_FLOAT_EQ(stat.current, 50.0f);
}

TEST(ShipStatTest, RechargeStopsAtTheMaximum)
{
    ShipStat stat = Shield(100.0f, 99.0f);
    // Puts the wait well behind, so the first update recharges at once: 99 + 10 would be 109 and
    // is cut to 100.
    stat.timeSinceHit = 5.0f;
    stat.Update(1.0f);
    EXPECT_FLOAT_EQ(stat.current, 100.0f);
    stat.Update(1.0f);
    EXPECT_FLOAT_EQ(stat.current, 100.0f);
}

TEST(ShipStatTest, SurplusDecaysAndStopsExactlyAtTheMaximum)
{
    ShipStat stat = Shield(100.0f, 112.0f, 10.0f, 5.0f);
    // Decay doesn't wait for the recharge delay: the time only reaches 1 here, yet 5 are lost
    // already.
    stat.Update(1.0f);
    EXPECT_FLOAT_EQ(stat.current, 107.0f);
    stat.Update(1.0f);
    EXPECT_FLOAT_EQ(stat.current, 102.0f);
    // 102 - 5 would be 97, below the maximum, so the value is held at 100. The next update, with
    // the wait long over, must neither lower nor raise it.
    stat.Update(1.0f);
    EXPECT_EQ(stat.current, 100.0f);
    stat.Update(1.0f);
    EXPECT_EQ(stat.current, 100.0f);
}

}  // namespace

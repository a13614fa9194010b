// The generator reproduces the classic 15-bit sequence and its derived draws.
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(Random, SeedOneGivesTheClassicSequence)
{
    Random::Seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(Random::Next(), e);
}

TEST(Random, StaysInFifteenBits)
{
    Random::Seed(12345);
    for (int i = 0; i < 100000; ++i) {
        const int v = Random::Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Random::Max);
    }
}

TEST(Random, BetweenEqualBoundsDrawsNothing)
{
    Random::Seed(1);
    EXPECT_EQ(Random::Between(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(Random::Next(), 41);  // the sequence did not move
}

TEST(Random, ChoiceOfNothingIsZeroWithoutDrawing)
{
    Random::Seed(1);
    EXPECT_EQ(Random::Choice(0), 0);
    EXPECT_EQ(Random::Choice(-3), 0);
    EXPECT_EQ(Random::Choice(7), 41 % 7);
}

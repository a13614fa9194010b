// Test entry point shared by every test executable: seeds the game's generator the same
// way in every run, so tests that draw random numbers are repeatable.
#include <gtest/gtest.h>

#include "platform/Random.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Random::Seed(1);
    return RUN_ALL_TESTS();
}

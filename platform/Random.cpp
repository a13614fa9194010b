// The 15-bit generator: state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF.
#include "platform/Random.h"

#include <ctime>

namespace {
// Each draw advances this shared state, so one seed and the same order of calls repeat the same
// numbers.
uint32_t g_state = 1;
}

namespace Random {

void Seed(uint32_t seed)
{
    g_state = seed;
}

void SeedFromClock()
{
    Seed(static_cast<uint32_t>(std::time(nullptr)));
}

int Next()
{
    // Unsigned arithmetic wraps modulo 2^32. From state 1 it gives 2745024, and the result is 41.
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

float Fraction()
{
    return static_cast<float>(Next()) / static_cast<float>(Max);
}

float Between(float min, float max)
{
    if (min == max) return min;
    return Fraction() * (max - min) + min;
}

int Choice(int n)
{
    if (n <= 0) return 0;
    return Next() % n;
}

}  // namespace Random

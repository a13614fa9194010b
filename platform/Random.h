// The game's random numbers: a 15-bit linear congruential generator (values 0..32767),
// the range every formula of the game was written for. One process-wide state.
#pragma once

#include <cstdint>

namespace Random {

constexpr int Max = 32767;

void Seed(uint32_t seed);
// Seeds from the wall clock, once at start-up.
void SeedFromClock();
// Next value in 0..Max.
int Next();
// Next value divided by Max: 0 to 1 inclusive.
float Fraction();
// min when min == max (nothing is drawn), else Fraction() * (max - min) + min.
float Between(float min, float max);
// A choice among n: Next() mod n; 0 without drawing when n <= 0.
int Choice(int n);

}  // namespace Random

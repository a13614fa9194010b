// Entry point of the game.
#include <cstdio>

#include "platform/Random.h"

int main()
{
    Random::SeedFromClock();
    std::printf("Starwake: nothing to run yet\n");
    return 0;
}

// Entry point of the game.
#include <cstdio>

#include "platform/Random.h"
#include "shell/DebugLog.h"
#include "shell/TimerManager.h"

int main()
{
    // The log file is created empty at every start; nothing needs the log if it fails.
    DebugLog::Create(DebugLog::DefaultPath, DebugLog::DefaultFilter);
    CreateTimers();
    Random::SeedFromClock();
    std::printf("Starwake: nothing to run yet\n");
    DestroyTimers();
    DebugLog::Destroy();
    return 0;
}

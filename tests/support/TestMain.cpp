// Test entry point shared by every test executable. Seeds the game's generator the same
// way in every run, and gives every test a headless environment: no message box blocks,
// SDL opens its offscreen driver (Mesa llvmpipe) and OpenAL its null driver unless a
// test picks a device itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Random.h"

#ifdef STARWAKE_LIVE_TESTS
// GPU, sound and font drivers leak a few kilobytes at exit that no suppression can name;
// every other AddressSanitizer check stays on.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#else
// Screens and the start-up look their fonts up by family name; fontconfig keeps a few
// hundred bytes of its own matching state until exit. Only that library is excused.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv)
{
    ::setenv("STARWAKE_MESSAGEBOX", "stderr", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    Random::Seed(1);
    return RUN_ALL_TESTS();
}

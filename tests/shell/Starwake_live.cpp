// The real program in a real X window (an Xvfb server started here, xdotool as the
// player): it reaches the main menu, opens Options, holds the mouse on the music volume
// arrow, goes back and chooses Exit. It must end by itself with status 0 and leave an
// empty debug log. Skipped with a message where Xvfb or xdotool is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/XvfbServer.h"

using testsupport::OnPath;
using testsupport::Spawn;
using testsupport::XvfbServer;

namespace {

// Waits up to the timeout; the exit status, or -1 when the process had to be killed.
int WaitFor(pid_t pid, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The sanitizer build of the game starts several times slower (the projectile pool and
// the particle pools are built under instrumentation), so the player waits longer there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr const char* kMenuWait = kSanitized ? "25" : "5";
constexpr double kRunLimit = kSanitized ? 150.0 : 60.0;

// A key held for a few frames, so that the game's once-per-frame poll sees it down and up.
std::vector<std::string> Key(const std::string& name)
{
    return {"keydown", name, "sleep", "0.15", "keyup", name, "sleep", "0.25"};
}

}  // namespace

TEST(StarwakeLive, MainMenuOptionsMusicVolumeBackAndExit)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP()
            << "Xvfb or xdotool is not installed (Debian: xvfb xdotool); the real program is not run";
    XvfbServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    ::setenv("DISPLAY", server.display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // In the sanitizer build the game itself meets the X, GL and sound drivers' leaks at
    // exit, which no suppression can name; every other check stays on.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);

    const std::string program = std::string(STARWAKE_BIN_DIR) + "/Starwake";
    pid_t game = Spawn({program});
    ASSERT_GT(game, 0);

    // The splash logos and the loading screen take about 1.5 s (much longer in the
    // sanitizer build); then the main menu.
    std::vector<std::string> script = {"search",      "--sync", "--name", "Starwake",
                                       "windowfocus", "--sync", "sleep",  kMenuWait};
    for (const char* step : {"Right", "Right", "Return"})
        for (const std::string& part : Key(step)) script.push_back(part);
    // The music increase arrow of the options screen sits at (0.7 W, 0.4 H).
    for (const char* part : {"mousemove", "896", "288", "sleep", "0.3", "mousedown", "1", "sleep", "1.0",
                             "mouseup", "1", "sleep", "0.2", "mousemove", "20", "20", "sleep", "0.3"})
        script.push_back(part);
    for (const char* step : {"Escape", "Right", "Return"})
        for (const std::string& part : Key(step)) script.push_back(part);
    script.insert(script.begin(), "xdotool");
    pid_t player = Spawn(script);
    ASSERT_GT(player, 0);

    const int status = WaitFor(game, kRunLimit);
    kill(player, SIGTERM);
    waitpid(player, nullptr, 0);
    EXPECT_EQ(status, 0) << "the program did not end by itself with status 0 after Exit";

    struct stat log {};
    const std::string logPath = std::string(STARWAKE_BIN_DIR) + "/Assets/DebugLogger.txt";
    ASSERT_EQ(stat(logPath.c_str(), &log), 0) << logPath << " was not created";
    EXPECT_EQ(log.st_size, 0);
}

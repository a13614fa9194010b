// The real program started where no desktop answers: it must say so on stderr and end
// with a non-zero status at once, not fall back to an unseen window and run on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/XvfbServer.h"

using testsupport::Spawn;

namespace {

struct GameRun {
    int status = -1;  // exit status; -1 when it had to be killed
    std::string stderrText;
};

// Runs the game with DISPLAY and WAYLAND_DISPLAY unset and SDL_VIDEODRIVER as given
// (unset when null), for at most the given seconds.
GameRun RunWithoutDisplay(const char* videoDriver, double seconds)
{
    const std::string program = std::string(STARWAKE_BIN_DIR) + "/Starwake";
    const std::string errPath = ::testing::TempDir() + "starwake_nodisplay_stderr.txt";
    std::string oldDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    std::string oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string oldWayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (videoDriver)
        ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = Spawn({program}, &actions);
    posix_spawn_file_actions_destroy(&actions);

    if (!oldDriver.empty()) ::setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
    if (!oldDisplay.empty()) ::setenv("DISPLAY", oldDisplay.c_str(), 1);
    if (!oldWayland.empty()) ::setenv("WAYLAND_DISPLAY", oldWayland.c_str(), 1);

    GameRun run;
    if (pid <= 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    run.stderrText = text.str();
    return run;
}

}  // namespace

TEST(NoDisplayLive, TheGameSaysNoDisplayIsAvailableAndEndsNonZero)
{
    // No driver named (SDL would fall back to its offscreen one), and the X driver named
    // with no server to reach.
    for (const char* driver : {static_cast<const char*>(nullptr), "x11"}) {
        const char* name = driver ? driver : "(none)";
        GameRun run = RunWithoutDisplay(driver, 20.0);
        EXPECT_NE(run.status, -1) << name << ": the game ran on with no display";
        EXPECT_NE(run.status, 0) << name;
        EXPECT_NE(run.stderrText.find("No display is available"), std::string::npos)
            << name << ": stderr was \"" << run.stderrText << "\"";
    }
}

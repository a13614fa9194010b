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

extern char** environ;

namespace {

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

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

class XvfbServer {
public:
    bool Start()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        pollfd waiting{fds[0], POLLIN, 0};
        char c = 0;
        while (pid > 0 && poll(&waiting, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }
    ~XvfbServer()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    std::string display;

private:
    pid_t pid = -1;
};

// A key held for a few frames, so that the game's once-per-frame poll sees it down and up.
std::vector<std::string> Key(const std::string& name)
{
    return {"keydown", name, "sleep", "0.15", "keyup", name, "sleep", "0.25"};
}

}  // namespace

TEST(StarwakeLive, MainMenuOptionsMusicVolumeBackAndExit)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian: xvfb xdotool); the real program is not run";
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

    // The splash logos and the loading screen take about 1.5 s; then the main menu.
    std::vector<std::string> script = {"search", "--sync", "--name", "Starwake", "windowfocus", "--sync", "sleep", "3"};
    for (const char* step : {"Right", "Right", "Return"})
        for (const std::string& part : Key(step)) script.push_back(part);
    // The music increase arrow of the options screen sits at (0.7 W, 0.4 H).
    for (const char* part : {"mousemove", "896", "288", "sleep", "0.3", "mousedown", "1", "sleep", "1.0", "mouseup",
                             "1", "sleep", "0.2", "mousemove", "20", "20", "sleep", "0.3"})
        script.push_back(part);
    for (const char* step : {"Escape", "Right", "Return"})
        for (const std::string& part : Key(step)) script.push_back(part);
    script.insert(script.begin(), "xdotool");
    pid_t player = Spawn(script);
    ASSERT_GT(player, 0);

    const int status = WaitFor(game, 30.0);
    kill(player, SIGTERM);
    waitpid(player, nullptr, 0);
    EXPECT_EQ(status, 0) << "the program did not end by itself with status 0 after Exit";

    struct stat log {};
    const std::string logPath = std::string(STARWAKE_BIN_DIR) + "/Assets/DebugLogger.txt";
    ASSERT_EQ(stat(logPath.c_str(), &log), 0) << logPath << " was not created";
    EXPECT_EQ(log.st_size, 0);
}

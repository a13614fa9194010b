// A key pressed and a button clicked in a real X window (an Xvfb server started here,
// xdotool typing into it) reach Input with the right DirectInput code and button index.
// The window's class is checked on the way. Skipped with a message where Xvfb or
// xdotool is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/LoopClock.h"
#include "shell/Engine.h"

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
        std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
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

// An Xvfb server on a free display, stopped by the destructor.
class XvfbServer {
public:
    bool Start()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"}, &actions);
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

}  // namespace

TEST(InputLive, KeyAndClickInARealWindowReachInput)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian: xvfb xdotool); the key press in a real X "
                        "window is not checked";
    XvfbServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    ::setenv("DISPLAY", server.display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);

    ::Setup setup;
    setup.sessionName = "InputLiveWindow";
    setup.windowed = true;
    setup.width = 320;
    setup.height = 240;
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, setup));
    Input& input = Engine::GetInstance()->GetInput();

    pid_t typist = Spawn({"xdotool",
                          "search",
                          "--sync",
                          "--name",
                          "InputLiveWindow",
                          "windowfocus",
                          "--sync",
                          "keydown",
                          "space",
                          "sleep",
                          "0.3",
                          "keyup",
                          "space",
                          "sleep",
                          "0.1",
                          "mousedown",
                          "1",
                          "sleep",
                          "0.3",
                          "mouseup",
                          "1"});
    ASSERT_GT(typist, 0);

    bool pressed = false, released = false, clicked = false, otherKey = false;
    int typistStatus = -1;
    SystemLoopClock clock;
    double deadline = clock.Now() + 15.0;
    while (clock.Now() < deadline && !(released && clicked)) {
        WindowEvent event;
        while (window->PollEvent(event)) {
        }
        input.Update(1.0f / 60.0f);
        if (input.IsKeyPressed(KeyCode::Space)) pressed = true;
        if (pressed && input.IsKeyReleased(KeyCode::Space)) released = true;
        if (input.IsLeftButtonClicked()) clicked = true;
        for (int key : {KeyCode::Escape, KeyCode::Enter, KeyCode::Slash}) otherKey |= input.IsKeyDown(key);
        clock.Sleep(0.01);
    }
    kill(typist, SIGTERM);
    waitpid(typist, &typistStatus, 0);
    // The window's class name is the session name as well as its title.
    int classStatus = -1;
    pid_t search = Spawn({"xdotool", "search", "--class", "^InputLiveWindow$"});
    ASSERT_GT(search, 0);
    waitpid(search, &classStatus, 0);
    Engine::Shutdown();

    EXPECT_TRUE(WIFEXITED(classStatus) && WEXITSTATUS(classStatus) == 0)
        << "no window of class InputLiveWindow";

    EXPECT_TRUE(pressed) << "the space bar never reached Input::IsKeyPressed(KeyCode::Space)";
    EXPECT_TRUE(released);
    EXPECT_TRUE(clicked) << "the left button never reached Input::IsLeftButtonClicked";
    EXPECT_FALSE(otherKey);
}

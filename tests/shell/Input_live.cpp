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
#include "support/XvfbServer.h"

using testsupport::OnPath;
using testsupport::Spawn;
using testsupport::XvfbServer;

namespace {

// A 320 x 240 engine window on the given Xvfb server, started here; false (with the reason)
// when the server or the window does not come up.
bool OpenWindowOnXvfb(XvfbServer& server, const char* sessionName, Window*& window, std::string& why)
{
    if (!server.Start()) {
        why = "Xvfb did not start";
        return false;
    }
    ::setenv("DISPLAY", server.display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::Setup setup;
    setup.sessionName = sessionName;
    setup.windowed = true;
    setup.width = 320;
    setup.height = 240;
    window = nullptr;
    if (!Engine::Create(window, setup)) {
        why = "no engine window on the Xvfb server";
        return false;
    }
    return true;
}

}  // namespace

TEST(InputLive, KeyAndClickInARealWindowReachInput)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian: xvfb xdotool); the key press in a real X "
                        "window is not checked";
    XvfbServer server("640x480x24");
    std::string why;
    Window* window = nullptr;
    ASSERT_TRUE(OpenWindowOnXvfb(server, "InputLiveWindow", window, why)) << why;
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

TEST(InputLive, AQuickClickAndAnAbsolutePointerMoveReachTheMenuCursor)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian: xvfb xdotool); quick clicks in a real X "
                        "window are not checked";
    XvfbServer server("640x480x24");
    std::string why;
    Window* window = nullptr;
    ASSERT_TRUE(OpenWindowOnXvfb(server, "InputLiveClick", window, why)) << why;
    Input& input = Engine::GetInstance()->GetInput();
    input.SetMouseLook(false);  // pointing, as over a menu

    // xdotool click sends the press and the release together: both arrive between two
    // polls. The pointer is placed absolutely inside the window first.
    pid_t clicker = Spawn({"xdotool", "search", "--sync", "--name", "InputLiveClick", "windowfocus", "--sync",
                           "mousemove", "--window", "%1", "200", "90", "sleep", "0.3", "click", "1"});
    ASSERT_GT(clicker, 0);

    bool clicked = false, cursorPlaced = false;
    Vector2 cursor;
    SystemLoopClock clock;
    double deadline = clock.Now() + 15.0;
    while (clock.Now() < deadline && !clicked) {
        WindowEvent event;
        while (window->PollEvent(event)) {
        }
        input.Update(1.0f / 60.0f);
        if (input.IsLeftButtonClicked()) clicked = true;
        cursor = input.GetCursorPosition();
        if (cursor.x == 200.0f && cursor.y == 90.0f) cursorPlaced = true;
        clock.Sleep(0.05);
    }
    int status = -1;
    kill(clicker, SIGTERM);
    waitpid(clicker, &status, 0);
    Engine::Shutdown();

    EXPECT_TRUE(clicked) << "a click sent within one frame never reached Input::IsLeftButtonClicked";
    EXPECT_TRUE(cursorPlaced) << "the cursor stood at " << cursor.x << "," << cursor.y << ", not at 200,90";
}

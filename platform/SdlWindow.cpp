// SDL window, OpenGL context and event translation.
#include "platform/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/MessageBox.h"

namespace {

// SDL falls back to its offscreen driver when no desktop answers: the game would then run
// unseen. Only a run that asks for a headless driver by name gets one.
bool IsHeadlessDriver(const char* driver)
{
    // The match is exact and a null name counts as not headless, so a driver list such as
    // "x11,dummy" does not match.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Looks at both the environment and SDL's hint, so a headless driver chosen through either one
// counts as asked for.
bool HeadlessDriverRequested()
{
    return IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER")) ||
           IsHeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

// A null or empty detail leaves the bracketed second line out of the message.
void ReportNoDisplay(const std::string& title, const char* detail)
{
    std::string text =
        "No display is available: the game needs a desktop (X11 or Wayland) to open its window.";
    if (detail && *detail) text += std::string("\n(") + detail + ")";
    MessageBox::Show(text, title);
}

}  // namespace

SdlWindow::~SdlWindow()
{
    Close();
}

// Refuses while a window is open. If only the window creation fails, the video subsystem stays
// started, so a second try skips the first block; Close() shuts it down.
bool SdlWindow::Open(const std::string& title, int width, int height, bool windowed)
{
    if (window) return false;
    if (!videoStarted) {
        // The window's class name is the title too (SDL reads it from the environment when
        // it creates a window); a class the user set is kept.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", title.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", title.c_str(), 0);
        SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ReportNoDisplay(title, SDL_GetError());
            return false;
        }
        // SDL picks its driver during initialisation, so this test can only come after it.
        // videoStarted is still false here and Close() would skip the shutdown, hence the quit on
        // the spot.
        if (IsHeadlessDriver(SDL_GetCurrentVideoDriver()) && !HeadlessDriverRequested()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            ReportNoDisplay(title, nullptr);
            return false;
        }
        videoStarted = true;
    }
    // SDL chooses the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth and stencil live in the engine's own framebuffer; the window only receives the
    // finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              flags);
    if (!window) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return false;
    }
    // The input device needs the window for hiding the cursor, relative mode and cursor positions;
    // Close() takes it back before destroying it.
    input.SetWindow(window);
    return true;
}

bool SdlWindow::CreateGlContext()
{
    if (!window) return false;
    // A context that already exists is kept, so a repeated call only makes it current again.
    if (!context) context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "OpenGL 4.5 core context: %s\n", SDL_GetError());
        return false;
    }
    // The order matters: epoxy can only query a context that is current. It reports the version as
    // major * 10 + minor, so 4.5 is 45 and 4.3, being 43, is refused.
    if (SDL_GL_MakeCurrent(window, context) != 0 || !epoxy_is_desktop_gl() || epoxy_gl_version() < 45) {
        std::fprintf(stderr, "OpenGL 4.5 core context: the driver offers an older version\n");
        SDL_GL_DeleteContext(context);
        context = nullptr;
        return false;
    }
    return true;
}

bool SdlWindow::SetSwapInterval(int interval)
{
    if (!context) return false;
    // Reads the interval back, since a driver can report success and still keep another value.
    return SDL_GL_SetSwapInterval(interval) == 0 && SDL_GL_GetSwapInterval() == interval;
}

void SdlWindow::SwapBuffers()
{
    if (window && context) SDL_GL_SwapWindow(window);
}

// Each handle is cleared once released, so a second call, or the destructor after an explicit
// Close(), does nothing.
void SdlWindow::Close()
{
    if (context) {
        // Teardown runs in reverse of creation: the context is unbound and deleted while its
        // window still exists.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) {
        // Relative mouse mode has to be left while the window and video subsystem are alive.
        input.ReleaseMouse();
        input.ReleaseKeyboard();
        input.SetWindow(nullptr);
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

// Skips over events the caller has no use for and returns at the first one it can translate; the
// rest stay queued for the next call.
bool SdlWindow::PollEvent(WindowEvent& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (input.HandleEvent(event)) continue;
        // SDL can send both a close event and a quit for the last window, so the caller may
        // receive Closed twice.
        if (event.type == SDL_QUIT) {
            out = WindowEvent{WindowEvent::Type::Closed};
            return true;
        }
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                out = WindowEvent{WindowEvent::Type::Closed};
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                out = WindowEvent{WindowEvent::Type::Minimized};
                return true;
            case SDL_WINDOWEVENT_MAXIMIZED:
                out = WindowEvent{WindowEvent::Type::Maximized};
                return true;
            case SDL_WINDOWEVENT_RESTORED:
                out = WindowEvent{WindowEvent::Type::Restored};
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // The device learns of the focus before the caller does: AcquireKeyboard and
                // AcquireMouse ignore requests made without focus, and the caller may acquire on
                // FocusGained.
                input.SetFocused(true);
                out = WindowEvent{WindowEvent::Type::FocusGained};
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.SetFocused(false);
                out = WindowEvent{WindowEvent::Type::FocusLost};
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL sends this for size changes by the user and by the program alike;
                // SDL_WINDOWEVENT_RESIZED falls to the default case, so one change is not reported
                // twice.
                out = WindowEvent{WindowEvent::Type::SizeChanged, event.window.data1, event.window.data2};
                return true;
            default:
                break;
        }
    }
    return false;
}

void SdlWindow::GetClientSize(int& width, int& height) const
{
    width = height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
}

double SdlWindow::GetRefreshRate() const
{
    SDL_DisplayMode mode;
    // SDL also uses 0 for an unspecified rate, which matches the 0 returned on failure.
    if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

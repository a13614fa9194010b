// The game window as the main loop sees it: a source of window events (closing, size,
// minimise and restore, focus), the client size and the display's refresh rate.
// SdlWindow is the real one; ScriptedWindow replays events for tests.
#pragma once

struct WindowEvent {
    enum class Type {
        Closed,  // the user closed the window: the loop ends
        Minimized,
        Maximized,
        Restored,  // back from minimised or maximised
        FocusGained,
        FocusLost,
        SizeChanged,  // width and height hold the new client size
    };
    Type type = Type::Closed;
    int width = 0;
    int height = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // Takes the next pending window event; false when none is left. Keyboard and mouse
    // events met on the way go to the window's input device, not to the caller.
    virtual bool PollEvent(WindowEvent& event) = 0;

    // The client area in pixels.
    virtual void GetClientSize(int& width, int& height) const = 0;

    // The display's refresh rate in Hz; 0 when unknown.
    virtual double GetRefreshRate() const = 0;
};

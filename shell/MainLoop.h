// The main loop: every turn handles all pending window events first, then runs one frame,
// or sleeps 100 ms while the game stands still (minimised, focus lost, being resized, or
// a client area with no pixels). Window events are handled here as the game expects:
// - minimised or focus lost pauses, restored, maximised or focus gained resumes; the game
//   starts unpaused, since a desktop without a window manager may never report focus;
// - size changes are gathered while they keep coming (a drag reports many) and applied
//   as one resize in the first turn without a new one; a restore alone applies at once;
// - a size of zero in either dimension is never passed on: the loop stands still until a
//   usable size arrives;
// - closing the window ends the loop before another frame runs.
#pragma once

#include "platform/LoopClock.h"
#include "platform/Window.h"
#include "shell/ClientSize.h"

class MainLoop {
public:
    static constexpr double kIdleSleep = 0.1;

    class Client {
    public:
        virtual ~Client() = default;
        // One frame: update, render and present. False ends the loop (the game quits).
        virtual bool RunFrame() = 0;
        // The client size record holds a new size.
        virtual void OnResize() = 0;
    };

    // paused: the flag the game shares with the loop (read and written here).
    MainLoop(Window& window, LoopClock& clock, Client& client, ClientSize& size, bool& paused);

    // One turn. False once the loop has ended; every later turn does nothing.
    bool Turn();
    void Run();

    void HandleEvent(const WindowEvent& event);

    bool IsSizing() const { return sizing; }
    bool HasUsableSize() const { return usableSize; }
    bool HasEnded() const { return ended; }

private:
    void ApplyResize();

    Window& window;
    LoopClock& clock;
    Client& client;
    ClientSize& size;
    bool& paused;
    bool ended = false;
    bool sizing = false;  // a resize is waiting for the size events to stop
    bool sizeEventThisTurn = false;
    bool forceResize = false;  // a restore rebuilds even at an unchanged size
    bool usableSize = true;
    int pendingWidth = 0;
    int pendingHeight = 0;
};

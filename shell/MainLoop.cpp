// Main loop turns and window event handling.
#include "shell/MainLoop.h"

// Turn drains the window's event queue, applies a resize once it has settled, then either sleeps
// or runs one client frame. HandleEvent only records state, in the shared pause flag and the
// sizing members, for Turn to act on afterwards. ApplyResize writes the shared size and notifies
// the client, and Run repeats Turn until it returns false.
MainLoop::MainLoop(Window& window, LoopClock& clock, Client& client, ClientSize& size, bool& paused)
    : window(window), clock(clock), client(client), size(size), paused(paused)
{
}

bool MainLoop::Turn()
{
    if (ended) return false;

    sizeEventThisTurn = false;
    WindowEvent event;
    while (window.PollEvent(event)) {
        if (event.type == WindowEvent::Type::Closed) {
            ended = true;
            return false;
        }
        HandleEvent(event);
    }
    // The queue must be drained first, since a size event this turn postpones the resize. Events
    // of 800×600 and 1024×768 in two successive turns give one OnResize, at 1024×768, in the next
    // turn without one.
    if (sizing && !sizeEventThisTurn) ApplyResize();

    if (paused || sizing || !usableSize) {
        clock.Sleep(kIdleSleep);
        return true;
    }
    if (!client.RunFrame()) {
        ended = true;
        return false;
    }
    return true;
}

void MainLoop::Run()
{
    while (Turn()) {
    }
}

void MainLoop::HandleEvent(const WindowEvent& event)
{
    switch (event.type) {
        case WindowEvent::Type::Closed:
            ended = true;
            break;
        case WindowEvent::Type::Minimized:
        case WindowEvent::Type::FocusLost:
            paused = true;
            break;
        case WindowEvent::Type::FocusGained:
        case WindowEvent::Type::Maximized:
            paused = false;
            break;
        case WindowEvent::Type::Restored:
            paused = false;
            window.GetClientSize(pendingWidth, pendingHeight);
            usableSize = pendingWidth > 0 && pendingHeight > 0;
            // sizeEventThisTurn stays untouched here, so a restore without a size event is applied
            // in this same turn.
            sizing = usableSize;
            forceResize = usableSize;
            break;
        case WindowEvent::Type::SizeChanged:
            sizeEventThisTurn = true;
            if (event.width <= 0 || event.height <= 0) {
                usableSize = false;
                sizing = false;
                break;
            }
            usableSize = true;
            sizing = true;
            pendingWidth = event.width;
            pendingHeight = event.height;
            break;
    }
}

void MainLoop::ApplyResize()
{
    sizing = false;
    bool changed = pendingWidth != size.width || pendingHeight != size.height;
    if (!changed && !forceResize) return;
    forceResize = false;
    // OnResize carries no size, so the shared record must be updated before the call.
    size.width = pendingWidth;
    size.height = pendingHeight;
    client.OnResize();
}

// The real keyboard and mouse: our own key and button state fed from the SDL events the
// window pumps (SDL's own state arrays do not see injected events), with the motion
// summed between reads. Foreground rule: losing the focus loses the devices until they
// are acquired again.
//
// A read is a frame's snapshot, yet a click or a tap can press and release between two
// reads (xdotool, touchpads, a loaded machine). Such a press is reported held by the next
// read and up by the one after; a release and press again between two reads of a held
// key is reported up once, then held. Every edge between two frames is thus seen.
#pragma once

#include "platform/InputDevice.h"

struct SDL_Window;
union SDL_Event;

class SdlInputDevice : public InputDevice {
public:
    void SetWindow(SDL_Window* window) { this->window = window; }

    // Feeds one event; true when it was a keyboard or mouse event (consumed here).
    bool HandleEvent(const SDL_Event& event);
    // Called by the window on focus changes.
    void SetFocused(bool focused);

    void AcquireKeyboard() override;
    void AcquireMouse() override;
    bool ReadKeyboard(uint8_t keys[256]) override;
    bool ReadMouse(MouseState& state) override;
    void GetCursorPosition(int& x, int& y) override;
    void ReleaseMouse() override;
    void ReleaseKeyboard() override;
    void SetMouseLook(bool on) override;

    bool IsRelativeMouse() const { return relativeMouse; }

private:
    // Changes of one key or button since the last read, for the quick-edge rule above.
    enum Edge : uint8_t { PressedSinceRead = 1, ReleasedSinceRead = 2 };
    static uint8_t Reported(bool held, bool reportedHeld, uint8_t edges);
    void EnterRelativeMode();

    SDL_Window* window = nullptr;
    // The game starts with the devices acquired: a desktop without a window manager may
    // never report the focus.
    bool focused = true;
    bool keyboardAcquired = false;
    bool mouseAcquired = false;
    bool relativeMouse = false;
    // Whether the game steers by the mouse now (relative mode) or points with it (menus).
    bool wantRelative = true;
    uint8_t keys[256] = {};
    uint8_t keyEdges[256] = {};
    uint8_t keysReported[256] = {};
    MouseState mouse;
    uint8_t buttonEdges[4] = {};
    uint8_t buttonsReported[4] = {};
};

// The real keyboard and mouse: our own key and button state fed from the SDL events the
// window pumps (SDL's own state arrays do not see injected events), with the motion
// summed between reads. Foreground rule: losing the focus loses the devices until they
// are acquired again.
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

    bool IsRelativeMouse() const { return relativeMouse; }

private:
    SDL_Window* window = nullptr;
    // The game starts with the devices acquired: a desktop without a window manager may
    // never report the focus.
    bool focused = true;
    bool keyboardAcquired = false;
    bool mouseAcquired = false;
    bool relativeMouse = false;
    uint8_t keys[256] = {};
    MouseState mouse;
};

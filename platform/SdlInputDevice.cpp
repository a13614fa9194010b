// Keyboard and mouse state from SDL events.
#include "platform/SdlInputDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/KeyCodes.h"

namespace {

int ButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

bool SdlInputDevice::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = KeyCodeFromScancode(event.key.keysym.scancode);
            if (code != KeyCode::None) keys[code] = event.type == SDL_KEYDOWN ? 0x80 : 0;
            return true;
        }
        case SDL_MOUSEMOTION:
            mouse.x += event.motion.xrel;
            mouse.y += event.motion.yrel;
            return true;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            mouse.wheel += notches * 120;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int index = ButtonIndex(event.button.button);
            if (index >= 0) mouse.buttons[index] = event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
            return true;
        }
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_KEYMAPCHANGED:
            return true;
        default:
            return false;
    }
}

void SdlInputDevice::SetFocused(bool focused)
{
    this->focused = focused;
    if (focused) return;
    // The releases of keys held at the switch go to the other application: forget them
    // here, and give the mouse back, so nothing stays held or captured.
    std::memset(keys, 0, sizeof keys);
    mouse = MouseState();
    keyboardAcquired = false;
    if (mouseAcquired && relativeMouse) SDL_SetRelativeMouseMode(SDL_FALSE);
    mouseAcquired = false;
    relativeMouse = false;
}

void SdlInputDevice::AcquireKeyboard()
{
    if (focused) keyboardAcquired = true;
}

void SdlInputDevice::AcquireMouse()
{
    if (!focused || mouseAcquired) return;
    mouseAcquired = true;
    mouse = MouseState();
    // Relative mode hides the cursor and reports raw motion even at the screen's edge,
    // as the game's mouse look needs; drivers without it (offscreen) still report motion.
    relativeMouse = window && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
}

bool SdlInputDevice::ReadKeyboard(uint8_t out[256])
{
    if (!keyboardAcquired) return false;
    std::memcpy(out, keys, sizeof keys);
    return true;
}

bool SdlInputDevice::ReadMouse(MouseState& state)
{
    if (!mouseAcquired) return false;
    state = mouse;
    mouse.x = mouse.y = mouse.wheel = 0;
    return true;
}

void SdlInputDevice::GetCursorPosition(int& x, int& y)
{
    x = y = 0;
    SDL_GetMouseState(&x, &y);
}

void SdlInputDevice::ReleaseMouse()
{
    if (mouseAcquired && relativeMouse) SDL_SetRelativeMouseMode(SDL_FALSE);
    mouseAcquired = false;
    relativeMouse = false;
}

void SdlInputDevice::ReleaseKeyboard()
{
    keyboardAcquired = false;
}

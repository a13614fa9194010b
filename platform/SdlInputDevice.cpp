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
            if (code == KeyCode::None) return true;
            bool down = event.type == SDL_KEYDOWN;
            if (down != (keys[code] != 0)) keyEdges[code] |= down ? PressedSinceRead : ReleasedSinceRead;
            keys[code] = down ? 0x80 : 0;
            return true;
        }
        case SDL_MOUSEMOTION:
            mouse.x += event.motion.xrel;
            mouse.y += event.motion.yrel;
            // Outside relative mode the event carries where the pointer stands (tablets and
            // remote desktops included); in it the position is only SDL's sum of the motion.
            if (!relativeMouse) {
                mouse.hasPosition = true;
                mouse.positionX = event.motion.x;
                mouse.positionY = event.motion.y;
            }
            return true;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            mouse.wheel += notches * 120;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int index = ButtonIndex(event.button.button);
            if (index < 0) return true;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down != (mouse.buttons[index] != 0))
                buttonEdges[index] |= down ? PressedSinceRead : ReleasedSinceRead;
            mouse.buttons[index] = down ? 0x80 : 0;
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
    std::memset(keyEdges, 0, sizeof keyEdges);
    std::memset(keysReported, 0, sizeof keysReported);
    std::memset(buttonEdges, 0, sizeof buttonEdges);
    std::memset(buttonsReported, 0, sizeof buttonsReported);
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
    std::memset(buttonEdges, 0, sizeof buttonEdges);
    std::memset(buttonsReported, 0, sizeof buttonsReported);
    if (window) SDL_ShowCursor(SDL_DISABLE);  // the game draws its own cursor
    if (wantRelative) EnterRelativeMode();
}

void SdlInputDevice::EnterRelativeMode()
{
    // Relative mode hides the cursor and reports raw motion even at the screen's edge,
    // as the game's mouse look needs; drivers without it (offscreen) still report motion.
    relativeMouse = window && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
}

void SdlInputDevice::SetMouseLook(bool on)
{
    wantRelative = on;
    if (!mouseAcquired || on == relativeMouse) return;
    if (on) {
        EnterRelativeMode();
        return;
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    relativeMouse = false;
}

uint8_t SdlInputDevice::Reported(bool held, bool reportedHeld, uint8_t edges)
{
    if (!reportedHeld && (edges & PressedSinceRead)) return 0x80;
    if (reportedHeld && (edges & ReleasedSinceRead)) return 0;
    return held ? 0x80 : 0;
}

bool SdlInputDevice::ReadKeyboard(uint8_t out[256])
{
    if (!keyboardAcquired) return false;
    for (int k = 0; k < 256; ++k) {
        keysReported[k] = Reported(keys[k] != 0, keysReported[k] != 0, keyEdges[k]);
        keyEdges[k] = 0;
    }
    std::memcpy(out, keysReported, sizeof keysReported);
    return true;
}

bool SdlInputDevice::ReadMouse(MouseState& state)
{
    if (!mouseAcquired) return false;
    state = mouse;
    for (int b = 0; b < 4; ++b) {
        buttonsReported[b] = Reported(mouse.buttons[b] != 0, buttonsReported[b] != 0, buttonEdges[b]);
        buttonEdges[b] = 0;
        state.buttons[b] = buttonsReported[b];
    }
    mouse.x = mouse.y = mouse.wheel = 0;
    mouse.hasPosition = false;
    return true;
}

void SdlInputDevice::GetCursorPosition(int& x, int& y)
{
    x = y = 0;
    int windowX = 0, windowY = 0;
    // The window's own mouse state stays at its corner until the first motion event;
    // the desktop pointer is where the user sees it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window && driver && std::strcmp(driver, "x11") == 0) {
        int globalX = 0, globalY = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        SDL_GetWindowPosition(window, &windowX, &windowY);
        x = globalX - windowX;
        y = globalY - windowY;
        return;
    }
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

// The test keyboard and mouse.
#include "platform/ScriptedInputDevice.h"

#include <cstring>

// Setters change the stored state and reads copy it out. Keys and buttons stay held until changed;
// out-of-range indices are ignored.
void ScriptedInputDevice::SetKey(int keyCode, bool held)
{
    if (keyCode >= 0 && keyCode < 256) keys[keyCode] = held ? 0x80 : 0;
}

void ScriptedInputDevice::ReleaseAllKeys()
{
    std::memset(keys, 0, sizeof keys);
}

void ScriptedInputDevice::SetButton(int index, bool held)
{
    if (index >= 0 && index < 4) mouse.buttons[index] = held ? 0x80 : 0;
}

void ScriptedInputDevice::AcquireKeyboard()
{
    ++keyboardAcquires;
    keyboardLost = false;
}

void ScriptedInputDevice::AcquireMouse()
{
    ++mouseAcquires;
    mouseLost = false;
}

bool ScriptedInputDevice::ReadKeyboard(uint8_t out[256])
{
    if (keyboardLost) return false;
    // The size comes from the member array; out is really a pointer.
    std::memcpy(out, keys, sizeof keys);
    return true;
}

bool ScriptedInputDevice::ReadMouse(MouseState& state)
{
    if (mouseLost) return false;
    state = mouse;
    // Cleared after the copy, so motion is reported once: two moves of 3 read as 6, then 0.
    mouse.x = mouse.y = mouse.wheel = 0;
    mouse.hasPosition = false;
    return true;
}

void ScriptedInputDevice::GetCursorPosition(int& x, int& y)
{
    x = cursorX;
    y = cursorY;
}

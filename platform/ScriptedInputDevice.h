// A keyboard and mouse for tests: the test sets which keys and buttons are held and the
// motion of the next read, and can make reads fail as a lost device would.
#pragma once

#include <string>

#include "platform/InputDevice.h"

class ScriptedInputDevice : public InputDevice {
public:
    void SetKey(int keyCode, bool held);
    void ReleaseAllKeys();
    void SetButton(int index, bool held);
    // Motion reported by the next successful mouse read (then reset to none).
    void Move(int dx, int dy)
    {
        mouse.x += dx;
        mouse.y += dy;
    }
    // An absolute pointer position reported by the next successful mouse read.
    void PointAt(int x, int y)
    {
        mouse.hasPosition = true;
        mouse.positionX = x;
        mouse.positionY = y;
    }
    // A lost device fails its reads until it is acquired again.
    void LoseDevices() { keyboardLost = mouseLost = true; }

    void AcquireKeyboard() override;
    void AcquireMouse() override;
    bool ReadKeyboard(uint8_t keys[256]) override;
    bool ReadMouse(MouseState& state) override;
    void GetCursorPosition(int& x, int& y) override;
    void SetMouseLook(bool on) override { mouseLook = on ? 1 : 0; }
    void ReleaseMouse() override { releases += "mouse;"; }
    void ReleaseKeyboard() override { releases += "keyboard;"; }

    int cursorX = 0;
    int cursorY = 0;
    bool keyboardLost = false;
    bool mouseLost = false;
    int keyboardAcquires = 0;
    int mouseAcquires = 0;
    // The last mouse-look request: -1 none, 0 pointing, 1 mouse look.
    int mouseLook = -1;
    // The releases in call order, e.g. "mouse;keyboard;".
    std::string releases;

private:
    uint8_t keys[256] = {};
    MouseState mouse;
};

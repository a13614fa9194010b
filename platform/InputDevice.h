// The keyboard and mouse as the game's Input reads them once per frame: a 256-byte key
// state indexed by the game's key codes (bit 7 set while held) and a mouse state with the
// motion since the last read. Both follow the window's foreground: while the window does
// not have the focus a read fails as "lost" until the device is acquired again.
// SdlInputDevice is fed by SDL events; ScriptedInputDevice is driven by tests.
#pragma once

#include <cstdint>

struct MouseState {
    int32_t x = 0;  // relative motion since the last read, in mouse units
    int32_t y = 0;
    int32_t wheel = 0;        // 120 per notch, away from the user positive
    uint8_t buttons[4] = {};  // 0 left, 1 right, 2 middle, 3 first side button; 0x80 while held
    // Where the pointer stands in client pixels, when the platform knows it and it changed
    // since the last read (tablets, remote desktops and ordinary mice alike); the relative
    // motion above is reported as well.
    bool hasPosition = false;
    int32_t positionX = 0;
    int32_t positionY = 0;
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Takes the devices for the game (the mouse in relative mode where the platform has it).
    virtual void AcquireKeyboard() = 0;
    virtual void AcquireMouse() = 0;

    // Copies the 256-byte key state; false when the keyboard is lost (buffer untouched).
    virtual bool ReadKeyboard(uint8_t keys[256]) = 0;
    // The mouse state; its motion is what moved since the last successful read. False when
    // the mouse is lost (state untouched).
    virtual bool ReadMouse(MouseState& state) = 0;

    // The system cursor's position in client pixels (may lie outside the client area).
    virtual void GetCursorPosition(int& x, int& y) = 0;

    // Mouse look (true: raw relative motion, the pointer held in the window and hidden)
    // or pointing (false: the pointer moves freely and its position is reported), for
    // flight and for the menus. Devices without the distinction ignore it.
    virtual void SetMouseLook(bool) {}

    // Gives the devices back to the system (and the cursor its normal mode).
    virtual void ReleaseMouse() = 0;
    virtual void ReleaseKeyboard() = 0;
};

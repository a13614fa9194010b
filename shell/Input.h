// The game's keyboard and mouse: the device state is read once per frame and the game
// asks about keys by their DirectInput key codes (platform/KeyCodes.h) and about mouse
// buttons by index (0 left, 1 right, 2 middle, 3 side).
//
// Edges are not found by comparing two snapshots: a key counts as pressed or released
// against the keys that some query found held in the previous frame. A key's edges are
// therefore seen only when it is asked about every frame. A double tap is press, release,
// press again within 0.3 s of summed frame time.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/InputDevice.h"
#include "shell/Vector2.h"

class Input {
public:
    static constexpr float kDoubleTapWindow = 0.3f;

    Input() = default;
    ~Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Takes the device (not owned) and acquires it. The client size is read through the
    // pointers at every poll, so the cursor's bounds follow every resize. The cursor
    // starts at the system cursor's client position, unclamped until the first poll.
    // Always true.
    bool Initialize(InputDevice* device, const int* clientWidth, const int* clientHeight);
    // Gives the devices back (mouse first); queries then see nothing held.
    void Shutdown();

    // Flight steers from relative motion with the pointer held; menus point with it, so
    // that an absolute pointer (tablet, remote desktop) places the cursor where it is.
    void SetMouseLook(bool on)
    {
        if (device) device->SetMouseLook(on);
    }

    // One poll at the start of a frame, before any query of that frame. Always true.
    bool Update(float frameTime);

    bool IsKeyDown(int key);
    bool IsKeyPressed(int key);
    bool IsKeyReleased(int key);
    bool IsKeyDoubleTapped(int key);

    bool IsButtonDown(uint8_t button);
    bool IsLeftButtonClicked();
    bool IsButtonReleased(uint8_t button);

    // The cursor in client pixels, within [0, width] x [0, height] after the first poll.
    Vector2 GetCursorPosition() const { return Vector2(cursorX, cursorY); }

    // The mouse motion of the last poll as the device reported it, for mouse look.
    float motionX = 0.0f;
    float motionY = 0.0f;

private:
    struct TapState {
        uint8_t firstPress = 0;
        uint8_t release = 0;
    };

    bool KeyHeld(int key) const { return (keyState[key] & 0x80) != 0; }
    bool ButtonHeld(int button) const { return mouseState.buttons[button] != 0; }

    InputDevice* device = nullptr;
    uint8_t keyState[256] = {};
    std::bitset<256> keysSeenThisFrame;
    std::bitset<256> keysSeenLastFrame;
    std::array<TapState, 256> tapFlags{};
    std::array<float, 256> tapTimers{};
    MouseState mouseState;
    std::bitset<8> buttonsSeenThisFrame;
    std::bitset<8> buttonsSeenLastFrame;
    const int* clientWidth = nullptr;
    const int* clientHeight = nullptr;
    float cursorX = 0.0f;
    float cursorY = 0.0f;
};

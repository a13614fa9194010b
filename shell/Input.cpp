// Keyboard and mouse polling and the game's key queries.
#include "shell/Input.h"

namespace {

bool ValidKey(int key)
{
    return key >= 0 && key < 256;
}

bool ValidButton(int button)
{
    return button >= 0 && button < 4;
}

}  // namespace

bool Input::Initialize(InputDevice* newDevice, const int* width, const int* height)
{
    device = newDevice;
    clientWidth = width;
    clientHeight = height;
    tapFlags.fill(TapState());
    tapTimers.fill(0.0f);
    if (!device) return true;
    device->AcquireKeyboard();
    device->AcquireMouse();
    int x = 0, y = 0;
    device->GetCursorPosition(x, y);
    cursorX = static_cast<float>(x);
    cursorY = static_cast<float>(y);
    return true;
}

void Input::Shutdown()
{
    if (!device) return;
    device->ReleaseMouse();
    device->ReleaseKeyboard();
    device = nullptr;
    for (uint8_t& key : keyState) key = 0;
    mouseState = MouseState();
    motionX = motionY = 0.0f;
}

bool Input::Update(float frameTime)
{
    if (device) {
        // A lost device is acquired again and read at the next poll. What it held is
        // forgotten, keys seen held included: their releases went to another window, and
        // a held key kept here would report a release the frame after the focus returns.
        // Its motion goes too: re-applied every frame it would keep turning the ship.
        if (!device->ReadKeyboard(keyState)) {
            device->AcquireKeyboard();
            for (uint8_t& key : keyState) key = 0;
            keysSeenThisFrame.reset();
        }
        if (!device->ReadMouse(mouseState)) {
            device->AcquireMouse();
            mouseState = MouseState();
            buttonsSeenThisFrame.reset();
        }
    }

    for (int key = 0; key < 256; ++key) {
        if (tapFlags[key].firstPress) tapTimers[key] += frameTime;
        if (tapTimers[key] > kDoubleTapWindow) {
            tapTimers[key] = 0.0f;
            tapFlags[key] = TapState();
        }
    }

    motionX = static_cast<float>(mouseState.x);
    motionY = static_cast<float>(mouseState.y);
    float width = clientWidth ? static_cast<float>(*clientWidth) : 0.0f;
    float height = clientHeight ? static_cast<float>(*clientHeight) : 0.0f;
    // The menu cursor stands where the pointer is when the device knows it; otherwise it
    // follows the motion. Mouse look reads the motion either way.
    if (mouseState.hasPosition) {
        cursorX = static_cast<float>(mouseState.positionX);
        cursorY = static_cast<float>(mouseState.positionY);
        mouseState.hasPosition = false;
    } else {
        cursorX += motionX;
        cursorY += motionY;
    }
    if (cursorX < 0.0f) cursorX = 0.0f;
    if (cursorX > width) cursorX = width;
    if (cursorY < 0.0f) cursorY = 0.0f;
    if (cursorY > height) cursorY = height;

    keysSeenLastFrame = keysSeenThisFrame;
    keysSeenThisFrame.reset();
    buttonsSeenLastFrame = buttonsSeenThisFrame;
    buttonsSeenThisFrame.reset();
    return true;
}

bool Input::IsKeyDown(int key)
{
    if (!ValidKey(key) || !KeyHeld(key)) return false;
    keysSeenThisFrame.set(key);
    return true;
}

bool Input::IsKeyPressed(int key)
{
    if (!ValidKey(key) || !KeyHeld(key)) return false;
    keysSeenThisFrame.set(key);
    return !keysSeenLastFrame.test(key);
}

bool Input::IsKeyReleased(int key)
{
    if (!ValidKey(key)) return false;
    if (KeyHeld(key)) {
        keysSeenThisFrame.set(key);
        return false;
    }
    return keysSeenLastFrame.test(key);
}

bool Input::IsKeyDoubleTapped(int key)
{
    if (!ValidKey(key)) return false;
    TapState& flags = tapFlags[key];
    if (IsKeyPressed(key)) flags.firstPress = 1;
    if (flags.firstPress && IsKeyReleased(key)) flags.release = 1;
    if (flags.firstPress && flags.release && IsKeyDown(key)) {
        flags = TapState();
        tapTimers[key] = 0.0f;
        return true;
    }
    return false;
}

bool Input::IsButtonDown(uint8_t button)
{
    if (!ValidButton(button) || !ButtonHeld(button)) return false;
    buttonsSeenThisFrame.set(button);
    return true;
}

bool Input::IsLeftButtonClicked()
{
    if (!ButtonHeld(0)) return false;
    buttonsSeenThisFrame.set(0);
    return !buttonsSeenLastFrame.test(0);
}

bool Input::IsButtonReleased(uint8_t button)
{
    if (!ValidButton(button)) return false;
    if (ButtonHeld(button)) {
        buttonsSeenThisFrame.set(button);
        return false;
    }
    return buttonsSeenLastFrame.test(button);
}

// A player's hands for tests: what the coming frame should see (keys released in it, a
// click, the mouse buttons held, where the cursor is), applied to the game's real Input
// through a scripted device. Prepare runs a hidden poll that holds the keys to be released
// and lets go of the button to be clicked, then sets the device for the frame's own poll,
// so that the edges show in that frame exactly as a player would make them.
#pragma once

#include <set>

#include "platform/ScriptedInputDevice.h"
#include "shell/Input.h"
#include "shell/Vector2.h"

struct ScreenScript {
    std::set<int> released;
    bool clicked = false;
    std::set<int> held;
    Vector2 cursor{5.0f, 5.0f};
};

inline void PrepareInput(ScriptedInputDevice& keys, Input& input, const ScreenScript& script)
{
    for (int key : script.released) keys.SetKey(key, true);
    keys.SetButton(0, script.held.count(0) != 0 && !script.clicked);
    input.Update(0.0f);
    for (int key : script.released) input.IsKeyDown(key);
    input.IsButtonDown(0);
    for (int key : script.released) keys.SetKey(key, false);
    for (int button = 0; button < 4; ++button) keys.SetButton(button, script.held.count(button) != 0);
    if (script.clicked) keys.SetButton(0, true);
    const Vector2 at = input.GetCursorPosition();
    keys.Move(static_cast<int>(script.cursor.x - at.x), static_cast<int>(script.cursor.y - at.y));
}

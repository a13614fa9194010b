// The screens' keyboard and mouse over the engine's Input.
#pragma once

#include "flow/ScreenServices.h"
#include "shell/Input.h"

// Forwards the screens' input queries to an Input it does not own, which must outlive it.
class EngineScreenInput : public ScreenInput {
public:
    explicit EngineScreenInput(Input& input) : input(input) {}

    // Has to be asked every frame: a release shows only for a key some query found held in the
    // previous frame.
    bool IsKeyReleased(int key) override { return input.IsKeyReleased(key); }
    bool IsLeftButtonClicked() override { return input.IsLeftButtonClicked(); }
    bool IsMouseButtonDown(int button) override { return input.IsButtonDown(static_cast<uint8_t>(button)); }
    Vector2 GetCursorPosition() override { return input.GetCursorPosition(); }

private:
    Input& input;
};

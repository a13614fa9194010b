// The real game window over SDL2 with its OpenGL 4.5 core context. Window events are
// translated for the main loop; keyboard and mouse events feed the window's input device.
#pragma once

#include <string>

#include "platform/SdlInputDevice.h"
#include "platform/Window.h"

struct SDL_Window;

class SdlWindow : public Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens a window with the given title and client size, windowed or fullscreen at that
    // size. False (with a line on stderr) when SDL cannot.
    bool Open(const std::string& title, int width, int height, bool windowed);
    // Creates an OpenGL 4.5 core context on the window and makes it current. False when
    // the driver offers none.
    bool CreateGlContext();
    // Asks for a swap interval; true when the driver accepted it (it may still not wait).
    bool SetSwapInterval(int interval);
    void SwapBuffers();
    // Destroys the context and the window; the window object may be opened again.
    void Close();

    bool PollEvent(WindowEvent& event) override;
    void GetClientSize(int& width, int& height) const override;
    double GetRefreshRate() const override;

    SdlInputDevice& GetInputDevice() { return input; }
    bool IsOpen() const { return window != nullptr; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    SdlInputDevice input;
};

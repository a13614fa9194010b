// The one engine object: the game window, its OpenGL 4.5 GPU device with the back buffer
// the frame is drawn into and presented from, and the engine services (input now; textures,
// effects, the frame's sprite and text lists, models, the frame renderer, sound and the
// render queue join as they are built). Created by the entry point before anything of
// the game exists and reached through Engine::GetInstance.
#pragma once

#include <memory>
#include <string>

#include "platform/FramePacer.h"
#include "platform/LoopClock.h"
#include "platform/SdlWindow.h"
#include "platform/gpu/GlDevice.h"
#include "render/EffectManager.h"
#include "render/FrameRenderer.h"
#include "render/ModelManager.h"
#include "render/RenderQueue.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/Input.h"
#include "shell/Setup.h"
#include "shell/SoundEngine.h"

class Engine {
public:
    // Builds the engine into the global pointer from the settings and hands out its window
    // for the main loop. On failure (a message box already shown where the failure has
    // one) everything built is released, the global pointer is null and false returned.
    static bool Create(Window*& window, const Setup& setup);
    static Engine* GetInstance();
    // Releases the window, the OpenGL objects and the input devices; nothing without an
    // engine. The engine object itself stays until the end of the process.
    static void Shutdown();

    virtual ~Engine();
    // Empties the frame's lists and shows the back buffer in the window, paced to the
    // display's refresh rate.
    virtual void Present();

    // Rebuilds the size-dependent objects for a new client size; sizes below one pixel
    // are ignored. False when the frame cannot be rebuilt at that size: it then stays
    // whole at the size it had, and the client size is set back to it.
    bool Resize(int width, int height);

    // The GPU device (also gpu::GetDevice() while the engine lives); its back buffer and
    // depth buffer are the frame's.
    gpu::Device* GetDevice() { return device; }
    Input& GetInput() { return input; }
    Window& GetWindow() { return window; }
    const FramePacer& GetFramePacer() const { return pacer; }
    // Null before the device exists and after shutdown.
    FrameRenderer* GetFrameRenderer() { return frameRenderer.get(); }

    // The frame renderer draws its current scene into the back buffer (the frame's
    // passes, then the overlay); Present shows it.
    void RenderFrame();

    // The client size (the one record, shell/ClientSize.h).
    int GetWidth() const;
    int GetHeight() const;

    std::string sessionName;
    bool windowed = false;
    // Read from the set-up and kept; the formats are fixed (sRGB colour, 24-bit depth
    // with 8-bit stencil).
    int colourDepth = 0;
    int stencilDepth = 0;
    int zBufferDepth = 0;
    // Client height divided by client width.
    float aspect = 0.0f;

    // Engine services. The managers load onto the current GPU device (gpu::GetDevice()).
    TextureManager textureManager;
    EffectManager effectManager;
    // The frame's overlay: sprites and texts queued during the frame, drawn over the 3D
    // image by the frame renderer and emptied at present.
    SpriteBatch spriteBatch;
    TextList textList;
    RenderQueue renderQueue;
    ModelManager modelManager{&effectManager, &textureManager, &renderQueue};
    SoundEngine soundEngine;

private:
    Engine();

    bool Initialize(Window*& window, const Setup& setup);
    bool CreateAppWindow(Window*& window);
    bool CreateDevice();
    bool CreateSwapChain();
    // The back buffer and its depth buffer at the size, the viewport and the aspect.
    bool CreateBackBufferView(int width, int height);
    void Release();

    static Engine* instance;

    SdlWindow window;
    SystemLoopClock clock;
    FramePacer pacer;
    gpu::GlDevice* device = nullptr;  // owned
    // Made with the device, resized with the back buffer, released before the device.
    std::unique_ptr<FrameRenderer> frameRenderer;
    Input input;
};

// Engine creation, present, resize and shutdown.
#include "shell/Engine.h"

#include <cstdio>

#include "platform/MessageBox.h"
#include "render/OverlayServices.h"
#include "shell/ClientSize.h"

Engine* Engine::instance = nullptr;

Engine::Engine() : pacer(clock) {}

Engine::~Engine()
{
    Release();
    if (instance == this) instance = nullptr;
}

bool Engine::Create(Window*& window, const Setup& setup)
{
    // A shut-down engine left from an earlier run in this process makes room.
    delete instance;
    instance = new Engine();
    if (!instance->Initialize(window, setup)) {
        delete instance;
        instance = nullptr;
        window = nullptr;
        return false;
    }
    return true;
}

Engine* Engine::GetInstance()
{
    return instance;
}

void Engine::Shutdown()
{
    if (instance) instance->Release();
}

bool Engine::Initialize(Window*& outWindow, const Setup& setup)
{
    sessionName = setup.sessionName;
    windowed = setup.windowed;
    clientSize.width = setup.width;
    clientSize.height = setup.height;
    colourDepth = setup.colourDepth;
    stencilDepth = setup.stencilDepth;
    zBufferDepth = setup.zBufferDepth;

    if (!CreateAppWindow(outWindow)) return false;
    if (!CreateDevice()) return false;
    input.Initialize(&window.GetInputDevice(), &clientSize.width, &clientSize.height);

    OverlayServices& overlay = Overlay();
    overlay.effects = &effectManager;
    overlay.textures = &textureManager;
    overlay.sprites = &spriteBatch;
    overlay.texts = &textList;
    overlay.input = &input;
    overlay.sounds = &soundEngine.library;
    return true;
}

bool Engine::CreateAppWindow(Window*& outWindow)
{
    if (!window.Open(sessionName, clientSize.width, clientSize.height, windowed)) return false;
    outWindow = &window;
    return true;
}

bool Engine::CreateDevice()
{
    if (!window.CreateGlContext()) {
        MessageBox::Show("Direct3D Feature Level 11 unsupported", "");
        return false;
    }
    device = new gpu::GlDevice(clientSize.width, clientSize.height, [this] { window.SwapBuffers(); });
    gpu::SetDevice(device);
    frameRenderer = std::make_unique<FrameRenderer>();
    if (!CreateSwapChain()) return false;
    return CreateBackBufferView(clientSize.width, clientSize.height);
}

bool Engine::CreateSwapChain()
{
    bool accepted = window.SetSwapInterval(1);
    pacer.Start(window.GetRefreshRate(), accepted);
    return true;
}

bool Engine::CreateBackBufferView(int width, int height)
{
    gpu::TextureDesc current = device->GetTextureDesc(device->GetBackBuffer());
    bool sized = device->GetBackBuffer().IsValid() && current.width == width && current.height == height;
    // A refused size leaves the device's buffers as they were; the viewport, the aspect,
    // the frame renderer's targets and the client size stay with them, so the frame is
    // still whole, drawn at the old size.
    if (!sized && !device->ResizeBackBuffer(width, height)) return false;
    gpu::Viewport viewport;
    viewport.width = static_cast<float>(width);
    viewport.height = static_cast<float>(height);
    device->SetViewport(viewport);
    clientSize.width = width;
    clientSize.height = height;
    aspect = static_cast<float>(height) / static_cast<float>(width);
    // The frame renderer's targets follow every new back-buffer size.
    if (frameRenderer) frameRenderer->Resize(width, height);
    return true;
}

void Engine::RenderFrame()
{
    if (!device || !frameRenderer) return;
    frameRenderer->Render(gpu::TargetView{device->GetBackBuffer()},
                          gpu::TargetView{device->GetDepthBuffer()});
}

void Engine::Present()
{
    // The frame's sprite and text lists are emptied here, once the frame renderer has
    // drawn them and before the next frame adds to them.
    spriteBatch.Clear();
    textList.Clear();
    if (!device) return;
    device->Present();
    pacer.FrameDone();
}

bool Engine::Resize(int width, int height)
{
    if (width <= 0 || height <= 0 || !device) return false;
    if (CreateBackBufferView(width, height)) return true;
    // The screens lay themselves out from the client size: it names the frame they are
    // drawn into, not the window that asked for more.
    const gpu::TextureDesc kept = device->GetTextureDesc(device->GetBackBuffer());
    if (device->GetBackBuffer().IsValid()) {
        clientSize.width = kept.width;
        clientSize.height = kept.height;
    }
    std::fprintf(stderr, "The frame cannot be rebuilt at %d x %d; it stays at %d x %d.\n", width, height,
                 clientSize.width, clientSize.height);
    return false;
}

int Engine::GetWidth() const
{
    return clientSize.width;
}

int Engine::GetHeight() const
{
    return clientSize.height;
}

void Engine::Release()
{
    soundEngine.Shutdown();
    // GPU objects first, while the device they belong to still exists.
    frameRenderer.reset();
    modelManager.ReleaseAll();
    renderQueue.Reset();
    effectManager.Clear();
    textureManager.Clear();
    if (device) {
        if (gpu::GetDevice() == device) gpu::SetDevice(nullptr);
        delete device;
        device = nullptr;
    }
    input.Shutdown();
    window.Close();
}

// A hidden GL 4.5 core context on SDL's offscreen driver (llvmpipe) for *_live tests.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/gpu/GlDevice.h"

// Construction goes window, context, device, and stops at the first SDL step that fails, so
// Device() then returns null and a test must check it before use. Destruction runs the other way.
class GlTestContext {
public:
    GlTestContext(int width = 64, int height = 64)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // The attributes count only for windows and contexts created after them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        SDL_Window* w = window_;
        device_ = std::make_unique<gpu::GlDevice>(width, height, [w] { SDL_GL_SwapWindow(w); });
    }
    ~GlTestContext()
    {
        // The device goes first, while the context its GL objects belong to still exists.
        device_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    gpu::GlDevice* Device() { return device_.get(); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<gpu::GlDevice> device_;
};

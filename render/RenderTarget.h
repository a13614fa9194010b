// A texture created empty at a size and format that the renderer draws into and then
// reads: a colour or depth target with its shader view, and an unordered-access view when
// asked for.
#pragma once

#include "render/Texture.h"

class RenderTarget : public Texture {
public:
    // A creation the device refuses leaves every view invalid; nothing is reported.
    RenderTarget(gpu::Device* device, int width, int height, gpu::Format format, bool unorderedAccess);
};

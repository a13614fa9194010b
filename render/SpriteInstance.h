// The snapshot of one queued sprite draw: the values the sprite had when it was added to
// the frame's batch. The buffer bindings point into the sprite, so a quad rebuilt before
// the overlay is drawn is drawn with its new buffers.
#pragma once

#include "platform/gpu/Device.h"
#include "shell/Matrix44.h"
#include "shell/Vector2.h"

class Effect;
class Texture;

// What a sprite binds as its vertex buffer and index buffer. The vertex binding also
// names the layout made with the buffers: a quad rebuilt after a draw was queued releases
// its old layout, so a queued draw takes the layout through this pointer, like the buffers.
struct SpriteVertexBinding {
    gpu::BufferHandle buffer;
    gpu::LayoutHandle layout;
    int startSlot = 0;
    int bufferCount = 1;
    int stride = 32;
    int offset = 0;
};
struct SpriteIndexBinding {
    gpu::BufferHandle buffer;
    gpu::IndexFormat format = gpu::IndexFormat::UInt32;
};

struct SpriteInstance {
    Matrix44 world;
    float scale = 1.0f;
    float alpha = 1.0f;
    const SpriteVertexBinding* vertexBinding = nullptr;
    const SpriteIndexBinding* indexBinding = nullptr;
    gpu::LayoutHandle inputLayout;
    Effect* effect = nullptr;
    Texture* texture = nullptr;
    bool isBar = false;
    float percentageFilled = 0.0f;
    Vector2 size;
    Vector2 minimumCorner;
    Vector2 alphaBoundaries;
};

// A textured rectangle drawn over the finished frame with "Assets\Graphics\Shaders\Sprite.fx":
// splash and loading images, HUD pieces, menu buttons and backgrounds. Owners place it by
// its centre in client pixels and size it in pixels; the quad and the world matrix are in
// overlay units (origin at the client centre, one unit = half the client height, y up),
// and the effect multiplies x by "AspectRatio" (height / width).
//
// The quad's GPU buffers and input layout are shared by copies of a sprite and released
// when the last sprite holding them lets go (a rebuilt quad releases the old ones).
#pragma once

#include <memory>

#include "platform/gpu/FxEffect.h"
#include "render/SpriteInstance.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Vector2.h"
#include "shell/Vector3.h"

class Effect;
class Texture;

// One vertex of a sprite quad: 32 bytes.
struct SpriteVertex {
    float position[3];
    float normal[3];
    float texcoord[2];
};

class Sprite {
public:
    static constexpr const char* kEffectPath = "Assets\\Graphics\\Shaders\\Sprite.fx";

    Sprite();
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other) = delete;
    virtual ~Sprite();

    // Draws one queued instance with this sprite's effect handles.
    virtual void RenderInstance(const SpriteInstance& instance);
    // Draws the sprite at once with its own state.
    virtual void Render();
    // Binds the sprite effect and its variables; the aspect ratio becomes h / w.
    virtual void Initialize();

    void CopyFrom(const Sprite& other);

    // Stores the pixel size and builds a quad that covers that many pixels, centred on
    // the sprite's origin.
    void SetSize(const Vector2& size);
    // The quad from a to b in overlay units.
    void BuildQuad(const Vector2& a, const Vector2& b);
    // Stores the pixel position and moves the world translation there.
    void SetPixelPosition(const Vector2& position);
    // Stores the pixel boundaries and gives them (divided by h) to the effect.
    void SetAlphaBoundaries(const Vector2& boundaries);
    // Rotation about the screen normal, from scratch (translation kept).
    void SetRotation(float angle);
    // Adds a rotation about the screen normal.
    void Rotate(float angle);
    Vector3 GetPosition() const;
    Vector2 GetPixelPosition() const { return pixelPosition; }
    void FillInstance(SpriteInstance& instance) const;
    // For a sprite with a texture: the new aspect ratio, the quad rebuilt at its pixel
    // size and, for a bar, the alpha boundaries again. The position is left to the owner.
    void OnResize();

    Texture* texture = nullptr;
    gpu::FxVariable diffuseTextureHandle;
    Effect* effect = nullptr;
    const SpriteVertex* vertexData = nullptr;
    int vertexCount = 0;
    int vertexBufferSize = 0;
    int vertexStride = 0;
    const uint32_t* indexData = nullptr;
    int indexCount = 0;
    int indexBufferSize = 0;
    gpu::IndexFormat indexFormat = gpu::IndexFormat::UInt32;
    SpriteVertexBinding vertexBinding;
    SpriteIndexBinding indexBinding;
    gpu::FxVariable scaleHandle, aspectRatioHandle, alphaHandle;
    gpu::LayoutHandle inputLayout;
    GrowingArray<gpu::VertexElement> inputElements;
    Matrix44 world;
    Vector2 pixelPosition;
    float scale = 1.0f;
    float aspectRatio = 0.0f;
    float alpha = 1.0f;
    bool isBar = false;
    Vector2 pixelSize;
    Vector2 alphaBoundariesInPixels{-1.0f, -1.0f};
    Vector2 minimumCorner;
    gpu::FxVariable minPosHandle;
    Vector2 size;
    gpu::FxVariable sizeHandle;
    float percentageFilled = 0.0f;
    gpu::FxVariable percentageFilledHandle;
    Vector2 alphaBoundaries;
    gpu::FxVariable alphaBoundariesHandle;

    // The quad's GPU objects, shared with copies; public for tests of the release rules.
    struct Quad;
    const std::shared_ptr<Quad>& GetQuad() const { return quad; }

private:
    void Draw(const SpriteInstance& instance, const gpu::FxTechnique& technique);

    std::shared_ptr<Quad> quad;
};

// The GPU objects of one built quad: vertex data, index data, both buffers and the layout,
// released (on the device that made them, while it is still the game's device) when the
// last sprite holding them goes.
struct Sprite::Quad {
    SpriteVertex vertices[4];
    uint32_t indices[6];
    gpu::Device* device = nullptr;
    gpu::BufferHandle vertexBuffer;
    gpu::BufferHandle indexBuffer;
    gpu::LayoutHandle layout;
    ~Quad();
};

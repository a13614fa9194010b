// The full-screen quad and the pass runner every post-processing pass goes through: one
// technique of "Assets\Graphics\Shaders\VertexUV_Shader.fx" drawn over the viewport from a
// source image into a target, with the sizes the shaders step by.
#pragma once

#include <string>

#include "platform/gpu/Device.h"
#include "render/Effect.h"

class Camera;
class Skybox;
class Texture;

class FullscreenQuad {
public:
    static constexpr const char* kEffectPath = "Assets\\Graphics\\Shaders\\VertexUV_Shader.fx";

    FullscreenQuad() = default;
    ~FullscreenQuad();
    FullscreenQuad(const FullscreenQuad&) = delete;
    FullscreenQuad& operator=(const FullscreenQuad&) = delete;

    // Loads the effect (a failure shows the effect's own message), then the geometry. The
    // frame size is what the sky passes draw at.
    void Init(int frameWidth, int frameHeight);
    // Vertices, input layout and vertex buffer; a failure leaves the quad without them.
    void CreateGeometry();

    void Draw(gpu::TargetView target, gpu::TargetView depth, gpu::TextureHandle source,
              const std::string& technique, int targetWidth, int targetHeight, int sourceWidth,
              int sourceHeight);
    void RunPass(const Texture& target, const Texture& source, const std::string& technique);
    void RunPass(gpu::TargetView target, int width, int height, const Texture& source,
                 const std::string& technique);
    void RunPassWithDepth(gpu::TargetView target, gpu::TargetView depth, int width, int height,
                          const Texture& source, const std::string& technique);

    // The sky of a skybox (nothing for null) or of a cube texture, seen through the camera.
    void RenderSkybox(const Skybox* skybox, const Camera& camera, gpu::TargetView target);
    void RenderSkyboxTexture(const Texture* cube, const Camera& camera, gpu::TargetView target);

    Effect& GetEffect() { return effect; }
    gpu::FxVariable Variable(const std::string& name) { return effect.GetVariableByName(name); }
    // Applies pass 0 of a technique with no target bound: releases inputs set to none.
    void ApplyFirstPass(const std::string& technique);

    int FrameWidth() const { return frameWidth; }
    int FrameHeight() const { return frameHeight; }
    bool HasGeometry() const { return vertexBuffer.IsValid() && layout.IsValid(); }

private:
    void Release();

    struct Vertex {
        float x, y, z;
        float u, v;
    };

    gpu::Device* device = nullptr;
    Vertex vertices[4] = {{-1, 1, 1, 0, 0}, {1, 1, 1, 1, 0}, {-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}};
    gpu::BufferHandle vertexBuffer;
    gpu::LayoutHandle layout;
    Effect effect;
    int frameWidth = 0;
    int frameHeight = 0;
};

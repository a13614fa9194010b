// The full-screen quad's geometry and pass runner.
#include "render/FullscreenQuad.h"

#include "render/Camera.h"
#include "render/Skybox.h"
#include "render/Texture.h"

// Draws a four-vertex strip over a viewport with a named technique, which is how a source image is
// processed into a target. Init loads the effect and builds the geometry, and the RunPass variants
// and the sky methods all end in Draw. The effect is shared by every pass, so a variable set
// through Variable or by the sky methods stays set for later draws until something overwrites it.
FullscreenQuad::~FullscreenQuad()
{
    Release();
}

void FullscreenQuad::Release()
{
    if (device) {
        device->DestroyBuffer(vertexBuffer);
        device->DestroyLayout(layout);
    }
    // Cleared handles keep a later Release, such as the destructor's, from destroying the same
    // objects twice.
    vertexBuffer = {};
    layout = {};
}

void FullscreenQuad::Init(int width, int height)
{
    // Has to come before device is replaced, since the buffer and layout must be destroyed on the
    // device that made them.
    Release();
    device = gpu::GetDevice();
    frameWidth = width;
    frameHeight = height;
    // A reload at every resize would compile the file again for nothing.
    if (!effect.IsLoaded()) effect.Load(kEffectPath);
    CreateGeometry();
}

void FullscreenQuad::CreateGeometry()
{
    if (!device || !effect.IsLoaded()) return;
    const std::vector<gpu::VertexElement> elements = {
        {"POSITION", 0, gpu::Format::R32G32B32_FLOAT, 0, 0, false, 0},
        {"TEXCOORD", 0, gpu::Format::R32G32_FLOAT, 12, 0, false, 0},
    };
    // The layout is checked against the first pass of "Render" but used with every technique, so
    // the others need vertex inputs that fit it too.
    gpu::FxPass pass = effect.GetTechniqueByName("Render").GetPassByIndex(0);
    if (!pass.IsValid()) return;
    std::string error;
    layout = device->CreateLayout(elements, pass.GetInputSignature(), &error);
    if (!layout.IsValid()) return;
    gpu::BufferDesc desc;
    desc.kind = gpu::BufferKind::Vertex;
    desc.size = sizeof(vertices);
    vertexBuffer = device->CreateBuffer(desc, vertices);
}

void FullscreenQuad::Draw(gpu::TargetView target, gpu::TargetView depth, gpu::TextureHandle source,
                          const std::string& technique, int targetWidth, int targetHeight, int sourceWidth,
                          int sourceHeight)
{
    if (!device || !effect.IsLoaded()) return;
    // Draw sets the viewport to the target's size, which may be smaller than the frame, and puts
    // the caller's back at the end.
    const gpu::Viewport saved = device->GetViewport();
    gpu::Viewport viewport;
    viewport.width = static_cast<float>(targetWidth);
    viewport.height = static_cast<float>(targetHeight);
    device->SetViewport(viewport);

    device->SetLayout(layout);
    device->SetTopology(gpu::Topology::TriangleStrip);
    device->SetVertexBuffer(0, vertexBuffer, sizeof(Vertex), 0);
    // Nothing bound as output while the pass's inputs are bound: a source that was a
    // target a moment ago must not be both at once.
    device->SetRenderTargets(nullptr, 0, gpu::TargetView{});

    effect.GetVariableByName("DiffuseTexture").SetResource(source);
    // The size of one texel in texture coordinates: a width of 1280 gives 0.00078125. A size of
    // zero gives 0 instead of a division by zero.
    const float invTarget[2] = {targetWidth > 0 ? 1.0f / static_cast<float>(targetWidth) : 0.0f,
                                targetHeight > 0 ? 1.0f / static_cast<float>(targetHeight) : 0.0f};
    const float invSource[2] = {sourceWidth > 0 ? 1.0f / static_cast<float>(sourceWidth) : 0.0f,
                                sourceHeight > 0 ? 1.0f / static_cast<float>(sourceHeight) : 0.0f};
    effect.GetVariableByName("InvTargetSize").SetRawValue(invTarget, 0, sizeof(invTarget));
    effect.GetVariableByName("InvSourceSize").SetRawValue(invSource, 0, sizeof(invSource));

    gpu::FxTechnique t = effect.GetTechniqueByName(technique);
    const int passes = t.PassCount();
    // Applied once while no target is bound, so the new inputs replace those of the previous pass
    // before the target goes on. Without it, a texture still bound as an input could become the
    // output as well.
    if (passes > 0) t.GetPassByIndex(0).Apply();

    // An invalid target view gives a count of 0, which leaves a pass that writes depth only.
    device->SetRenderTargets(&target, target.texture.IsValid() ? 1 : 0, depth);
    for (int p = 0; p < passes; ++p) {
        t.GetPassByIndex(p).Apply();
        device->Draw(4, 0);
    }
    // Only the viewport is restored; the targets, layout, topology and vertex buffer stay as this
    // draw set them, so a caller binds its own targets afterwards.
    device->SetViewport(saved);
}

void FullscreenQuad::RunPass(const Texture& target, const Texture& source, const std::string& technique)
{
    Draw(target.renderTargetView, gpu::TargetView{}, source.shaderResourceView, technique, target.info.width,
         target.info.height, source.info.width, source.info.height);
}

void FullscreenQuad::RunPass(gpu::TargetView target, int width, int height, const Texture& source,
                             const std::string& technique)
{
    Draw(target, gpu::TargetView{}, source.shaderResourceView, technique, width, height, source.info.width,
         source.info.height);
}

void FullscreenQuad::RunPassWithDepth(gpu::TargetView target, gpu::TargetView depth, int width, int height,
                                      const Texture& source, const std::string& technique)
{
    Draw(target, depth, source.shaderResourceView, technique, width, height, source.info.width,
         source.info.height);
}

void FullscreenQuad::RenderSkybox(const Skybox* skybox, const Camera& camera, gpu::TargetView target)
{
    if (skybox == nullptr) return;
    RenderSkyboxTexture(skybox->cubeMap, camera, target);
}

void FullscreenQuad::RenderSkyboxTexture(const Texture* cube, const Camera& camera, gpu::TargetView target)
{
    // A skybox whose cube map failed to load has nothing to show.
    if (cube == nullptr) return;
    effect.GetVariableByName("SkyMap").SetResource(cube->shaderResourceView);
    // The camera's world matrix is already the inverse of its view matrix, so it needs no
    // inversion.
    effect.GetVariableByName("InverseView").SetMatrix(camera.world.m);
    // Inverse works in place, hence the copy: the camera's own projection must stay as it is.
    Matrix44 inverseProjection = camera.projection;
    inverseProjection.Inverse(true);
    effect.GetVariableByName("InverseProjection").SetMatrix(inverseProjection.m);
    // The cube is passed as the source as well, so it also lands in DiffuseTexture and its size in
    // InvSourceSize.
    RunPass(target, frameWidth, frameHeight, *cube, "RenderSkybox");
}

void FullscreenQuad::ApplyFirstPass(const std::string& technique)
{
    if (!device || !effect.IsLoaded()) return;
    device->SetRenderTargets(nullptr, 0, gpu::TargetView{});
    gpu::FxTechnique t = effect.GetTechniqueByName(technique);
    if (t.PassCount() > 0) t.GetPassByIndex(0).Apply();
}

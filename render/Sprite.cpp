// Sprite placement, quad building and drawing through the sprite effect.
#include "render/Sprite.h"

#include <cmath>

#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/OverlayServices.h"
#include "render/Texture.h"
#include "shell/ClientSize.h"

namespace {

// The client size as floats; at least one pixel so a minimised window never divides by 0.
float ClientWidth()
{
    // Also keeps the aspect ratio above zero, which SetPixelPosition divides by.
    return static_cast<float>(clientSize.width > 0 ? clientSize.width : 1);
}
float ClientHeight()
{
    return static_cast<float>(clientSize.height > 0 ? clientSize.height : 1);
}

// The two components travel in the first half of a four-float vector; the rest is zero.
void SetVector(gpu::FxVariable& v, const Vector2& value)
{
    const float f[4] = {value.x, value.y, 0.0f, 0.0f};
    v.SetFloatVector(f);
}

}  // namespace

// Runs when the last sprite sharing this quad lets go of it, since copies hold it through a shared
// pointer.
Sprite::Quad::~Quad()
{
    // A device the game has already let go of is not touched.
    if (!device || device != gpu::GetDevice()) return;
    device->DestroyBuffer(vertexBuffer);
    device->DestroyBuffer(indexBuffer);
    device->DestroyLayout(layout);
}

Sprite::Sprite()
{
    inputElements.Init(10);
}

Sprite::Sprite(const Sprite& other)
{
    CopyFrom(other);
}

Sprite::~Sprite() = default;

// Copies share the quad and its GPU buffers instead of building their own. Rebuilding one sprite
// gives it a new quad and leaves the others on the old one.
void Sprite::CopyFrom(const Sprite& other)
{
    // Needed for self-assignment: resetting the element count below would empty the very list
    // being copied.
    if (this == &other) return;
    texture = other.texture;
    diffuseTextureHandle = other.diffuseTextureHandle;
    effect = other.effect;
    quad = other.quad;
    // Points into the shared quad, which this sprite now keeps alive together with the arrays.
    vertexData = quad ? quad->vertices : nullptr;
    vertexCount = other.vertexCount;
    vertexBufferSize = other.vertexBufferSize;
    vertexStride = other.vertexStride;
    indexData = quad ? quad->indices : nullptr;
    indexCount = other.indexCount;
    indexBufferSize = other.indexBufferSize;
    indexFormat = other.indexFormat;
    vertexBinding = other.vertexBinding;
    indexBinding = other.indexBinding;
    scaleHandle = other.scaleHandle;
    aspectRatioHandle = other.aspectRatioHandle;
    alphaHandle = other.alphaHandle;
    inputLayout = other.inputLayout;
    // The copy constructor arrives with a list that was not initialised, while an assigned sprite
    // already has its storage.
    if (inputElements.capacity == 0) inputElements.Init(10);
    inputElements.count = 0;
    for (int i = 0; i < other.inputElements.count; ++i) inputElements.Add(other.inputElements.items[i]);
    world = other.world;
    pixelPosition = other.pixelPosition;
    scale = other.scale;
    aspectRatio = other.aspectRatio;
    alpha = other.alpha;
    isBar = other.isBar;
    pixelSize = other.pixelSize;
    alphaBoundariesInPixels = other.alphaBoundariesInPixels;
    minimumCorner = other.minimumCorner;
    minPosHandle = other.minPosHandle;
    size = other.size;
    sizeHandle = other.sizeHandle;
    percentageFilled = other.percentageFilled;
    percentageFilledHandle = other.percentageFilledHandle;
    alphaBoundaries = other.alphaBoundaries;
    alphaBoundariesHandle = other.alphaBoundariesHandle;
}

// Should run before SetSize: BuildQuad takes the input signature from the effect, and
// SetPixelPosition divides by the aspect ratio set here.
void Sprite::Initialize()
{
    effect = Overlay().effects ? Overlay().effects->Get(kEffectPath) : nullptr;
    if (effect) {
        diffuseTextureHandle = effect->GetVariableByName("DiffuseTexture");
        scaleHandle = effect->GetVariableByName("Scale");
        alphaHandle = effect->GetVariableByName("Alpha");
        aspectRatioHandle = effect->GetVariableByName("AspectRatio");
        percentageFilledHandle = effect->GetVariableByName("PercentageFilled");
        minPosHandle = effect->GetVariableByName("MinPos");
        sizeHandle = effect->GetVariableByName("Size");
        alphaBoundariesHandle = effect->GetVariableByName("AlphaBoundaries");
    }
    scaleHandle.SetFloat(1.0f);
    alphaHandle.SetFloat(1.0f);
    aspectRatio = ClientHeight() / ClientWidth();
    aspectRatioHandle.SetFloat(aspectRatio);
    isBar = false;
}

// Converts pixels to units in which the window is 2 high and 2 * w / h wide. At 800 x 600, a size
// of 300 x 150 gives v = (0.5, 0.25), so the quad is 1 wide and 0.5 high around its centre, again
// 300 x 150 pixels.
void Sprite::SetSize(const Vector2& s)
{
    pixelSize = s;
    const float w = ClientWidth(), h = ClientHeight();
    const Vector2 v((w / h) * (s.x / w), s.y / h);
    BuildQuad(Vector2(-v.x, -v.y), v);
}

// Builds a fresh quad rather than editing the current one, which copies of this sprite may still
// be drawing. The CPU arrays are filled even without a device; the GPU handles then keep their
// defaults.
void Sprite::BuildQuad(const Vector2& a, const Vector2& b)
{
    minimumCorner = a;
    size = b - a;

    auto fresh = std::make_shared<Quad>();
    const float corners[4][4] = {{a.x, a.y, 0, 0}, {b.x, a.y, 1, 0}, {b.x, b.y, 1, 1}, {a.x, b.y, 0, 1}};
    for (int i = 0; i < 4; ++i)
        fresh->vertices[i] = {
            {corners[i][0], corners[i][1], 0.0f}, {0.0f, 0.0f, -1.0f}, {corners[i][2], corners[i][3]}};
    // Two triangles sharing the edge between corners 1 and 3.
    const uint32_t indices[6] = {3, 1, 0, 2, 1, 3};
    for (int i = 0; i < 6; ++i) fresh->indices[i] = indices[i];
    vertexData = fresh->vertices;
    vertexCount = 4;
    vertexStride = static_cast<int>(sizeof(SpriteVertex));
    vertexBufferSize = vertexCount * vertexStride;
    indexData = fresh->indices;
    indexCount = 6;
    indexBufferSize = indexCount * 4;
    indexFormat = gpu::IndexFormat::UInt32;

    // The list survives rebuilds and copying, so it is filled once; adding again would repeat the
    // elements. Offsets follow SpriteVertex: 12 bytes of position, 12 of normal, then the texture
    // coordinates.
    if (inputElements.count == 0) {
        inputElements.Add({"POSITION", 0, gpu::Format::R32G32B32_FLOAT, 0, 0, false, 0});
        inputElements.Add({"NORMAL", 0, gpu::Format::R32G32B32_FLOAT, 12, 0, false, 0});
        inputElements.Add({"TEXCOORD", 0, gpu::Format::R32G32_FLOAT, 24, 0, false, 0});
    }
    vertexBinding.startSlot = 0;
    vertexBinding.bufferCount = 1;
    vertexBinding.stride = vertexStride;
    vertexBinding.offset = 0;

    gpu::Device* device = gpu::GetDevice();
    // Remembered so that the quad's destructor can tell whether its device is still the current
    // one.
    fresh->device = device;
    if (device) {
        gpu::InputSignature signature;
        // Without an effect the layout is requested with a default signature.
        if (effect) signature = effect->GetDefaultTechnique().GetPassByIndex(0).GetInputSignature();
        std::vector<gpu::VertexElement> elements(inputElements.items,
                                                 inputElements.items + inputElements.count);
        std::string error;
        fresh->layout = device->CreateLayout(elements, signature, &error);
        device->SetLayout(fresh->layout);
        fresh->vertexBuffer = device->CreateBuffer(
            {gpu::BufferKind::Vertex, static_cast<size_t>(vertexBufferSize), false}, fresh->vertices);
        fresh->indexBuffer = device->CreateBuffer(
            {gpu::BufferKind::Index, static_cast<size_t>(indexBufferSize), false}, fresh->indices);
    }
    inputLayout = fresh->layout;
    // The bindings are switched to the new buffers before the old quad is dropped below.
    vertexBinding.buffer = fresh->vertexBuffer;
    vertexBinding.layout = fresh->layout;
    indexBinding.buffer = fresh->indexBuffer;
    indexBinding.format = gpu::IndexFormat::UInt32;
    // The previous quad goes when no copy of this sprite holds it any more.
    quad = std::move(fresh);
}

// Takes pixels from the top left corner with y downwards and writes the translation with y
// upwards, in the units of SetSize. At 800 x 600, (600, 150) is (200, -150) from the centre and
// becomes x = 200 / 400 / 0.75 = 0.667 and y = 0.5.
void Sprite::SetPixelPosition(const Vector2& p)
{
    pixelPosition = p;
    const float w = ClientWidth(), h = ClientHeight();
    const Vector2 d = p - Vector2(w, h) / 2.0f;
    world(3, 0) = d.x / (w / 2.0f) / aspectRatio;
    world(3, 1) = -d.y / (h / 2.0f);
    world(3, 2) = 0.0f;
}

void Sprite::SetAlphaBoundaries(const Vector2& p)
{
    alphaBoundariesInPixels = p;
    const float w = ClientWidth(), h = ClientHeight();
    // Both components reduce to pixels divided by the client height: at 800 x 600, (60, 30)
    // becomes (0.1, 0.05).
    alphaBoundaries = Vector2(p.x / w * (w / h), p.y / w * (w / h));
    SetVector(alphaBoundariesHandle, alphaBoundaries);
}

void Sprite::SetRotation(float angle)
{
    // Identity wipes the translation row too, so the position is saved and put back.
    const float tx = world(3, 0), ty = world(3, 1), tz = world(3, 2);
    world.Identity();
    world(3, 0) = tx;
    world(3, 1) = ty;
    world(3, 2) = tz;
    const Matrix33 r = Matrix33::CreateRotateAroundZ(angle);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) world(row, col) = r(row, col);
}

void Sprite::Rotate(float angle)
{
    Matrix33 current;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) current(row, col) = world(row, col);
    const Matrix33 r = current * Matrix33::CreateRotateAroundZ(angle);
    // Writes just the upper 3 x 3 part, so the position stays as it was.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) world(row, col) = r(row, col);
}

Vector3 Sprite::GetPosition() const
{
    return Vector3(world(3, 0), world(3, 1), world(3, 2));
}

// The bindings are passed by address, so the instance must not outlive this sprite, and it sees
// the new buffers if the quad is rebuilt. The other values are a snapshot.
void Sprite::FillInstance(SpriteInstance& i) const
{
    i.world = world;
    i.scale = scale;
    i.alpha = alpha;
    i.vertexBinding = &vertexBinding;
    i.indexBinding = &indexBinding;
    i.inputLayout = inputLayout;
    i.effect = effect;
    i.texture = texture;
    i.isBar = isBar;
    i.percentageFilled = percentageFilled;
    i.size = size;
    i.minimumCorner = minimumCorner;
    i.alphaBoundaries = alphaBoundaries;
}

// Rebuilds from the stored pixel sizes, so the sprite keeps its size in pixels: 300 pixels of
// width span 0.5 units either side at a client height of 600, but 0.25 at 1200. A sprite without a
// texture is left alone.
void Sprite::OnResize()
{
    if (!texture) return;
    aspectRatio = ClientHeight() / ClientWidth();
    aspectRatioHandle.SetFloat(aspectRatio);
    SetSize(pixelSize);
    if (isBar) SetAlphaBoundaries(alphaBoundariesInPixels);
}

// Draws the instance's buffers and texture through this sprite's own effect and handles, so the
// technique has to come from that effect too. The variables are set before the pass loop, so that
// Apply works with this instance's values.
void Sprite::Draw(const SpriteInstance& i, const gpu::FxTechnique& technique)
{
    gpu::Device* device = gpu::GetDevice();
    if (!device || !effect || !i.vertexBinding || !i.indexBinding) return;
    effect->GetWorldVariable().SetMatrix(i.world.m);
    scaleHandle.SetFloat(i.scale);
    device->SetVertexBuffer(i.vertexBinding->startSlot, i.vertexBinding->buffer, i.vertexBinding->stride,
                            i.vertexBinding->offset);
    device->SetIndexBuffer(i.indexBinding->buffer, i.indexBinding->format, 0);
    device->SetLayout(i.vertexBinding->layout);
    diffuseTextureHandle.SetResource(i.texture ? i.texture->shaderResourceView : gpu::TextureHandle{});
    device->SetTopology(gpu::Topology::TriangleList);
    for (int p = 0; p < technique.PassCount(); ++p) {
        technique.GetPassByIndex(p).Apply();
        // Six indices, matching the two triangles of BuildQuad.
        device->DrawIndexed(6, 0, 0);
    }
}

// Shares Draw with RenderInstance but stays on the default technique and writes neither alpha nor
// the bar variables.
void Sprite::Render()
{
    if (!effect) return;
    SpriteInstance own;
    FillInstance(own);
    Draw(own, effect->GetDefaultTechnique());
}

// Effect variables hold one value at a time, so the instance's alpha and, for a bar, its fill and
// bounds are written right before its draw. Other instances skip the bar values and use the
// default technique.
void Sprite::RenderInstance(const SpriteInstance& i)
{
    if (!effect) return;
    alphaHandle.SetFloat(i.alpha);
    gpu::FxTechnique technique = effect->GetDefaultTechnique();
    if (i.isBar) {
        technique = effect->GetTechniqueByName("RenderBar");
        percentageFilledHandle.SetFloat(i.percentageFilled);
        SetVector(minPosHandle, i.minimumCorner);
        SetVector(sizeHandle, i.size);
        SetVector(alphaBoundariesHandle, i.alphaBoundaries);
    }
    Draw(i, technique);
}

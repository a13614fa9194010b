// The GPU device the renderer draws through: buffers, textures, samplers, render targets,
// vertex layouts, shader programs, pipeline state and draws, in the model of Direct3D 11
// that the render code was written against. Two backends: OpenGL 4.5 core (GlDevice) and a
// recording one (NullDevice) that accepts everything and logs each call, for tests.
//
// Conventions (as the game's math expects): left-handed clip space with depth 0..1, a
// top-left origin for textures, viewports and pixel reads (row 0 is the top row),
// clockwise front faces, row-major matrices uploaded as their 16 floats in memory order.
// Objects are named by small handles; a default (zero) handle is invalid, and every call
// given an invalid or destroyed handle does nothing (creation calls then return an invalid
// handle). Clears ignore write masks and the scissor rectangle, as Direct3D's do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/Format.h"

namespace gpu {

template <typename Tag>
struct Handle {
    uint32_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(Handle a, Handle b) { return a.id == b.id; }
    friend bool operator!=(Handle a, Handle b) { return a.id != b.id; }
};
using BufferHandle = Handle<struct BufferTag>;
using TextureHandle = Handle<struct TextureTag>;
using SamplerHandle = Handle<struct SamplerTag>;
using ProgramHandle = Handle<struct ProgramTag>;
using LayoutHandle = Handle<struct LayoutTag>;
using QueryHandle = Handle<struct QueryTag>;

// ---- Buffers
enum class BufferKind { Vertex, Index, Uniform };

struct BufferDesc {
    BufferKind kind = BufferKind::Vertex;
    size_t size = 0;       // bytes
    bool dynamic = false;  // updated often (a hint)
};

// ---- Textures
enum class TextureKind { Texture2D, Texture2DArray, TextureCube };

struct TextureDesc {
    TextureKind kind = TextureKind::Texture2D;
    Format format = Format::R8G8B8A8_UNORM;
    int width = 1;
    int height = 1;
    int arraySize = 1;          // layers of a 2D array; ignored for a cube (always 6 faces)
    int mipLevels = 1;          // 0 = the full chain down to 1x1
    bool renderTarget = false;  // may be bound as a colour or depth target
    bool unorderedAccess = false;
};

// One mip level of one layer (array slice or cube face: +X, -X, +Y, -Y, +Z, -Z).
struct TargetView {
    TextureHandle texture;
    int mip = 0;
    int layer = 0;
};

// ---- Samplers
enum class Filter { Point, Linear, Anisotropic };
enum class AddressMode { Wrap, Mirror, Clamp, Border };
enum class CompareFunc { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

struct SamplerDesc {
    Filter minFilter = Filter::Linear;
    Filter magFilter = Filter::Linear;
    Filter mipFilter = Filter::Linear;
    AddressMode addressU = AddressMode::Clamp;
    AddressMode addressV = AddressMode::Clamp;
    AddressMode addressW = AddressMode::Clamp;
    float mipLodBias = 0.0f;
    int maxAnisotropy = 1;
    bool compare = false;  // a depth-comparison sampler (shadow maps)
    CompareFunc compareFunc = CompareFunc::Never;
    float borderColor[4] = {0, 0, 0, 0};
    float minLod = -3.402823466e+38f;
    float maxLod = 3.402823466e+38f;
};

// ---- Pipeline state (defaults are Direct3D 11's)
enum class Blend {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
    SrcAlphaSat,
    BlendFactor,
    InvBlendFactor
};
enum class BlendOp { Add, Subtract, RevSubtract, Min, Max };

struct TargetBlend {
    bool blendEnable = false;
    Blend srcBlend = Blend::One;
    Blend destBlend = Blend::Zero;
    BlendOp blendOp = BlendOp::Add;
    Blend srcBlendAlpha = Blend::One;
    Blend destBlendAlpha = Blend::Zero;
    BlendOp blendOpAlpha = BlendOp::Add;
    uint8_t writeMask = 0xF;  // bit 0 red, 1 green, 2 blue, 3 alpha
    bool operator==(const TargetBlend&) const = default;
};

constexpr int kMaxRenderTargets = 8;

struct BlendState {
    bool alphaToCoverage = false;
    bool independentBlend = false;  // when false, target 0's settings apply to every target
    TargetBlend target[kMaxRenderTargets];
    float blendFactor[4] = {1, 1, 1, 1};
    bool operator==(const BlendState&) const = default;
};

enum class StencilOp { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };

struct StencilFace {
    StencilOp failOp = StencilOp::Keep;
    StencilOp depthFailOp = StencilOp::Keep;
    StencilOp passOp = StencilOp::Keep;
    CompareFunc func = CompareFunc::Always;
    bool operator==(const StencilFace&) const = default;
};

struct DepthStencilState {
    bool depthEnable = true;
    bool depthWrite = true;
    CompareFunc depthFunc = CompareFunc::Less;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    StencilFace front;
    StencilFace back;
    uint8_t stencilRef = 0;
    bool operator==(const DepthStencilState&) const = default;
};

enum class FillMode { Solid, Wireframe };
enum class CullMode { None, Front, Back };

struct RasterState {
    FillMode fillMode = FillMode::Solid;
    CullMode cullMode = CullMode::Back;
    bool frontCounterClockwise = false;
    int depthBias = 0;  // in units of the depth format's resolution
    float depthBiasClamp = 0.0f;
    float slopeScaledDepthBias = 0.0f;
    bool depthClip = true;
    bool scissorEnable = false;
    bool multisample = false;
    bool antialiasedLines = false;
    bool operator==(const RasterState&) const = default;
};

struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;  // top-left origin, pixels
    float minDepth = 0, maxDepth = 1;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// ---- Programs and vertex input
enum class Stage { Vertex, Geometry, Fragment };

struct ProgramSource {
    std::string vertex;    // GLSL 4.50 sources, each a whole stage with its main()
    std::string geometry;  // empty when the program has no geometry stage
    std::string fragment;
};

// One vertex input a program reads: its semantic (the GLSL attribute name without a
// trailing index) and semantic index (the trailing digits; a matrix input takes one index
// per column, counting up from its own).
struct InputElement {
    std::string semantic;
    int semanticIndex = 0;
    int location = 0;
    int components = 4;                               // 1 to 4
    FormatInfo::Kind kind = FormatInfo::Kind::Float;  // Float, UInt or SInt as the shader declares
};
using InputSignature = std::vector<InputElement>;

struct VertexElement {
    std::string semantic;
    int semanticIndex = 0;
    Format format = Format::R32G32B32_FLOAT;
    int offset = 0;  // bytes into the vertex
    int slot = 0;    // vertex buffer slot, 0 to 15
    bool perInstance = false;
    int instanceStepRate = 0;  // instances per element step (per-instance data only)
};

enum class Topology {
    PointList,
    LineList,
    LineStrip,
    TriangleList,
    TriangleStrip,
    LineListAdj,
    LineStripAdj,
    TriangleListAdj,
    TriangleStripAdj
};
enum class IndexFormat { UInt16, UInt32 };

// The objects a device holds, by kind: everything made for its callers and not yet
// destroyed, and what it keeps for itself (the back buffer, framebuffers of target
// sets). A count that grows over repeated work that should leave nothing behind is a leak.
struct ObjectCounts {
    int textures = 0;  // views of a texture count as textures of their own
    int buffers = 0;
    int samplers = 0;
    int programs = 0;
    int vertexArrays = 0;  // layouts
    int framebuffers = 0;
    int queries = 0;
    friend bool operator==(const ObjectCounts&, const ObjectCounts&) = default;
};

class Device {
public:
    virtual ~Device() = default;

    // Buffers. Data may be null (contents undefined until updated).
    virtual BufferHandle CreateBuffer(const BufferDesc& desc, const void* data) = 0;
    virtual void UpdateBuffer(BufferHandle buffer, size_t offset, const void* data, size_t size) = 0;
    virtual void DestroyBuffer(BufferHandle buffer) = 0;

    // Textures. Upload writes one whole mip level of one layer (array slice or cube
    // face) from tightly packed rows, top row first, in the texture's own format (4x4
    // blocks for compressed formats). Returns false when the handle, mip, layer or the
    // data size is wrong.
    virtual TextureHandle CreateTexture(const TextureDesc& desc) = 0;
    virtual bool UploadTexture(TextureHandle texture, int mip, int layer, const void* data, size_t size) = 0;
    virtual void GenerateMips(TextureHandle texture) = 0;
    // A second view of a texture's storage in another format of the same size class
    // (R8G8B8A8_UNORM seen as R8G8B8A8_UNORM_SRGB, BC1_UNORM as BC1_UNORM_SRGB); it
    // shares the texels and is destroyed on its own.
    virtual TextureHandle CreateTextureView(TextureHandle texture, Format format) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    virtual TextureDesc GetTextureDesc(TextureHandle texture) const = 0;
    // Reads one mip level of one layer back (uncompressed colour and R32 formats),
    // top row first, tightly packed. False (and out untouched) when it cannot.
    virtual bool ReadTexture(TextureHandle texture, int mip, int layer, std::vector<uint8_t>& out) = 0;

    virtual SamplerHandle CreateSampler(const SamplerDesc& desc) = 0;
    virtual void DestroySampler(SamplerHandle sampler) = 0;

    // Programs: compiled and linked from GLSL; on failure an invalid handle and the
    // compiler's messages in log. The input signature lists the vertex inputs the
    // program reads.
    virtual ProgramHandle CreateProgram(const ProgramSource& source, std::string* log) = 0;
    virtual void DestroyProgram(ProgramHandle program) = 0;
    virtual InputSignature GetInputSignature(ProgramHandle program) const = 0;

    // A vertex layout checked against a program's inputs as Direct3D checks an input
    // signature: every input the signature lists needs an element of the same semantic
    // and index whose format gives the same kind of value; extra elements are fine.
    // On failure an invalid handle and the reason in error.
    virtual LayoutHandle CreateLayout(const std::vector<VertexElement>& elements,
                                      const InputSignature& signature, std::string* error) = 0;
    virtual void DestroyLayout(LayoutHandle layout) = 0;

    // Pipeline. State set here stays until set again.
    virtual void SetProgram(ProgramHandle program) = 0;
    virtual void SetUniformBuffer(int binding, BufferHandle buffer, size_t offset, size_t size) = 0;
    virtual void SetTexture(int unit, TextureHandle texture) = 0;  // invalid handle unbinds
    virtual void SetSampler(int unit, SamplerHandle sampler) = 0;
    virtual void SetBlendState(const BlendState& state) = 0;
    virtual void SetDepthStencilState(const DepthStencilState& state) = 0;
    virtual void SetRasterState(const RasterState& state) = 0;
    virtual void SetViewport(const Viewport& viewport) = 0;
    virtual Viewport GetViewport() const = 0;
    virtual void SetScissor(const Rect& rect) = 0;

    // Render targets: up to kMaxRenderTargets colour views and an optional depth view
    // (an invalid texture handle leaves a slot empty). Binding the back buffer's views
    // draws into the frame that Present shows.
    virtual void SetRenderTargets(const TargetView* colours, int count, TargetView depth) = 0;
    virtual void ClearColour(TargetView target, const float rgba[4]) = 0;
    virtual void ClearDepthStencil(TargetView target, bool clearDepth, float depth, bool clearStencil,
                                   uint8_t stencil) = 0;

    // Input assembly and draws.
    virtual void SetLayout(LayoutHandle layout) = 0;
    virtual void SetVertexBuffer(int slot, BufferHandle buffer, int stride, int offset) = 0;
    virtual void SetIndexBuffer(BufferHandle buffer, IndexFormat format, int offset) = 0;
    virtual void SetTopology(Topology topology) = 0;
    virtual void Draw(int vertexCount, int startVertex) = 0;
    virtual void DrawIndexed(int indexCount, int startIndex, int baseVertex) = 0;
    virtual void DrawInstanced(int vertexCount, int instanceCount, int startVertex, int startInstance) = 0;
    virtual void DrawIndexedInstanced(int indexCount, int instanceCount, int startIndex, int baseVertex,
                                      int startInstance) = 0;

    // The frame: an sRGB colour texture (R8G8B8A8_UNORM_SRGB) and a depth texture
    // (D24_UNORM_S8_UINT) of the window's size, recreated by ResizeBackBuffer. Present
    // shows the back buffer and swaps.
    virtual TextureHandle GetBackBuffer() const = 0;
    virtual TextureHandle GetDepthBuffer() const = 0;
    virtual bool ResizeBackBuffer(int width, int height) = 0;
    virtual void Present() = 0;

    // GPU timer queries, for measuring: WriteTimestamp records the GPU's clock once every
    // command issued before it has finished; the difference of two timestamps is the GPU
    // time of the commands between them. GetTimestamp waits for the value and gives it in
    // nanoseconds; false when the query was never written or the device keeps no clock.
    virtual QueryHandle CreateTimestampQuery() = 0;
    virtual void DestroyQuery(QueryHandle query) = 0;
    virtual void WriteTimestamp(QueryHandle query) = 0;
    virtual bool GetTimestamp(QueryHandle query, uint64_t& nanoseconds) = 0;

    virtual ObjectCounts CountObjects() const = 0;
};

}  // namespace gpu

namespace gpu {

// The device the game renders with: the engine sets it when it creates its device, tests
// set a NullDevice or a live one. Null until set.
Device* GetDevice();
void SetDevice(Device* device);

}  // namespace gpu

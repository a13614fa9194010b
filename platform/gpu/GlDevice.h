// The OpenGL 4.5 core backend of the GPU device. It needs a current GL 4.5 context when
// it is created and for its whole life; presenting calls the given swap function (the
// window's buffer swap), after blitting the back buffer to the window with a y flip.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gpu/Device.h"

namespace gpu {

class GlDevice : public Device {
public:
    // width x height is the first back-buffer size; swap shows the window's frame.
    GlDevice(int width, int height, std::function<void()> swap);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    BufferHandle CreateBuffer(const BufferDesc& desc, const void* data) override;
    void UpdateBuffer(BufferHandle buffer, size_t offset, const void* data, size_t size) override;
    void DestroyBuffer(BufferHandle buffer) override;
    TextureHandle CreateTexture(const TextureDesc& desc) override;
    bool UploadTexture(TextureHandle texture, int mip, int layer, const void* data, size_t size) override;
    void GenerateMips(TextureHandle texture) override;
    TextureHandle CreateTextureView(TextureHandle texture, Format format) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureDesc GetTextureDesc(TextureHandle texture) const override;
    bool ReadTexture(TextureHandle texture, int mip, int layer, std::vector<uint8_t>& out) override;
    SamplerHandle CreateSampler(const SamplerDesc& desc) override;
    void DestroySampler(SamplerHandle sampler) override;
    ProgramHandle CreateProgram(const ProgramSource& source, std::string* log) override;
    void DestroyProgram(ProgramHandle program) override;
    InputSignature GetInputSignature(ProgramHandle program) const override;
    LayoutHandle CreateLayout(const std::vector<VertexElement>& elements, const InputSignature& signature,
                              std::string* error) override;
    void DestroyLayout(LayoutHandle layout) override;
    void SetProgram(ProgramHandle program) override;
    void SetUniformBuffer(int binding, BufferHandle buffer, size_t offset, size_t size) override;
    void SetTexture(int unit, TextureHandle texture) override;
    void SetSampler(int unit, SamplerHandle sampler) override;
    void SetBlendState(const BlendState& state) override;
    void SetDepthStencilState(const DepthStencilState& state) override;
    void SetRasterState(const RasterState& state) override;
    void SetViewport(const Viewport& viewport) override;
    Viewport GetViewport() const override { return viewport_; }
    void SetScissor(const Rect& rect) override;
    void SetRenderTargets(const TargetView* colours, int count, TargetView depth) override;
    void ClearColour(TargetView target, const float rgba[4]) override;
    void ClearDepthStencil(TargetView target, bool clearDepth, float depth, bool clearStencil,
                           uint8_t stencil) override;
    void SetLayout(LayoutHandle layout) override;
    void SetVertexBuffer(int slot, BufferHandle buffer, int stride, int offset) override;
    void SetIndexBuffer(BufferHandle buffer, IndexFormat format, int offset) override;
    void SetTopology(Topology topology) override;
    void Draw(int vertexCount, int startVertex) override;
    void DrawIndexed(int indexCount, int startIndex, int baseVertex) override;
    void DrawInstanced(int vertexCount, int instanceCount, int startVertex, int startInstance) override;
    void DrawIndexedInstanced(int indexCount, int instanceCount, int startIndex, int baseVertex,
                              int startInstance) override;
    TextureHandle GetBackBuffer() const override { return backBuffer_; }
    TextureHandle GetDepthBuffer() const override { return depthBuffer_; }
    bool ResizeBackBuffer(int width, int height) override;
    void Present() override;
    QueryHandle CreateTimestampQuery() override;
    void DestroyQuery(QueryHandle query) override;
    void WriteTimestamp(QueryHandle query) override;
    bool GetTimestamp(QueryHandle query, uint64_t& nanoseconds) override;
    ObjectCounts CountObjects() const override;

private:
    struct Texture {
        unsigned name = 0;
        unsigned target = 0;
        TextureDesc desc;
        bool decoded = false;  // block-compressed format stored as RGBA8 texels
    };
    struct Program {
        unsigned name = 0;
        InputSignature inputs;
    };
    struct Layout {
        unsigned vao = 0;
        uint32_t usedSlots = 0;  // bit per vertex buffer slot the layout reads
        // The buffers the vertex array was last drawn with, per slot (with the offset and
        // stride it was bound at), and its index buffer.
        unsigned held[16] = {};
        int heldOffset[16] = {};
        int heldStride[16] = {};
        unsigned heldIndex = 0;
    };
    // (texture, mip, layer) per colour attachment, a 0xFFFFFFFF mark, then the depth
    // attachment's three; the rest zero. Fixed size: looked up at every target change.
    using FramebufferKey = std::array<uint32_t, 3 * kMaxRenderTargets + 4>;

    unsigned Framebuffer(const TargetView* colours, int count, TargetView depth);
    void ForgetFramebuffersOf(uint32_t texture);
    bool PrepareDraw();
    // Remembers that a vertex array now holds a buffer, for letting go of it when it goes.
    void NoteHolder(unsigned buffer, uint32_t layout);
    void BindVertexArray(unsigned vao);
    void ApplyScissorAndMasksForClear(bool on);

    // Whether block-compressed textures are stored decoded (on a software rasteriser).
    bool decodeBlocks_ = false;
    uint32_t next_ = 1;
    std::function<void()> swap_;
    std::unordered_map<uint32_t, unsigned> buffers_;
    std::unordered_map<uint32_t, size_t> bufferSizes_;  // bytes, by buffer handle
    std::unordered_map<uint32_t, Texture> textures_;
    std::unordered_map<uint32_t, unsigned> samplers_;
    std::unordered_map<uint32_t, Program> programs_;
    std::unordered_map<uint32_t, Layout> layouts_;
    // Per buffer (GL name): the vertex arrays drawn with it since it was made; some may
    // hold another buffer by now or be gone.
    std::unordered_map<unsigned, std::vector<uint32_t>> holders_;
    std::unordered_map<uint32_t, unsigned> queries_;
    std::unordered_map<uint32_t, bool> queryWritten_;
    std::map<FramebufferKey, unsigned> framebuffers_;

    unsigned emptyVao_ = 0;
    LayoutHandle layout_;
    struct VertexBinding {
        unsigned buffer = 0;
        int stride = 0;
        int offset = 0;
    } vertexBuffers_[16];
    unsigned indexBuffer_ = 0;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    int indexOffset_ = 0;
    unsigned topology_ = 0;
    bool haveTargets_ = false;
    int targetCount_ = 0;
    BlendState blend_;
    DepthStencilState depthStencil_;
    RasterState raster_;
    // What GL holds already, so that setting it again costs no driver call. kUnknown: not
    // known (an object of that name went, or GL was changed directly).
    static constexpr unsigned kUnknown = ~0u;
    static constexpr int kCachedUnits = 32;
    static constexpr int kCachedBindings = 16;
    struct UniformBinding {
        unsigned buffer = 0;
        size_t offset = 0, size = 0;
        bool known = false;
    };
    bool blendKnown_ = false, depthStencilKnown_ = false, rasterKnown_ = false;
    unsigned program_ = kUnknown;
    unsigned drawFramebuffer_ = 0;  // GL's draw framebuffer binding
    unsigned vertexArray_ = 0;      // GL's vertex array binding
    unsigned unitTextures_[kCachedUnits] = {};
    unsigned unitSamplers_[kCachedUnits] = {};
    UniformBinding uniformBindings_[kCachedBindings];
    Viewport viewport_;
    Rect scissor_;

    TextureHandle backBuffer_;
    TextureHandle depthBuffer_;
    unsigned presentView_ = 0;  // the back buffer's bytes seen without sRGB decoding
    unsigned presentFramebuffer_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace gpu

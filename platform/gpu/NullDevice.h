// The recording GPU backend: accepts every call, keeps what a test needs to look at
// (buffer and texture contents, the bound state) and logs each call as one line of text,
// so render code is tested with no window or GPU. Programs always link (unless a test
// asks for failure); their input signature holds the vertex inputs its entry point uses
// (VertexInput.h), as on the GL device.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gpu/Device.h"

namespace gpu {

class NullDevice : public Device {
public:
    NullDevice();

    // Every call so far, one line each, e.g. "DrawIndexed 36 0 0" or
    // "SetTexture 2 texture#4"; invalid handles show as "#0".
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Lines of the log that start with prefix.
    std::vector<std::string> LogLines(const std::string& prefix) const;

    // When set, CreateProgram fails with this message in its log.
    void FailProgramsWith(const std::string& message) { failPrograms_ = message; }

    // Contents of a buffer (empty for an invalid handle).
    const std::vector<uint8_t>& BufferData(BufferHandle buffer) const;
    BufferHandle BoundUniformBuffer(int binding) const;
    TextureHandle BoundTexture(int unit) const;
    SamplerHandle BoundSampler(int unit) const;
    ProgramHandle BoundProgram() const { return program_; }
    const BlendState& CurrentBlend() const { return blend_; }
    const DepthStencilState& CurrentDepthStencil() const { return depthStencil_; }
    const RasterState& CurrentRaster() const { return raster_; }
    const ProgramSource* Source(ProgramHandle program) const;
    const SamplerDesc* Sampler(SamplerHandle sampler) const;
    int LiveObjects() const;  // buffers, textures, samplers, programs, layouts and queries not destroyed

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
        TextureDesc desc;
        std::map<std::pair<int, int>, std::vector<uint8_t>> levels;  // (mip, layer) -> texels
        uint32_t viewOf = 0;
    };
    struct Program {
        ProgramSource source;
        InputSignature inputs;
    };
    void Record(std::string line) { log_.push_back(std::move(line)); }

    uint32_t next_ = 1;
    std::vector<std::string> log_;
    std::string failPrograms_;
    std::map<uint32_t, std::vector<uint8_t>> buffers_;
    std::map<uint32_t, Texture> textures_;
    std::map<uint32_t, SamplerDesc> samplers_;
    std::map<uint32_t, Program> programs_;
    std::map<uint32_t, std::vector<VertexElement>> layouts_;
    std::map<uint32_t, bool> queries_;  // written yet
    std::map<uint32_t, uint64_t> timestamps_;
    uint64_t clock_ = 0;  // advances by one microsecond per timestamp
    std::map<int, BufferHandle> uniformBuffers_;
    std::map<int, TextureHandle> boundTextures_;
    std::map<int, SamplerHandle> boundSamplers_;
    ProgramHandle program_;
    BlendState blend_;
    DepthStencilState depthStencil_;
    RasterState raster_;
    Viewport viewport_;
    TextureHandle backBuffer_;
    TextureHandle depthBuffer_;
};

}  // namespace gpu

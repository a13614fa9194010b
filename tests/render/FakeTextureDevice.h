// A device that keeps textures (their description, uploaded surfaces and views) and
// accepts every other call doing nothing, for tests of the texture code.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/gpu/Device.h"

namespace gpu {

// Textures and views share one map and one id counter, and tests inspect that map directly or
// through Find. Creating adds an entry, uploading stores a copy of the bytes in it, and destroying
// erases it. The refuse flags are read at each call, so a test can create a texture normally and
// then make a later step fail. Calls that have nothing to do with textures return default values
// and leave no trace.
class FakeTextureDevice : public Device {
public:
    struct Entry {
        TextureDesc desc;
        // 0 for a texture of its own, otherwise the id of the texture this entry views.
        uint32_t viewOf = 0;
        std::map<std::pair<int, int>, std::vector<uint8_t>> surfaces;  // (mip, layer)
    };
    std::map<uint32_t, Entry> textures;
    // Starts at 1, which leaves 0 free to mean "not a view" in viewOf. Ids are not reused after a
    // destroy.
    uint32_t next = 1;
    bool refuseTextures = false;
    bool refuseViews = false;
    bool refuseUploads = false;
    // Counts entries really removed, views included.
    int destroyed = 0;
    std::vector<uint32_t> mipsGenerated;  // the textures GenerateMips was asked for, in order

    // The pointer leads into the map. It stays valid while other entries come and go, until this
    // entry itself is destroyed.
    const Entry* Find(TextureHandle h) const
    {
        auto it = textures.find(h.id);
        return it == textures.end() ? nullptr : &it->second;
    }

    TextureHandle CreateTexture(const TextureDesc& desc) override
    {
        // A refused or empty size returns before the counter moves, so a failure uses up no id.
        if (refuseTextures || desc.width <= 0 || desc.height <= 0) return {};
        textures[next].desc = desc;
        return {next++};
    }
    bool UploadTexture(TextureHandle texture, int mip, int layer, const void* data, size_t size) override
    {
        auto it = textures.find(texture.id);
        // A view takes no uploads; the bytes belong to the texture behind it. Null data fails even
        // with size 0.
        if (refuseUploads || it == textures.end() || !data || it->second.viewOf) return false;
        const uint8_t* p = static_cast<const uint8_t*>(data);
        // A second upload to the same mip and layer replaces the first: 64 bytes followed by 16
        // leave 16. The size is stored as given and not compared with the description.
        it->second.surfaces[{mip, layer}].assign(p, p + size);
        return true;
    }
    TextureHandle CreateTextureView(TextureHandle texture, Format format) override
    {
        auto it = textures.find(texture.id);
        if (refuseViews || it == textures.end()) return {};
        Entry view;
        // The description is copied and only its format changed. The view's surfaces stay empty,
        // so a test looking for the bytes must follow viewOf.
        view.desc = it->second.desc;
        view.desc.format = format;
        view.viewOf = texture.id;
        textures[next] = view;
        return {next++};
    }
    void DestroyTexture(TextureHandle texture) override
    {
        // erase returns 0 or 1, so an unknown or already destroyed handle adds nothing. Destroying
        // a texture leaves the entries of its views in place.
        destroyed += static_cast<int>(textures.erase(texture.id));
    }
    TextureDesc GetTextureDesc(TextureHandle texture) const override
    {
        const Entry* e = Find(texture);
        return e ? e->desc : TextureDesc{};
    }

    BufferHandle CreateBuffer(const BufferDesc&, const void*) override { return {}; }
    void UpdateBuffer(BufferHandle, size_t, const void*, size_t) override {}
    void DestroyBuffer(BufferHandle) override {}
    // Records the request only; no further mips appear in surfaces.
    void GenerateMips(TextureHandle texture) override { mipsGenerated.push_back(texture.id); }
    // The empty braces give false, and the output vector is left untouched.
    bool ReadTexture(TextureHandle, int, int, std::vector<uint8_t>&) override { return {}; }
    SamplerHandle CreateSampler(const SamplerDesc&) override { return {}; }
    void DestroySampler(SamplerHandle) override {}
    // Returns a default handle and writes nothing to the error string.
    ProgramHandle CreateProgram(const ProgramSource&, std::string*) override { return {}; }
    void DestroyProgram(ProgramHandle) override {}
    InputSignature GetInputSignature(ProgramHandle) const override { return {}; }
    LayoutHandle CreateLayout(const std::vector<VertexElement>&, const InputSignature&, std::string*) override
    {
        return {};
    }
    void DestroyLayout(LayoutHandle) override {}
    void SetProgram(ProgramHandle) override {}
    void SetUniformBuffer(int, BufferHandle, size_t, size_t) override {}
    void SetTexture(int, TextureHandle) override {}
    void SetSampler(int, SamplerHandle) override {}
    void SetBlendState(const BlendState&) override {}
    void SetDepthStencilState(const DepthStencilState&) override {}
    void SetRasterState(const RasterState&) override {}
    void SetViewport(const Viewport&) override {}
    Viewport GetViewport() const override { return {}; }
    void SetScissor(const Rect&) override {}
    void SetRenderTargets(const TargetView*, int, TargetView) override {}
    void ClearColour(TargetView, const float*) override {}
    void ClearDepthStencil(TargetView, bool, float, bool, uint8_t) override {}
    void SetLayout(LayoutHandle) override {}
    void SetVertexBuffer(int, BufferHandle, int, int) override {}
    void SetIndexBuffer(BufferHandle, IndexFormat, int) override {}
    void SetTopology(Topology) override {}
    void Draw(int, int) override {}
    void DrawIndexed(int, int, int) override {}
    void DrawInstanced(int, int, int, int) override {}
    void DrawIndexedInstanced(int, int, int, int, int) override {}
    TextureHandle GetBackBuffer() const override { return {}; }
    TextureHandle GetDepthBuffer() const override { return {}; }
    bool ResizeBackBuffer(int, int) override { return {}; }
    void Present() override {}
    QueryHandle CreateTimestampQuery() override { return {}; }
    void DestroyQuery(QueryHandle) override {}
    void WriteTimestamp(QueryHandle) override {}
    bool GetTimestamp(QueryHandle, uint64_t&) override { return false; }
    ObjectCounts CountObjects() const override
    {
        ObjectCounts c;
        // Views count as textures here, so one texture with one view gives 2. The other counts
        // keep their defaults.
        c.textures = int(textures.size());
        return c;
    }
};

}  // namespace gpu

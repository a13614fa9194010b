// The recording GPU backend (see NullDevice.h).
#include "platform/gpu/NullDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/VertexInput.h"

namespace gpu {

namespace {

// Stands in for a GPU: it turns calls into text log lines and keeps just enough state in memory
// for a caller to inspect afterwards. Create calls draw ids from one shared counter, so a buffer
// and a texture never share a number, and log labels such as buffer#3 name one object. Buffer
// bytes, uploaded texture levels, program sources and bindings are stored and can be read back,
// while draws and clears leave nothing but their log line. Setters and uploads log before they
// check their arguments, so a rejected call still shows up. Failed creates log a line ending in
// "failed" and use up no id.
template <typename H>
std::string Name(const char* kind, H h)
{
    return std::string(kind) + "#" + std::to_string(h.id);
}

}  // namespace

// Builds the back and depth buffers through the ordinary resize path, then empties the log so that
// it starts with the caller's first call. The two textures keep the ids they took, so a caller's
// first object does not get the first id.
NullDevice::NullDevice()
{
    ResizeBackBuffer(1280, 720);
    log_.clear();
}

// Matches the start of each line as plain text, in call order. "Draw" therefore also returns
// DrawIndexed and DrawInstanced lines; "Draw " with the trailing space returns plain draws only.
// An empty prefix returns the whole log.
std::vector<std::string> NullDevice::LogLines(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& l : log_)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

const std::vector<uint8_t>& NullDevice::BufferData(BufferHandle buffer) const
{
    // Static because the function returns a reference, which needs something that outlives the
    // call when the handle is not found.
    static const std::vector<uint8_t> empty;
    auto it = buffers_.find(buffer.id);
    return it == buffers_.end() ? empty : it->second;
}

// A slot that was never set and a slot last set with an unknown handle both give the default
// handle; SetUniformBuffer stores the default in the second case.
BufferHandle NullDevice::BoundUniformBuffer(int binding) const
{
    auto it = uniformBuffers_.find(binding);
    return it == uniformBuffers_.end() ? BufferHandle{} : it->second;
}

TextureHandle NullDevice::BoundTexture(int unit) const
{
    auto it = boundTextures_.find(unit);
    return it == boundTextures_.end() ? TextureHandle{} : it->second;
}

SamplerHandle NullDevice::BoundSampler(int unit) const
{
    auto it = boundSamplers_.find(unit);
    return it == boundSamplers_.end() ? SamplerHandle{} : it->second;
}

// Points into the program table, so the pointer must not be used after DestroyProgram. Null for an
// unknown handle.
const ProgramSource* NullDevice::Source(ProgramHandle program) const
{
    auto it = programs_.find(program.id);
    return it == programs_.end() ? nullptr : &it->second.source;
}

const SamplerDesc* NullDevice::Sampler(SamplerHandle sampler) const
{
    auto it = samplers_.find(sampler.id);
    return it == samplers_.end() ? nullptr : &it->second;
}

// Texture views count as textures, and so do the back and depth buffers, so a new device already
// reports 2. Compare against a count taken earlier rather than against zero.
int NullDevice::LiveObjects() const
{
    return int(buffers_.size() + textures_.size() + samplers_.size() + programs_.size() + layouts_.size() +
               queries_.size());
}

BufferHandle NullDevice::CreateBuffer(const BufferDesc& desc, const void* data)
{
    BufferHandle h{next_++};
    std::vector<uint8_t>& bytes = buffers_[h.id];
    // The bytes start as zeros, so a buffer made without data has defined contents to read back.
    bytes.assign(desc.size, 0);
    if (data && desc.size) std::memcpy(bytes.data(), data, desc.size);
    Record("CreateBuffer " + Name("buffer", h) + " " + std::to_string(desc.size));
    return h;
}

void NullDevice::UpdateBuffer(BufferHandle buffer, size_t offset, const void* data, size_t size)
{
    auto it = buffers_.find(buffer.id);
    Record("UpdateBuffer " + Name("buffer", buffer) + " " + std::to_string(offset) + " " +
           std::to_string(size));
    // The size is compared with the room left after the offset, because offset + size could wrap
    // round. With a 64-byte buffer and offset 16, 48 bytes fit and 49 are refused. A refused
    // update changes no bytes.
    if (it == buffers_.end() || !data || offset > it->second.size() || size > it->second.size() - offset)
        return;
    std::memcpy(it->second.data() + offset, data, size);
}

void NullDevice::DestroyBuffer(BufferHandle buffer)
{
    Record("DestroyBuffer " + Name("buffer", buffer));
    buffers_.erase(buffer.id);
}

TextureHandle NullDevice::CreateTexture(const TextureDesc& desc)
{
    FormatInfo f = GetFormatInfo(desc.format);
    if (!f.known || desc.width <= 0 || desc.height <= 0 || desc.arraySize <= 0 || desc.mipLevels < 0) {
        Record("CreateTexture failed");
        return {};
    }
    TextureHandle h{next_++};
    Texture& t = textures_[h.id];
    t.desc = desc;
    // A cube has six faces whatever arraySize the caller gave, so layers 0 to 5 are valid in
    // UploadTexture.
    if (desc.kind == TextureKind::TextureCube) t.desc.arraySize = 6;
    // Zero levels asks for the full chain: one level plus one for each halving of the longer side
    // down to 1. For 1280x720 the side goes 1280, 640, 320 and so on to 5, 2, 1, which gives 11
    // levels.
    if (t.desc.mipLevels == 0) {
        int levels = 1;
        for (int s = std::max(desc.width, desc.height); s > 1; s /= 2) ++levels;
        t.desc.mipLevels = levels;
    }
    Record("CreateTexture " + Name("texture", h) + " " + std::to_string(desc.width) + "x" +
           std::to_string(desc.height) + " format " + std::to_string(int(desc.format)));
    return h;
}

// Stores one whole level of one layer, replacing what was there. Partial uploads are not accepted:
// the size must equal exactly what SurfaceSize gives for the level.
bool NullDevice::UploadTexture(TextureHandle texture, int mip, int layer, const void* data, size_t size)
{
    Record("UploadTexture " + Name("texture", texture) + " mip " + std::to_string(mip) + " layer " +
           std::to_string(layer) + " " + std::to_string(size));
    auto it = textures_.find(texture.id);
    if (it == textures_.end() || !data) return false;
    Texture& t = it->second;
    // A view holds no bytes of its own; data has to go in through the texture that owns the
    // storage.
    if (t.viewOf) return false;
    if (mip < 0 || mip >= t.desc.mipLevels || layer < 0 || layer >= t.desc.arraySize) return false;
    // Each level halves the size, rounded down but never below 1. For 1280x720, mip 3 is 160x90
    // and mip 10 is 1x1, since 720 >> 10 would be 0.
    int w = std::max(1, t.desc.width >> mip), h = std::max(1, t.desc.height >> mip);
    if (int64_t(size) != SurfaceSize(t.desc.format, w, h)) return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    t.levels[{mip, layer}].assign(p, p + size);
    return true;
}

// Only logged: no smaller levels are computed, so ReadTexture still returns false for levels that
// were not uploaded.
void NullDevice::GenerateMips(TextureHandle texture)
{
    Record("GenerateMips " + Name("texture", texture));
}

TextureHandle NullDevice::CreateTextureView(TextureHandle texture, Format format)
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) {
        Record("CreateTextureView failed");
        return {};
    }
    FormatInfo a = GetFormatInfo(it->second.desc.format), b = GetFormatInfo(format);
    // A view reinterprets the same bytes, so both formats must agree on compression, on bytes per
    // pixel and per block, and on being depth or not.
    bool sameClass = b.known && a.compressed == b.compressed && a.bytesPerPixel == b.bytesPerPixel &&
                     a.bytesPerBlock == b.bytesPerBlock && a.depth == b.depth;
    if (!sameClass) {
        Record("CreateTextureView failed");
        return {};
    }
    TextureHandle h{next_++};
    Texture& v = textures_[h.id];
    v.desc = it->second.desc;
    v.desc.format = format;
    // Points at the storage owner even when the source is itself a view, so one lookup is enough
    // in ReadTexture. If texture 5 has view 6, a view made from 6 also records 5.
    v.viewOf = it->second.viewOf ? it->second.viewOf : texture.id;
    Record("CreateTextureView " + Name("texture", h) + " of " + Name("texture", texture) + " format " +
           std::to_string(int(format)));
    return h;
}

void NullDevice::DestroyTexture(TextureHandle texture)
{
    Record("DestroyTexture " + Name("texture", texture));
    // These two belong to the device and are replaced only by ResizeBackBuffer, so the request is
    // logged and otherwise ignored.
    if (texture == backBuffer_ || texture == depthBuffer_) return;
    textures_.erase(texture.id);
}

// An unknown handle gives format UNKNOWN and a size of 0x0, which callers can test for.
TextureDesc NullDevice::GetTextureDesc(TextureHandle texture) const
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) {
        TextureDesc none;
        none.format = Format::UNKNOWN;
        none.width = none.height = 0;
        return none;
    }
    return it->second.desc;
}

// Follows a view to its owner and copies out the bytes last uploaded for that level and layer.
// Returns false, leaving out untouched, if the level was never uploaded or the owner has been
// destroyed. Nothing draws or clears into storage, so rendered results never appear here.
bool NullDevice::ReadTexture(TextureHandle texture, int mip, int layer, std::vector<uint8_t>& out)
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return false;
    uint32_t storage = it->second.viewOf ? it->second.viewOf : texture.id;
    auto st = textures_.find(storage);
    if (st == textures_.end()) return false;
    auto level = st->second.levels.find({mip, layer});
    if (level == st->second.levels.end()) return false;
    out = level->second;
    return true;
}

SamplerHandle NullDevice::CreateSampler(const SamplerDesc& desc)
{
    SamplerHandle h{next_++};
    samplers_[h.id] = desc;
    Record("CreateSampler " + Name("sampler", h));
    return h;
}

void NullDevice::DestroySampler(SamplerHandle sampler)
{
    Record("DestroySampler " + Name("sampler", sampler));
    samplers_.erase(sampler.id);
}

ProgramHandle NullDevice::CreateProgram(const ProgramSource& source, std::string* log)
{
    // A non-empty failPrograms_ makes every create fail with that text as the log, which lets a
    // caller exercise its error path. Otherwise only missing stages fail; the geometry stage is
    // optional and no shader is compiled.
    if (!failPrograms_.empty() || source.vertex.empty() || source.fragment.empty()) {
        if (log)
            *log = failPrograms_.empty() ? "a program needs a vertex and a fragment stage" : failPrograms_;
        Record("CreateProgram failed");
        return {};
    }
    ProgramHandle h{next_++};
    // The input signature is scanned from the vertex source once, here, and handed out later by
    // GetInputSignature for use with CreateLayout.
    programs_[h.id] = Program{source, ScanVertexInputs(source.vertex)};
    Record("CreateProgram " + Name("program", h) + (source.geometry.empty() ? "" : " with geometry"));
    return h;
}

void NullDevice::DestroyProgram(ProgramHandle program)
{
    Record("DestroyProgram " + Name("program", program));
    programs_.erase(program.id);
}

InputSignature NullDevice::GetInputSignature(ProgramHandle program) const
{
    auto it = programs_.find(program.id);
    return it == programs_.end() ? InputSignature{} : it->second.inputs;
}

LayoutHandle NullDevice::CreateLayout(const std::vector<VertexElement>& elements,
                                      const InputSignature& signature, std::string* error)
{
    if (!CheckLayout(elements, signature, error)) {
        Record("CreateLayout failed");
        return {};
    }
    LayoutHandle h{next_++};
    layouts_[h.id] = elements;
    Record("CreateLayout " + Name("layout", h) + " " + std::to_string(elements.size()) + " elements");
    return h;
}

void NullDevice::DestroyLayout(LayoutHandle layout)
{
    Record("DestroyLayout " + Name("layout", layout));
    layouts_.erase(layout.id);
}

void NullDevice::SetProgram(ProgramHandle program)
{
    Record("SetProgram " + Name("program", program));
    // An unknown or destroyed program is stored as the default handle, though the log line keeps
    // the id that was asked for. The uniform buffer, texture and sampler setters do the same.
    program_ = programs_.count(program.id) ? program : ProgramHandle{};
}

void NullDevice::SetUniformBuffer(int binding, BufferHandle buffer, size_t offset, size_t size)
{
    Record("SetUniformBuffer " + std::to_string(binding) + " " + Name("buffer", buffer) + " " +
           std::to_string(offset) + " " + std::to_string(size));
    uniformBuffers_[binding] = buffers_.count(buffer.id) ? buffer : BufferHandle{};
}

void NullDevice::SetTexture(int unit, TextureHandle texture)
{
    Record("SetTexture " + std::to_string(unit) + " " + Name("texture", texture));
    boundTextures_[unit] = textures_.count(texture.id) ? texture : TextureHandle{};
}

void NullDevice::SetSampler(int unit, SamplerHandle sampler)
{
    Record("SetSampler " + std::to_string(unit) + " " + Name("sampler", sampler));
    boundSamplers_[unit] = samplers_.count(sampler.id) ? sampler : SamplerHandle{};
}

void NullDevice::SetBlendState(const BlendState& state)
{
    // The line describes target 0 only; the stored state keeps all targets.
    Record(std::string("SetBlendState ") + (state.target[0].blendEnable ? "blend" : "opaque"));
    blend_ = state;
}

void NullDevice::SetDepthStencilState(const DepthStencilState& state)
{
    Record(std::string("SetDepthStencilState depth ") + (state.depthEnable ? "on" : "off") + " write " +
           (state.depthWrite ? "on" : "off"));
    depthStencil_ = state;
}

void NullDevice::SetRasterState(const RasterState& state)
{
    Record("SetRasterState cull " + std::to_string(int(state.cullMode)));
    raster_ = state;
}

void NullDevice::SetViewport(const Viewport& viewport)
{
    // The log casts the values to whole numbers, while viewport_ keeps them as given.
    Record("SetViewport " + std::to_string(int(viewport.x)) + " " + std::to_string(int(viewport.y)) + " " +
           std::to_string(int(viewport.width)) + " " + std::to_string(int(viewport.height)));
    viewport_ = viewport;
}

void NullDevice::SetScissor(const Rect& rect)
{
    Record("SetScissor " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.right) + " " + std::to_string(rect.bottom));
}

void NullDevice::SetRenderTargets(const TargetView* colours, int count, TargetView depth)
{
    std::string line = "SetRenderTargets";
    // A null colours pointer is allowed whatever the count, and logs only the depth target.
    for (int i = 0; i < count && colours; ++i) line += " " + Name("texture", colours[i].texture);
    line += " depth " + Name("texture", depth.texture);
    Record(line);
}

void NullDevice::ClearColour(TargetView target, const float rgba[4])
{
    // std::to_string prints six decimals, so 0.5 is logged as 0.500000; text matched against the
    // log must use that form.
    Record("ClearColour " + Name("texture", target.texture) + " " + std::to_string(rgba[0]) + " " +
           std::to_string(rgba[1]) + " " + std::to_string(rgba[2]) + " " + std::to_string(rgba[3]));
}

void NullDevice::ClearDepthStencil(TargetView target, bool clearDepth, float depth, bool clearStencil,
                                   uint8_t stencil)
{
    // Only the parts being cleared appear in the line. The stencil byte is promoted to int by
    // std::to_string, so 255 prints as a number and not as a character.
    Record("ClearDepthStencil " + Name("texture", target.texture) +
           (clearDepth ? " depth " + std::to_string(depth) : "") +
           (clearStencil ? " stencil " + std::to_string(stencil) : ""));
}

void NullDevice::SetLayout(LayoutHandle layout)
{
    Record("SetLayout " + Name("layout", layout));
}

void NullDevice::SetVertexBuffer(int slot, BufferHandle buffer, int stride, int offset)
{
    Record("SetVertexBuffer " + std::to_string(slot) + " " + Name("buffer", buffer) + " " +
           std::to_string(stride) + " " + std::to_string(offset));
}

void NullDevice::SetIndexBuffer(BufferHandle buffer, IndexFormat format, int offset)
{
    // Any format other than UInt16 is logged as 32.
    Record("SetIndexBuffer " + Name("buffer", buffer) + (format == IndexFormat::UInt16 ? " 16 " : " 32 ") +
           std::to_string(offset));
}

void NullDevice::SetTopology(Topology topology)
{
    Record("SetTopology " + std::to_string(int(topology)));
}

// Draws check neither the bound state nor their counts; the line holds the arguments in the order
// they were passed.
void NullDevice::Draw(int vertexCount, int startVertex)
{
    Record("Draw " + std::to_string(vertexCount) + " " + std::to_string(startVertex));
}

void NullDevice::DrawIndexed(int indexCount, int startIndex, int baseVertex)
{
    Record("DrawIndexed " + std::to_string(indexCount) + " " + std::to_string(startIndex) + " " +
           std::to_string(baseVertex));
}

void NullDevice::DrawInstanced(int vertexCount, int instanceCount, int startVertex, int startInstance)
{
    Record("DrawInstanced " + std::to_string(vertexCount) + " " + std::to_string(instanceCount) + " " +
           std::to_string(startVertex) + " " + std::to_string(startInstance));
}

void NullDevice::DrawIndexedInstanced(int indexCount, int instanceCount, int startIndex, int baseVertex,
                                      int startInstance)
{
    Record("DrawIndexedInstanced " + std::to_string(indexCount) + " " + std::to_string(instanceCount) + " " +
           std::to_string(startIndex) + " " + std::to_string(baseVertex) + " " +
           std::to_string(startInstance));
}

bool NullDevice::ResizeBackBuffer(int width, int height)
{
    Record("ResizeBackBuffer " + std::to_string(width) + "x" + std::to_string(height));
    // A bad size returns before anything is erased, so the current buffers stay usable.
    if (width <= 0 || height <= 0) return false;
    // Erased directly because DestroyTexture refuses these two handles. The replacements get new
    // ids, so handles fetched before a resize no longer resolve and must be fetched again.
    textures_.erase(backBuffer_.id);
    textures_.erase(depthBuffer_.id);
    TextureDesc colour;
    colour.format = Format::R8G8B8A8_UNORM_SRGB;
    colour.width = width;
    colour.height = height;
    colour.renderTarget = true;
    backBuffer_ = TextureHandle{next_++};
    textures_[backBuffer_.id].desc = colour;
    TextureDesc depth = colour;
    depth.format = Format::D24_UNORM_S8_UINT;
    depthBuffer_ = TextureHandle{next_++};
    textures_[depthBuffer_.id].desc = depth;
    return true;
}

void NullDevice::Present()
{
    Record("Present");
}

QueryHandle NullDevice::CreateTimestampQuery()
{
    QueryHandle h{next_++};
    // False means not yet written; GetTimestamp refuses to answer until WriteTimestamp sets it.
    queries_[h.id] = false;
    Record("CreateTimestampQuery " + Name("query", h));
    return h;
}

void NullDevice::DestroyQuery(QueryHandle query)
{
    Record("DestroyQuery " + Name("query", query));
    queries_.erase(query.id);
}

void NullDevice::WriteTimestamp(QueryHandle query)
{
    Record("WriteTimestamp " + Name("query", query));
    auto it = queries_.find(query.id);
    if (it == queries_.end()) return;
    it->second = true;
    // The clock is a counter, not real time: each write to a live query advances it by 1000, so
    // successive stamps are exactly 1000 apart and runs are repeatable. Writing a query again
    // replaces its stamp.
    timestamps_[query.id] = clock_ += 1000;
}

// Ready as soon as the query has been written, with no waiting. On false, nanoseconds is left
// unchanged.
bool NullDevice::GetTimestamp(QueryHandle query, uint64_t& nanoseconds)
{
    auto it = queries_.find(query.id);
    if (it == queries_.end() || !it->second) return false;
    nanoseconds = timestamps_[query.id];
    return true;
}

// The same six tables that LiveObjects adds up, split by kind, with layouts reported as vertex
// arrays. The textures figure includes views and the back and depth buffers.
ObjectCounts NullDevice::CountObjects() const
{
    ObjectCounts c;
    c.textures = int(textures_.size());
    c.buffers = int(buffers_.size());
    c.samplers = int(samplers_.size());
    c.programs = int(programs_.size());
    c.vertexArrays = int(layouts_.size());
    c.queries = int(queries_.size());
    return c;
}

}  // namespace gpu

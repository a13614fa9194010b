// The OpenGL 4.5 core backend of the GPU device (see GlDevice.h and Device.h).
// glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE) makes clip space, depth range and pixel
// rows match the game's Direct3D conventions; matrices go up raw and GLSL writes M * v.
#include "platform/gpu/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/gpu/BlockDecode.h"
#include "platform/gpu/VertexInput.h"

namespace gpu {

namespace {

// The three values GL wants for one pixel format: how it is stored, and the layout and component
// type of client data moved in or out. An internal of 0 marks a format the device cannot store,
// and CreateTexture and CreateTextureView both refuse it. Block formats fill in internal alone,
// because their bytes travel through the glCompressed calls, which take no layout or type.
struct GlFormat {
    GLenum internal = 0, format = 0, type = 0;
};

GlFormat ToGl(Format f)
{
    switch (f) {
        // Typeless formats have no GL counterpart, so each one listed is stored as one concrete
        // member of its family, here float. CreateTextureView can later read the same storage
        // under another compatible format.
        case Format::R32G32B32A32_TYPELESS:
        case Format::R32G32B32A32_FLOAT:
            return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case Format::R32G32B32A32_UINT:
            return {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT};
        case Format::R32G32B32A32_SINT:
            return {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT};
        case Format::R32G32B32_FLOAT:
            return {GL_RGB32F, GL_RGB, GL_FLOAT};
        case Format::R32G32B32_UINT:
            return {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT};
        case Format::R32G32B32_SINT:
            return {GL_RGB32I, GL_RGB_INTEGER, GL_INT};
        case Format::R16G16B16A16_TYPELESS:
        case Format::R16G16B16A16_FLOAT:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case Format::R16G16B16A16_UNORM:
            return {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
        case Format::R32G32_FLOAT:
            return {GL_RG32F, GL_RG, GL_FLOAT};
        case Format::R32G32_UINT:
            return {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT};
        case Format::R32G32_SINT:
            return {GL_RG32I, GL_RG_INTEGER, GL_INT};
        case Format::R10G10B10A2_UNORM:
            // The _REV packing puts red in the lowest ten bits and alpha in the top two, which is
            // how the Direct3D format of this name lays out its 32 bits, so the data uploads
            // without reshuffling.
            return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
        case Format::R11G11B10_FLOAT:
            return {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
        case Format::R8G8B8A8_TYPELESS:
        case Format::R8G8B8A8_UNORM:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case Format::R8G8B8A8_UNORM_SRGB:
            return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case Format::R8G8B8A8_UINT:
            return {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE};
        case Format::R8G8B8A8_SNORM:
            return {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE};
        case Format::R8G8B8A8_SINT:
            return {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE};
        case Format::R16G16_FLOAT:
            return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
        case Format::R32_TYPELESS:
        case Format::R32_FLOAT:
            return {GL_R32F, GL_RED, GL_FLOAT};
        case Format::R32_UINT:
            return {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT};
        case Format::R32_SINT:
            return {GL_R32I, GL_RED_INTEGER, GL_INT};
        case Format::D32_FLOAT:
            return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};
        case Format::R24G8_TYPELESS:
        case Format::D24_UNORM_S8_UINT:
        case Format::R24_UNORM_X8_TYPELESS:
            // Depth and stencil share one 32-bit texel. All three names map to the same storage,
            // so a texture made under any of them has a stencil part as far as GL is concerned.
            return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        case Format::R8G8_UNORM:
            return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
        case Format::R16_FLOAT:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case Format::R16_UNORM:
            return {GL_R16, GL_RED, GL_UNSIGNED_SHORT};
        case Format::R16_UINT:
            return {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT};
        case Format::R8_UNORM:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case Format::BC1_TYPELESS:
        case Format::BC1_UNORM:
            return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0};
        case Format::BC1_UNORM_SRGB:
            return {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, 0, 0};
        case Format::BC2_TYPELESS:
        case Format::BC2_UNORM:
            return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0};
        case Format::BC2_UNORM_SRGB:
            return {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 0, 0};
        case Format::BC3_TYPELESS:
        case Format::BC3_UNORM:
            return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0};
        case Format::BC3_UNORM_SRGB:
            return {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 0, 0};
        case Format::BC4_TYPELESS:
        case Format::BC4_UNORM:
            return {GL_COMPRESSED_RED_RGTC1, 0, 0};
        case Format::BC4_SNORM:
            return {GL_COMPRESSED_SIGNED_RED_RGTC1, 0, 0};
        case Format::BC5_TYPELESS:
        case Format::BC5_UNORM:
            return {GL_COMPRESSED_RG_RGTC2, 0, 0};
        case Format::BC5_SNORM:
            return {GL_COMPRESSED_SIGNED_RG_RGTC2, 0, 0};
        case Format::B8G8R8A8_TYPELESS:
        case Format::B8G8R8A8_UNORM:
            // Storage is plain RGBA8; GL_BGRA describes just the client bytes, so GL swaps red and
            // blue on upload and again on read-back. Shaders see the channels in their usual
            // places.
            return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        case Format::B8G8R8X8_UNORM:
            return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        case Format::B8G8R8A8_UNORM_SRGB:
            return {GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE};
        case Format::BC7_TYPELESS:
        case Format::BC7_UNORM:
            return {GL_COMPRESSED_RGBA_BPTC_UNORM, 0, 0};
        case Format::BC7_UNORM_SRGB:
            return {GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, 0, 0};
        default:
            return {};
    }
}

// The enumerator's number indexes the table directly, with no range check, so the table must keep
// the enum's order and length. A value of 3, for example, gives GL_LEQUAL. The same holds for the
// other table-based overloads below; an enumerator added in the middle of one of those enums
// shifts every later entry.
GLenum ToGl(CompareFunc f)
{
    static const GLenum map[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                 GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return map[int(f)];
}

GLenum ToGl(Blend b)
{
    static const GLenum map[] = {GL_ZERO,
                                 GL_ONE,
                                 GL_SRC_COLOR,
                                 GL_ONE_MINUS_SRC_COLOR,
                                 GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA,
                                 GL_DST_ALPHA,
                                 GL_ONE_MINUS_DST_ALPHA,
                                 GL_DST_COLOR,
                                 GL_ONE_MINUS_DST_COLOR,
                                 GL_SRC_ALPHA_SATURATE,
                                 GL_CONSTANT_COLOR,
                                 GL_ONE_MINUS_CONSTANT_COLOR};
    return map[int(b)];
}

// GL_FUNC_SUBTRACT is source minus destination and GL_FUNC_REVERSE_SUBTRACT the other way round.
// With weighted values 0.75 and 0.25 they give 0.5 and -0.5, so swapping these two entries would
// change the picture without raising a GL error. GL_MIN and GL_MAX ignore the blend factors.
GLenum ToGl(BlendOp o)
{
    static const GLenum map[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return map[int(o)];
}

// GL_INCR and GL_DECR stop at the ends of the range, while the _WRAP forms go round: on an 8-bit
// stencil value of 255, GL_INCR leaves 255 and GL_INCR_WRAP gives 0.
GLenum ToGl(StencilOp o)
{
    static const GLenum map[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return map[int(o)];
}

GLenum ToGl(AddressMode a)
{
    static const GLenum map[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    return map[int(a)];
}

GLenum ToGl(Topology t)
{
    static const GLenum map[] = {GL_POINTS,
                                 GL_LINES,
                                 GL_LINE_STRIP,
                                 GL_TRIANGLES,
                                 GL_TRIANGLE_STRIP,
                                 GL_LINES_ADJACENCY,
                                 GL_LINE_STRIP_ADJACENCY,
                                 GL_TRIANGLES_ADJACENCY,
                                 GL_TRIANGLE_STRIP_ADJACENCY};
    return map[int(t)];
}

// How a vertex element's format is fetched: components, GL type, normalised, integer.
struct AttribFormat {
    // Stays 0 for a format that vertices cannot use, which is how CreateLayout recognises one. It
    // can also hold the GL_BGRA token, which GL accepts in place of a component count.
    int size = 0;
    GLenum type = 0;
    bool normalized = false, integer = false;
};

// Decides how the shader receives each element. Normalised bytes arrive as floats, so an unsigned
// 255 reads as 1.0, while integer formats must reach an int or uint input unchanged and therefore
// go through a different GL call in CreateLayout.
AttribFormat ToAttrib(Format f)
{
    switch (f) {
        case Format::R32G32B32A32_FLOAT:
            return {4, GL_FLOAT, false, false};
        case Format::R32G32B32_FLOAT:
            return {3, GL_FLOAT, false, false};
        case Format::R32G32_FLOAT:
            return {2, GL_FLOAT, false, false};
        case Format::R32_FLOAT:
            return {1, GL_FLOAT, false, false};
        case Format::R16G16B16A16_FLOAT:
            return {4, GL_HALF_FLOAT, false, false};
        case Format::R16G16_FLOAT:
            return {2, GL_HALF_FLOAT, false, false};
        case Format::R32G32B32A32_UINT:
            return {4, GL_UNSIGNED_INT, false, true};
        case Format::R32G32B32_UINT:
            return {3, GL_UNSIGNED_INT, false, true};
        case Format::R32G32_UINT:
            return {2, GL_UNSIGNED_INT, false, true};
        case Format::R32_UINT:
            return {1, GL_UNSIGNED_INT, false, true};
        case Format::R32G32B32A32_SINT:
            return {4, GL_INT, false, true};
        case Format::R32G32B32_SINT:
            return {3, GL_INT, false, true};
        case Format::R32G32_SINT:
            return {2, GL_INT, false, true};
        case Format::R32_SINT:
            return {1, GL_INT, false, true};
        case Format::R8G8B8A8_UNORM:
            return {4, GL_UNSIGNED_BYTE, true, false};
        case Format::R8G8B8A8_SNORM:
            return {4, GL_BYTE, true, false};
        case Format::R8G8B8A8_UINT:
            return {4, GL_UNSIGNED_BYTE, false, true};
        case Format::R8G8B8A8_SINT:
            return {4, GL_BYTE, false, true};
        case Format::B8G8R8A8_UNORM:
            // GL_BGRA as the size means four components with red and blue swapped on fetch. GL
            // permits it for bytes only when they are normalised, so the third value has to stay
            // true.
            return {GL_BGRA, GL_UNSIGNED_BYTE, true, false};
        case Format::R16_UINT:
            return {1, GL_UNSIGNED_SHORT, false, true};
        default:
            return {};
    }
}

// Compiles one stage and appends what the compiler said to the log, headed by the stage name, on
// success as well as failure, so warnings are kept. The shader object is handed back even when
// compilation fails; the caller has to delete it in both cases.
bool Compile(GLenum stage, const std::string& source, const char* name, GLuint& shader, std::string* log)
{
    shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0, length = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero, so 1 means an empty message. The buffer is
    // filled at full length and then cut at the first zero, which keeps that terminator out of the
    // combined log.
    if (log && length > 1) {
        std::string text(size_t(length), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        text.resize(std::strlen(text.c_str()));
        *log += std::string(name) + " stage:\n" + text;
    }
    return ok == GL_TRUE;
}

// GL keeps an error until it is read, whichever call made it. A call that judges its own
// success by glGetError first takes what earlier unchecked calls left, so that it reports
// only its own failure.
void ForgetEarlierErrors()
{
    // A lost context reports its error every time; the bound keeps this from spinning.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

// Needs a current GL context, since it issues GL calls at once. It sets the context-wide switches
// the rest of the device counts on, then brings GL and the cached state into agreement before
// creating the back buffer. The swap callback is kept for Present.
GlDevice::GlDevice(int width, int height, std::function<void()> swap) : swap_(std::move(swap))
{
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    // A software rasteriser (Mesa's llvmpipe or softpipe) decodes a compressed block at
    // every texel fetch, several times per filtered sample; plain RGBA8 texels cost it a
    // fraction of that, so there the block formats are stored decoded.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, for instance when no context is current, so the pointer is
    // tested before it is searched.
    decodeBlocks_ = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    // Shader output is converted to sRGB only when the attachment has an sRGB format; linear
    // targets are unaffected by the switch. Present turns it off for its raw copy and back on
    // afterwards.
    glEnable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // Lets the vertex or geometry shader set the size of a point through gl_PointSize; without it
    // GL would use the fixed glPointSize value.
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Rows of client data are tightly packed, which is what the SurfaceSize checks in
    // UploadTexture and ReadTexture count on. GL's default of 4 would pad them: a row of three R8
    // texels would be taken as 4 bytes rather than 3, skewing the image and running past the
    // buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The core profile refuses to draw with no vertex array bound. This one has no attributes and
    // serves draws made without a layout, whose shaders need no vertex inputs.
    glCreateVertexArrays(1, &emptyVao_);
    BindVertexArray(emptyVao_);
    topology_ = GL_TRIANGLES;
    // A marker rather than 0, because 0 is a real request to unbind. With it the first SetTexture
    // or SetSampler on a unit reaches GL whatever it asks for.
    std::fill(std::begin(unitTextures_), std::end(unitTextures_), kUnknown);
    std::fill(std::begin(unitSamplers_), std::end(unitSamplers_), kUnknown);
    SetBlendState(BlendState{});
    SetDepthStencilState(DepthStencilState{});
    SetRasterState(RasterState{});
    ResizeBackBuffer(width, height);
}

// The GL context must still be current here. Back buffer and depth buffer sit in textures_ and go
// with the rest, whereas the present view, its framebuffer and the empty vertex array are in no
// map and are deleted by name.
GlDevice::~GlDevice()
{
    for (auto& [key, fbo] : framebuffers_) glDeleteFramebuffers(1, &fbo);
    for (auto& [id, b] : buffers_) glDeleteBuffers(1, &b);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    for (auto& [id, s] : samplers_) glDeleteSamplers(1, &s);
    for (auto& [id, p] : programs_) glDeleteProgram(p.name);
    for (auto& [id, l] : layouts_) glDeleteVertexArrays(1, &l.vao);
    for (auto& [id, q] : queries_) glDeleteQueries(1, &q);
    glDeleteVertexArrays(1, &emptyVao_);
    if (presentFramebuffer_) glDeleteFramebuffers(1, &presentFramebuffer_);
    if (presentView_) glDeleteTextures(1, &presentView_);
}

// An empty buffer is refused with an invalid handle. Null data is allowed and leaves the contents
// undefined until UpdateBuffer fills them.
BufferHandle GlDevice::CreateBuffer(const BufferDesc& desc, const void* data)
{
    if (desc.size == 0) return {};
    GLuint b = 0;
    glCreateBuffers(1, &b);
    glNamedBufferData(b, GLsizeiptr(desc.size), data, desc.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // The size is asked back from GL instead of being copied from the description. If the
    // allocation failed, GL reports 0, and the range check in UpdateBuffer then turns away every
    // write to this buffer.
    GLint64 size = 0;
    glGetNamedBufferParameteri64v(b, GL_BUFFER_SIZE, &size);
    BufferHandle h{next_++};
    buffers_[h.id] = b;
    bufferSizes_[h.id] = size_t(std::max<GLint64>(size, 0));
    return h;
}

// Writes that do not fit are dropped whole, never shortened. An unknown handle, null data or a
// size of 0 is quietly ignored too.
void GlDevice::UpdateBuffer(BufferHandle buffer, size_t offset, const void* data, size_t size)
{
    auto it = buffers_.find(buffer.id);
    if (it == buffers_.end() || !data || size == 0) return;
    const size_t total = bufferSizes_[buffer.id];
    // Written as a subtraction so that a huge offset plus size cannot wrap round and pass. With
    // 256 bytes in total and an offset of 200, a size of 56 fits and 57 is refused; the first test
    // keeps the subtraction from going below zero.
    if (offset > total || size > total - offset) return;
    glNamedBufferSubData(it->second, GLintptr(offset), GLsizeiptr(size), data);
}

// GL may hand a deleted name to the next buffer created. Each cache that compares names therefore
// has to forget this one first, or a later bind of the new buffer would look redundant and be
// skipped.
void GlDevice::DestroyBuffer(BufferHandle buffer)
{
    auto it = buffers_.find(buffer.id);
    if (it == buffers_.end()) return;
    for (auto& vb : vertexBuffers_)
        if (vb.buffer == it->second) vb = VertexBinding{};
    if (indexBuffer_ == it->second) indexBuffer_ = 0;
    // GL lets go of a deleted buffer only in the vertex array that is bound; any other one
    // that was drawn with it keeps its storage alive until it is drawn with another buffer,
    // which for a shot's trail can be thousands of shots later. Only the vertex arrays once
    // drawn with the buffer are looked at: there are thousands (one per pooled trail).
    const unsigned name = it->second;
    auto holders = holders_.find(name);
    if (holders != holders_.end()) {
        for (uint32_t id : holders->second) {
            auto found = layouts_.find(id);
            // Destroying a layout does not clean up holders_, so an id listed here may belong to a
            // layout that is already gone.
            if (found == layouts_.end()) continue;
            Layout& l = found->second;
            for (int slot = 0; slot < 16; ++slot) {
                // The holder list records that a layout was once given the buffer, not that it
                // still has it. A slot that has since moved on to another buffer must be left
                // alone.
                if (l.held[slot] != name) continue;
                glVertexArrayVertexBuffer(l.vao, GLuint(slot), 0, 0, 0);
                l.held[slot] = 0;
                l.heldOffset[slot] = l.heldStride[slot] = 0;
            }
            if (l.heldIndex == name) {
                glVertexArrayElementBuffer(l.vao, 0);
                l.heldIndex = 0;
            }
        }
        holders_.erase(holders);
    }
    // Deleting a buffer also unbinds it from the context's uniform binding points, so a remembered
    // binding would no longer be true. Resetting the entry makes the next SetUniformBuffer go
    // through to GL.
    for (UniformBinding& u : uniformBindings_)
        if (u.buffer == name) u = UniformBinding{};
    glDeleteBuffers(1, &it->second);
    buffers_.erase(it);
    bufferSizes_.erase(buffer.id);
}

// Allocates immutable storage for all levels and layers; the texels come later through
// UploadTexture. The stored description is corrected to what was really allocated, so mip count
// and layer count in it can differ from the request, and the range checks elsewhere use the
// corrected values. Any failure gives an invalid handle.
TextureHandle GlDevice::CreateTexture(const TextureDesc& desc)
{
    GlFormat f = ToGl(desc.format);
    if (!f.internal || desc.width <= 0 || desc.height <= 0 || desc.arraySize <= 0 || desc.mipLevels < 0)
        return {};
    Texture t;
    t.desc = desc;
    // The description keeps the block format although the storage is plain RGBA8. Callers go on
    // uploading block data and see the format they asked for; the decoded flag tells UploadTexture
    // and CreateTextureView about the difference.
    if (decodeBlocks_ && CanDecodeBlocks(desc.format)) {
        t.decoded = true;
        f.internal = GetFormatInfo(desc.format).srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    }
    // Counts the full mip chain by halving the longer side down to 1. A 256 by 64 texture gives 9
    // levels: 256, 128, 64, 32, 16, 8, 4, 2 and 1. A request of 0 means the full chain, and one
    // beyond it is cut down, since GL refuses storage with more levels than that.
    int levels = 1;
    for (int s = std::max(desc.width, desc.height); s > 1; s /= 2) ++levels;
    if (t.desc.mipLevels == 0 || t.desc.mipLevels > levels) t.desc.mipLevels = levels;
    switch (desc.kind) {
        case TextureKind::Texture2D:
            t.target = GL_TEXTURE_2D;
            break;
        case TextureKind::Texture2DArray:
            t.target = GL_TEXTURE_2D_ARRAY;
            break;
        case TextureKind::TextureCube:
            t.target = GL_TEXTURE_CUBE_MAP;
            // A cube has six faces whatever the caller asked for, and each face is addressed as a
            // layer from 0 to 5 by uploads, reads and render targets. Leaving here for unequal
            // sides is free of leaks because no GL object exists yet.
            t.desc.arraySize = 6;
            if (desc.width != desc.height) return {};
            break;
    }
    if (desc.kind == TextureKind::Texture2D) t.desc.arraySize = 1;
    // The error check after the storage calls decides whether creation worked, so older errors
    // have to be gone by now. Storage that is too large for memory or for the driver's limits
    // shows up in that check.
    ForgetEarlierErrors();
    glCreateTextures(t.target, 1, &t.name);
    if (t.target == GL_TEXTURE_2D_ARRAY)
        glTextureStorage3D(t.name, t.desc.mipLevels, f.internal, desc.width, desc.height, t.desc.arraySize);
    else
        glTextureStorage2D(t.name, t.desc.mipLevels, f.internal, desc.width, desc.height);
    glTextureParameteri(t.name, GL_TEXTURE_MAX_LEVEL, t.desc.mipLevels - 1);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &t.name);
        return {};
    }
    TextureHandle h{next_++};
    textures_[h.id] = t;
    return h;
}

// Fills one whole level of one layer; there are no partial updates. The byte count must match
// exactly what the format needs at that level's size, in the texture's own format, which for
// decoded textures is still the block format.
bool GlDevice::UploadTexture(TextureHandle texture, int mip, int layer, const void* data, size_t size)
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end() || !data) return false;
    const Texture& t = it->second;
    if (mip < 0 || mip >= t.desc.mipLevels || layer < 0 || layer >= t.desc.arraySize) return false;
    // Each level halves the size, rounding down but not below 1. A 10 by 3 texture is 2 by 1 at
    // level 2, where the shift alone would have made the height 0.
    int w = std::max(1, t.desc.width >> mip), h = std::max(1, t.desc.height >> mip);
    if (int64_t(size) != SurfaceSize(t.desc.format, w, h)) return false;
    GlFormat f = ToGl(t.desc.format);
    FormatInfo info = GetFormatInfo(t.desc.format);
    ForgetEarlierErrors();
    // The blocks are unpacked on the CPU into RGBA bytes. sRGB values stay encoded: the storage
    // chosen in CreateTexture is the sRGB kind for such formats, so GL converts them when a shader
    // samples.
    if (t.decoded) {
        const std::vector<uint8_t> texels =
            DecodeBlocks(t.desc.format, w, h, static_cast<const uint8_t*>(data));
        if (t.target == GL_TEXTURE_2D)
            glTextureSubImage2D(t.name, mip, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        else
            glTextureSubImage3D(t.name, mip, 0, 0, layer, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    } else if (info.compressed) {
        // Compressed uploads name the internal format again, and GL demands that it equal the
        // storage format. Arrays and cubes take the 3D form with a depth of 1, where the layer, or
        // the cube face, is the z offset.
        if (t.target == GL_TEXTURE_2D)
            glCompressedTextureSubImage2D(t.name, mip, 0, 0, w, h, f.internal, GLsizei(size), data);
        else
            glCompressedTextureSubImage3D(t.name, mip, 0, 0, layer, w, h, 1, f.internal, GLsizei(size), data);
    } else {
        if (t.target == GL_TEXTURE_2D)
            glTextureSubImage2D(t.name, mip, 0, 0, w, h, f.format, f.type, data);
        else
            glTextureSubImage3D(t.name, mip, 0, 0, layer, w, h, 1, f.format, f.type, data);
    }
    return glGetError() == GL_NO_ERROR;
}

// Block formats are skipped because GL cannot generally render mip levels into them. Decoded
// textures are skipped as well, since their description still names a block format, so callers get
// the same outcome on every renderer.
void GlDevice::GenerateMips(TextureHandle texture)
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end() || GetFormatInfo(it->second.desc.format).compressed) return;
    glGenerateTextureMipmap(it->second.name);
}

// Makes a second texture object over the same storage, covering all its levels and layers, with
// its texels read as another format. Nothing is copied, so a write through one shows in the other.
// The view has its own handle and must be destroyed by itself; GL keeps the storage until the last
// texture using it is deleted.
TextureHandle GlDevice::CreateTextureView(TextureHandle texture, Format format)
{
    auto it = textures_.find(texture.id);
    GlFormat f = ToGl(format);
    if (it == textures_.end() || !f.internal) return {};
    // Starting from a copy carries over target, size, level count and the decoded flag; the format
    // and the GL name are then replaced. With the flag kept, an upload through the view is decoded
    // just as one through the original is.
    Texture v = it->second;
    v.desc.format = format;
    // A view of decoded storage reads it as the matching plain format; as for compressed
    // storage, only the same block format in either colour space may view it.
    if (v.decoded) {
        if (!SameBlockFormat(it->second.desc.format, format)) return {};
        f.internal = GetFormatInfo(format).srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    }
    ForgetEarlierErrors();
    glGenTextures(1, &v.name);
    glTextureView(v.name, v.target, it->second.name, f.internal, 0, GLuint(v.desc.mipLevels), 0,
                  GLuint(v.desc.arraySize));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &v.name);
        return {};
    }
    TextureHandle h{next_++};
    textures_[h.id] = v;
    return h;
}

// The current back buffer and depth buffer cannot be destroyed from outside. ResizeBackBuffer
// relies on this test comparing with the members: it stores the new handles first, after which the
// old ones pass.
void GlDevice::DestroyTexture(TextureHandle texture)
{
    if (texture == backBuffer_ || texture == depthBuffer_) return;
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return;
    // Cached framebuffers are found by handle id, and one that outlived its attachment would be
    // handed out again by Framebuffer, so they go before the texture does.
    ForgetFramebuffersOf(texture.id);
    for (unsigned& bound : unitTextures_)
        if (bound == it->second.name) bound = kUnknown;
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

// For an unknown handle the answer is a description with format UNKNOWN and zero size, which
// callers can test for. For a known one it is the corrected description from CreateTexture, or for
// a view, the one with the view's format.
TextureDesc GlDevice::GetTextureDesc(TextureHandle texture) const
{
    auto it = textures_.find(texture.id);
    if (it != textures_.end()) return it->second.desc;
    TextureDesc none;
    none.format = Format::UNKNOWN;
    none.width = none.height = 0;
    return none;
}

// Copies one level of one layer to memory as tightly packed rows, top row first under the device's
// upper-left convention. It makes the CPU wait for pending GPU work on the texture. On failure out
// keeps its former contents, because the bytes are gathered in a separate vector and moved over at
// the end.
bool GlDevice::ReadTexture(TextureHandle texture, int mip, int layer, std::vector<uint8_t>& out)
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return false;
    const Texture& t = it->second;
    FormatInfo info = GetFormatInfo(t.desc.format);
    // Decoded textures are refused here too, as their description still names a block format.
    // Formats with a stencil part are likewise turned away.
    if (info.compressed || info.stencil) return false;
    if (mip < 0 || mip >= t.desc.mipLevels || layer < 0 || layer >= t.desc.arraySize) return false;
    int w = std::max(1, t.desc.width >> mip), h = std::max(1, t.desc.height >> mip);
    GlFormat f = ToGl(t.desc.format);
    std::vector<uint8_t> bytes(size_t(SurfaceSize(t.desc.format, w, h)));
    ForgetEarlierErrors();
    glGetTextureSubImage(t.name, mip, 0, 0, t.target == GL_TEXTURE_2D ? 0 : layer, w, h, 1, f.format, f.type,
                         GLsizei(bytes.size()), bytes.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out = std::move(bytes);
    return true;
}

// GL folds the minification filter and the mip filter into one enum, so the two settings are
// combined here. Point with linear mips becomes GL_NEAREST_MIPMAP_LINEAR. Anisotropic is not
// Point, so it counts as linear in all three places, with the anisotropy added separately.
SamplerHandle GlDevice::CreateSampler(const SamplerDesc& d)
{
    GLuint s = 0;
    glCreateSamplers(1, &s);
    bool mipLinear = d.mipFilter != Filter::Point;
    GLenum minFilter = d.minFilter == Filter::Point
                           ? (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                           : (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, d.magFilter == Filter::Point ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(ToGl(d.addressU)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(ToGl(d.addressV)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GLint(ToGl(d.addressW)));
    glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, d.mipLodBias);
    // Callers may pass extreme values such as the largest float to mean no limit; these are
    // brought to -1000 and 1000, which are GL's own defaults for an unlimited range.
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, std::max(d.minLod, -1000.0f));
    glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, std::min(d.maxLod, 1000.0f));
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, d.borderColor);
    // Without an anisotropic filter the sampler stays at GL's default of 1, whatever maxAnisotropy
    // says. A request of 0 is raised to 1, since GL rejects values below that, and 32 is lowered
    // to 16.
    if (d.minFilter == Filter::Anisotropic || d.magFilter == Filter::Anisotropic)
        glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY, float(std::clamp(d.maxAnisotropy, 1, 16)));
    // Turns the sampler into a shadow sampler: the shader gets the result of comparing its
    // reference with the stored depth. Otherwise GL's default mode returns the depth itself.
    if (d.compare) {
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_FUNC, GLint(ToGl(d.compareFunc)));
    }
    glGetError();
    SamplerHandle h{next_++};
    samplers_[h.id] = s;
    return h;
}

// The units that held the sampler become unknown, so the next SetSampler there reaches GL even if
// a new sampler has been given the same name.
void GlDevice::DestroySampler(SamplerHandle sampler)
{
    auto it = samplers_.find(sampler.id);
    if (it == samplers_.end()) return;
    for (unsigned& bound : unitSamplers_)
        if (bound == it->second) bound = kUnknown;
    glDeleteSamplers(1, &it->second);
    samplers_.erase(it);
}

// Compiles the stages, links them and reads the input signature from the vertex source. Vertex and
// fragment stages are required, geometry is optional. The log is emptied first and then gathers
// the messages of each step; log may be null.
ProgramHandle GlDevice::CreateProgram(const ProgramSource& source, std::string* log)
{
    if (log) log->clear();
    if (source.vertex.empty() || source.fragment.empty()) {
        if (log) *log = "a program needs a vertex and a fragment stage";
        return {};
    }
    GLuint shaders[3] = {0, 0, 0};
    bool ok = Compile(GL_VERTEX_SHADER, source.vertex, "vertex", shaders[0], log);
    // Compile stands to the left of && so that it runs even after an earlier stage has failed. One
    // attempt thus reports the errors of every stage.
    if (!source.geometry.empty())
        ok = Compile(GL_GEOMETRY_SHADER, source.geometry, "geometry", shaders[1], log) && ok;
    ok = Compile(GL_FRAGMENT_SHADER, source.fragment, "fragment", shaders[2], log) && ok;
    GLuint program = 0;
    if (ok) {
        program = glCreateProgram();
        for (GLuint s : shaders)
            if (s) glAttachShader(program, s);
        // Every input at its declared place, so that all programs of one set of
        // declarations read a vertex layout the same way, whichever inputs each uses.
        for (const VertexInputDeclaration& d : VertexInputDeclarations(source.vertex))
            glBindAttribLocation(program, GLuint(d.location), d.name.c_str());
        // Attribute locations take effect at link time, which is why they are bound before this
        // call; binding them afterwards would change nothing until another link.
        glLinkProgram(program);
        GLint linked = 0, length = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        if (!linked) {
            if (log && length > 1) {
                std::string text(size_t(length), '\0');
                glGetProgramInfoLog(program, length, nullptr, text.data());
                text.resize(std::strlen(text.c_str()));
                *log += "link:\n" + text;
            }
            glDeleteProgram(program);
            program = 0;
            ok = false;
        }
    }
    // Runs for success and failure alike. A shader still attached to a linked program is merely
    // flagged here, and GL frees it together with the program.
    for (GLuint s : shaders)
        if (s) glDeleteShader(s);
    if (!ok) return {};

    Program p;
    p.name = program;
    // The signature is what the entry uses (as on the recording device), at the declared
    // places; an input the linker dropped is still set up in a layout and simply unread.
    p.inputs = ScanVertexInputs(source.vertex);
    ProgramHandle h{next_++};
    programs_[h.id] = std::move(p);
    return h;
}

// GL keeps a program that is in use alive until another one takes its place. Marking the current
// one unknown makes the next SetProgram go through, even for program 0 or for a new program that
// received the same name.
void GlDevice::DestroyProgram(ProgramHandle program)
{
    auto it = programs_.find(program.id);
    if (it == programs_.end()) return;
    if (program_ == it->second.name) program_ = kUnknown;
    glDeleteProgram(it->second.name);
    programs_.erase(it);
}

InputSignature GlDevice::GetInputSignature(ProgramHandle program) const
{
    auto it = programs_.find(program.id);
    return it == programs_.end() ? InputSignature{} : it->second.inputs;
}

// Builds a vertex array from the program's point of view: each input in the signature looks up the
// element with its semantic, and elements no input asks for are ignored. Buffers are not part of
// it; PrepareDraw attaches those with their stride.
LayoutHandle GlDevice::CreateLayout(const std::vector<VertexElement>& elements,
                                    const InputSignature& signature, std::string* error)
{
    if (!CheckLayout(elements, signature, error)) return {};
    Layout l;
    glCreateVertexArrays(1, &l.vao);
    for (const InputElement& input : signature) {
        // The code after the search uses the pointer without a test, so it depends on CheckLayout
        // having turned away a signature input that has no element. There is no early exit from
        // the loop, so of two matching elements the later one is taken.
        const VertexElement* e = nullptr;
        for (const VertexElement& candidate : elements)
            if (candidate.semantic == input.semantic && candidate.semanticIndex == input.semanticIndex)
                e = &candidate;
        AttribFormat a = ToAttrib(e->format);
        if (!a.size) {
            glDeleteVertexArrays(1, &l.vao);
            if (error) *error = "element " + e->semantic + " has a format vertices cannot use";
            return {};
        }
        GLuint loc = GLuint(input.location);
        glEnableVertexArrayAttrib(l.vao, loc);
        if (a.integer)
            glVertexArrayAttribIFormat(l.vao, loc, a.size, a.type, GLuint(e->offset));
        else
            glVertexArrayAttribFormat(l.vao, loc, a.size, a.type, a.normalized, GLuint(e->offset));
        glVertexArrayAttribBinding(l.vao, loc, GLuint(e->slot));
        // The divisor belongs to the slot, not to the attribute, so elements sharing a slot need
        // the same stepping; the last one set would win for all of them. A per-instance element
        // with a step rate of 0 gets 1, because to GL a divisor of 0 means advancing per vertex.
        glVertexArrayBindingDivisor(l.vao, GLuint(e->slot),
                                    e->perInstance ? GLuint(std::max(1, e->instanceStepRate)) : 0);
        // One bit per buffer slot that some attribute reads. Inputs in slots 0 and 2 give binary
        // 101, and PrepareDraw then leaves the other slots alone.
        l.usedSlots |= 1u << e->slot;
    }
    LayoutHandle h{next_++};
    layouts_[h.id] = l;
    return h;
}

// The ids left behind in holders_ do no harm, as DestroyBuffer skips those it cannot find. If the
// layout was the chosen one, the choice is cleared, and draws fall back to the empty vertex array.
void GlDevice::DestroyLayout(LayoutHandle layout)
{
    auto it = layouts_.find(layout.id);
    if (it == layouts_.end()) return;
    if (it->second.vao == vertexArray_) vertexArray_ = 0;  // GL falls back to none
    glDeleteVertexArrays(1, &it->second.vao);
    layouts_.erase(it);
    if (layout == layout_) layout_ = {};
}

// An unknown handle selects program 0, which means none. The name is compared with the last one
// set so that repeated calls cost no GL work.
void GlDevice::SetProgram(ProgramHandle program)
{
    auto it = programs_.find(program.id);
    const unsigned name = it == programs_.end() ? 0 : it->second.name;
    if (name == program_) return;
    program_ = name;
    glUseProgram(name);
}

// Binds a byte range of a buffer to a uniform block binding. Buffer, offset and size must all
// match for the call to be skipped, since a ring of per-draw constants typically changes the
// offset alone. Bindings past the cached range work as well but go to GL on each call.
void GlDevice::SetUniformBuffer(int binding, BufferHandle buffer, size_t offset, size_t size)
{
    auto it = buffers_.find(buffer.id);
    if (binding < 0) return;
    const UniformBinding wanted{it == buffers_.end() ? 0u : it->second, offset, size, true};
    if (binding < kCachedBindings) {
        UniformBinding& known = uniformBindings_[binding];
        if (known.known && known.buffer == wanted.buffer && known.offset == offset && known.size == size)
            return;
        known = wanted;
    }
    if (it == buffers_.end())
        glBindBufferBase(GL_UNIFORM_BUFFER, GLuint(binding), 0);
    else
        glBindBufferRange(GL_UNIFORM_BUFFER, GLuint(binding), it->second, GLintptr(offset), GLsizeiptr(size));
}

// An unknown handle unbinds the unit. No target is needed, because glBindTextureUnit takes it from
// the texture. Units beyond the cached ones are bound without comparison.
void GlDevice::SetTexture(int unit, TextureHandle texture)
{
    if (unit < 0) return;
    auto it = textures_.find(texture.id);
    const unsigned name = it == textures_.end() ? 0 : it->second.name;
    if (unit < kCachedUnits) {
        if (unitTextures_[unit] == name) return;
        unitTextures_[unit] = name;
    }
    glBindTextureUnit(GLuint(unit), name);
}

// A sampler object overrides the filter and wrap settings stored in the texture on that unit; with
// name 0 the texture's own settings apply again.
void GlDevice::SetSampler(int unit, SamplerHandle sampler)
{
    if (unit < 0) return;
    auto it = samplers_.find(sampler.id);
    const unsigned name = it == samplers_.end() ? 0 : it->second;
    if (unit < kCachedUnits) {
        if (unitSamplers_[unit] == name) return;
        unitSamplers_[unit] = name;
    }
    glBindSampler(GLuint(unit), name);
}

// Applies the whole state in one go, or nothing when it equals the last one. The known flag is
// separate from the stored copy so that code which has changed GL directly can clear the flag and
// reapply blend_ unchanged.
void GlDevice::SetBlendState(const BlendState& s)
{
    if (blendKnown_ && s == blend_) return;
    blend_ = s;
    blendKnown_ = true;
    for (int i = 0; i < kMaxRenderTargets; ++i) {
        // Without independent blending the first target's settings go to every draw buffer, so a
        // setting left over from an earlier independent state cannot survive on targets 1 and up.
        const TargetBlend& t = s.independentBlend ? s.target[i] : s.target[0];
        GLuint index = GLuint(i);
        if (t.blendEnable)
            glEnablei(GL_BLEND, index);
        else
            glDisablei(GL_BLEND, index);
        glBlendFuncSeparatei(index, ToGl(t.srcBlend), ToGl(t.destBlend), ToGl(t.srcBlendAlpha),
                             ToGl(t.destBlendAlpha));
        glBlendEquationSeparatei(index, ToGl(t.blendOp), ToGl(t.blendOpAlpha));
        // The mask holds one bit per channel from red at bit 0 to alpha at bit 3. A value of 7
        // writes red, green and blue and leaves alpha as it was.
        glColorMaski(index, t.writeMask & 1, (t.writeMask >> 1) & 1, (t.writeMask >> 2) & 1,
                     (t.writeMask >> 3) & 1);
    }
    glBlendColor(s.blendFactor[0], s.blendFactor[1], s.blendFactor[2], s.blendFactor[3]);
    if (s.alphaToCoverage)
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

// Follows the same compare-then-apply scheme as SetBlendState. Reference value and masks are
// shared by both faces, while the comparison and the operations are set for front and back
// separately.
void GlDevice::SetDepthStencilState(const DepthStencilState& s)
{
    if (depthStencilKnown_ && s == depthStencil_) return;
    depthStencil_ = s;
    depthStencilKnown_ = true;
    if (s.depthEnable)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(ToGl(s.depthFunc));
    if (s.stencilEnable)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    const StencilFace* faces[2] = {&s.front, &s.back};
    const GLenum glFaces[2] = {GL_FRONT, GL_BACK};
    for (int i = 0; i < 2; ++i) {
        glStencilFuncSeparate(glFaces[i], ToGl(faces[i]->func), s.stencilRef, s.stencilReadMask);
        glStencilOpSeparate(glFaces[i], ToGl(faces[i]->failOp), ToGl(faces[i]->depthFailOp),
                            ToGl(faces[i]->passOp));
        glStencilMaskSeparate(glFaces[i], s.stencilWriteMask);
    }
}

// Same scheme again. The scissor test is switched here as part of the state, while its rectangle
// comes from SetScissor, so a rectangle has no effect until a state with scissorEnable is set.
void GlDevice::SetRasterState(const RasterState& s)
{
    if (rasterKnown_ && s == raster_) return;
    raster_ = s;
    rasterKnown_ = true;
    glPolygonMode(GL_FRONT_AND_BACK, s.fillMode == FillMode::Wireframe ? GL_LINE : GL_FILL);
    if (s.cullMode == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cullMode == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    // With the upper-left origin GL judges winding on the y-down screen, as Direct3D does.
    glFrontFace(s.frontCounterClockwise ? GL_CCW : GL_CW);
    if (s.depthBias != 0 || s.slopeScaledDepthBias != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // GL takes the slope factor first and the constant bias second. Both are measured before
        // the clamp, which limits the total offset; a clamp of 0 means no limit.
        glPolygonOffsetClamp(s.slopeScaledDepthBias, float(s.depthBias), s.depthBiasClamp);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // The sense is reversed: GL has a switch for clamping, not for clipping. With depthClip off,
    // geometry beyond the near or far plane is kept and its depth is held to the viewport's range.
    if (s.depthClip)
        glDisable(GL_DEPTH_CLAMP);
    else
        glEnable(GL_DEPTH_CLAMP);
    if (s.scissorEnable)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    if (s.multisample)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
}

// Sets viewport 0 with fractional coordinates preserved, which the integer glViewport would lose.
// The depth range belongs to the viewport, so the two are set together.
void GlDevice::SetViewport(const Viewport& v)
{
    viewport_ = v;
    glViewportIndexedf(0, v.x, v.y, v.width, v.height);
    glDepthRangeIndexed(0, v.minDepth, v.maxDepth);
}

// Turns edges into origin and size: left 10 and right 110 give a width of 100. A rectangle whose
// edges are crossed becomes empty, since GL answers a negative size with an error and would keep
// the old rectangle.
void GlDevice::SetScissor(const Rect& r)
{
    scissor_ = r;
    glScissorIndexed(0, r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}

// Returns the framebuffer for a combination of targets, building it on first use and keeping it
// until one of its textures is destroyed. Each colour target adds three words to the key, then
// comes a marker, then three words for depth. Colour texture 7 with depth texture 9, both at level
// and layer 0, gives 7, 0, 0, the marker, 9, 0, 0 and zeros after that.
unsigned GlDevice::Framebuffer(const TargetView* colours, int count, TargetView depth)
{
    FramebufferKey key{};
    size_t n = 0;
    for (int i = 0; i < count; ++i) {
        key[n++] = colours[i].texture.id;
        key[n++] = uint32_t(colours[i].mip);
        key[n++] = uint32_t(colours[i].layer);
    }
    // Marks where the colours end, so that lists of different length cannot produce the same key.
    // ForgetFramebuffersOf needs it to find the depth entry.
    key[n++] = 0xFFFFFFFFu;
    key[n++] = depth.texture.id;
    key[n++] = uint32_t(depth.mip);
    key[n++] = uint32_t(depth.layer);
    auto found = framebuffers_.find(key);
    if (found != framebuffers_.end()) return found->second;

    GLuint fbo = 0;
    glCreateFramebuffers(1, &fbo);
    auto attach = [&](GLenum point, const TargetView& view) {
        const Texture& t = textures_.at(view.texture.id);
        // A plain 2D texture has no layer to choose. For arrays and cubes a single layer is
        // attached, and for cubes that layer is the face number.
        if (t.target == GL_TEXTURE_2D)
            glNamedFramebufferTexture(fbo, point, t.name, view.mip);
        else
            glNamedFramebufferTextureLayer(fbo, point, t.name, view.mip, view.layer);
    };
    GLenum drawBuffers[kMaxRenderTargets];
    for (int i = 0; i < count; ++i) {
        // A missing target keeps its position with GL_NONE instead of being closed up. Fragment
        // output 2 thus still lands in attachment 2 when target 1 is absent.
        drawBuffers[i] = GL_NONE;
        if (!textures_.count(colours[i].texture.id)) continue;
        attach(GLenum(GL_COLOR_ATTACHMENT0 + i), colours[i]);
        drawBuffers[i] = GLenum(GL_COLOR_ATTACHMENT0 + i);
    }
    glNamedFramebufferDrawBuffers(fbo, count, drawBuffers);
    if (textures_.count(depth.texture.id)) {
        // A format with stencil goes to the combined attachment point, otherwise stencil tests and
        // clears would find no stencil buffer.
        FormatInfo f = GetFormatInfo(textures_.at(depth.texture.id).desc.format);
        attach(f.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, depth);
    }
    // These sizes count only for a framebuffer that has no attachments; one with attachments takes
    // its size from them.
    glNamedFramebufferParameteri(fbo, GL_FRAMEBUFFER_DEFAULT_WIDTH, 1);
    glNamedFramebufferParameteri(fbo, GL_FRAMEBUFFER_DEFAULT_HEIGHT, 1);
    glGetError();
    framebuffers_[key] = fbo;
    return fbo;
}

// Drops each cached framebuffer that has the texture as a colour or depth target. It walks the key
// in steps of three, which is where the marker must fall too, since colours take three words each.
// For the key 7, 0, 0, marker, 9, a search for 9 finds the marker at index 3 and matches the word
// after it.
void GlDevice::ForgetFramebuffersOf(uint32_t texture)
{
    for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
        const FramebufferKey& k = it->first;
        bool uses = false;
        for (size_t i = 0; i + 2 < k.size(); i += 3) {
            if (k[i] == 0xFFFFFFFFu) {
                uses = uses || k[i + 1] == texture;
                break;
            }
            uses = uses || k[i] == texture;
        }
        if (uses) {
            // The cached name has to follow GL's fallback, or SetRenderTargets could skip a bind
            // when a new framebuffer gets the deleted one's name.
            if (it->second == drawFramebuffer_) drawFramebuffer_ = 0;  // GL falls back to 0
            glDeleteFramebuffers(1, &it->second);
            it = framebuffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// The count is held to the supported range, and a null list counts as no colours. One existing
// texture among colours and depth is enough for drawing to go ahead.
void GlDevice::SetRenderTargets(const TargetView* colours, int count, TargetView depth)
{
    count = std::clamp(count, 0, kMaxRenderTargets);
    if (!colours) count = 0;
    bool any = textures_.count(depth.texture.id) > 0;
    for (int i = 0; i < count; ++i) any = any || textures_.count(colours[i].texture.id) > 0;
    haveTargets_ = any;
    targetCount_ = count;
    // Without targets nothing is drawn (PrepareDraw refuses), so GL may keep the last
    // framebuffer bound until the next targets come: binding 0 in between would only make
    // the driver check the framebuffer once more.
    if (!any) return;
    const unsigned fbo = Framebuffer(colours, count, depth);
    if (fbo == drawFramebuffer_) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    drawFramebuffer_ = fbo;
}

// Called in pairs around a clear, with true before and false after. GL clears obey the scissor
// test and the write masks, whereas Direct3D clears cover the whole target, so both are opened up
// for the duration. Opening the mask of draw buffer 0 is enough because ClearColour uses a
// framebuffer with a single colour.
void GlDevice::ApplyScissorAndMasksForClear(bool on)
{
    if (on) {
        glDisable(GL_SCISSOR_TEST);
        glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMaskSeparate(GL_FRONT_AND_BACK, 0xFF);
    } else {
        // The masks and the scissor test were changed behind the states' backs.
        blendKnown_ = depthStencilKnown_ = rasterKnown_ = false;
        SetRasterState(raster_);
        SetBlendState(blend_);
        SetDepthStencilState(depthStencil_);
    }
}

// Clears through a framebuffer of its own that holds just this target. The bound draw framebuffer
// is not touched, so a clear in the middle of a pass does not disturb the targets set there.
// Unknown textures and depth formats are ignored.
void GlDevice::ClearColour(TargetView target, const float rgba[4])
{
    if (!textures_.count(target.texture.id) ||
        GetFormatInfo(textures_.at(target.texture.id).desc.format).depth)
        return;
    GLuint fbo = Framebuffer(&target, 1, TargetView{});
    ApplyScissorAndMasksForClear(true);
    glClearNamedFramebufferfv(fbo, GL_COLOR, 0, rgba);
    ApplyScissorAndMasksForClear(false);
}

// Either part can be cleared alone. A stencil request on a format without stencil is dropped while
// the depth request still holds, so asking for both on D32_FLOAT clears the depth.
void GlDevice::ClearDepthStencil(TargetView target, bool clearDepth, float depth, bool clearStencil,
                                 uint8_t stencil)
{
    auto it = textures_.find(target.texture.id);
    if (it == textures_.end()) return;
    FormatInfo f = GetFormatInfo(it->second.desc.format);
    if (!f.depth) return;
    GLuint fbo = Framebuffer(nullptr, 0, target);
    ApplyScissorAndMasksForClear(true);
    // GL reads the stencil value through a pointer to a full integer, so the byte is widened
    // first.
    GLint s = stencil;
    // When both parts are wanted one combined call does it, which spares the driver from
    // preserving half of each packed texel.
    if (clearDepth && clearStencil && f.stencil)
        glClearNamedFramebufferfi(fbo, GL_DEPTH_STENCIL, 0, depth, s);
    else if (clearDepth)
        glClearNamedFramebufferfv(fbo, GL_DEPTH, 0, &depth);
    else if (clearStencil && f.stencil)
        glClearNamedFramebufferiv(fbo, GL_STENCIL, 0, &s);
    ApplyScissorAndMasksForClear(false);
}

// Just notes the choice; the vertex array is bound in PrepareDraw, once the buffers are known as
// well. An unknown handle means drawing without a layout.
void GlDevice::SetLayout(LayoutHandle layout)
{
    layout_ = layouts_.count(layout.id) ? layout : LayoutHandle{};
}

// Stores the GL name and not the handle, so PrepareDraw needs no map lookup per slot. In return
// DestroyBuffer has to clear the entries that hold a deleted name. Slots outside 0 to 15 are
// ignored.
void GlDevice::SetVertexBuffer(int slot, BufferHandle buffer, int stride, int offset)
{
    if (slot < 0 || slot >= 16) return;
    auto it = buffers_.find(buffer.id);
    vertexBuffers_[slot] = it == buffers_.end() ? VertexBinding{} : VertexBinding{it->second, stride, offset};
}

// The byte offset is only remembered, because GL's element buffer binding has no offset of its
// own; DrawIndexedInstanced adds it to the start of each draw.
void GlDevice::SetIndexBuffer(BufferHandle buffer, IndexFormat format, int offset)
{
    auto it = buffers_.find(buffer.id);
    indexBuffer_ = it == buffers_.end() ? 0 : it->second;
    indexFormat_ = format;
    indexOffset_ = offset;
}

void GlDevice::SetTopology(Topology topology)
{
    topology_ = ToGl(topology);
}

// Brings the chosen vertex array up to date with the buffers set so far and binds it. False means
// there is no target and the draw must be dropped. Setting layout and buffers is lazy, so their
// order before a draw does not matter.
bool GlDevice::PrepareDraw()
{
    if (!haveTargets_) return false;
    auto it = layouts_.find(layout_.id);
    if (it == layouts_.end()) {
        BindVertexArray(emptyVao_);
        return true;
    }
    Layout& l = it->second;
    const GLuint vao = l.vao;
    // Each binding call costs the driver a locked lookup of the buffer's name; a vertex
    // array drawn again with what it holds needs none.
    for (int slot = 0; slot < 16; ++slot) {
        if (!(l.usedSlots & (1u << slot))) continue;
        const VertexBinding& b = vertexBuffers_[slot];
        if (l.held[slot] == b.buffer && l.heldOffset[slot] == b.offset && l.heldStride[slot] == b.stride)
            continue;
        glVertexArrayVertexBuffer(vao, GLuint(slot), b.buffer, b.offset, b.stride);
        // Has to run before held is overwritten, since it compares with the old buffer. A change
        // of offset or stride alone needs no new note, as the layout is already listed for that
        // buffer.
        if (l.held[slot] != b.buffer) NoteHolder(b.buffer, layout_.id);
        l.held[slot] = b.buffer;
        l.heldOffset[slot] = b.offset;
        l.heldStride[slot] = b.stride;
    }
    // The element buffer is part of the vertex array's state, so each layout remembers its own. An
    // index buffer of 0 is applied like any other, which detaches the previous one.
    if (l.heldIndex != indexBuffer_) {
        glVertexArrayElementBuffer(vao, indexBuffer_);
        NoteHolder(indexBuffer_, layout_.id);
        l.heldIndex = indexBuffer_;
    }
    BindVertexArray(vao);
    return true;
}

// All vertex array binds pass through here so that vertexArray_ keeps matching GL. A direct
// glBindVertexArray elsewhere would make a later call wrongly skip its bind.
void GlDevice::BindVertexArray(unsigned vao)
{
    if (vao == vertexArray_) return;
    glBindVertexArray(vao);
    vertexArray_ = vao;
}

// Lists the layout under the buffer once, however often the two are paired, so DestroyBuffer can
// find the vertex arrays to detach. Name 0 stands for no buffer and is not listed.
void GlDevice::NoteHolder(unsigned buffer, uint32_t layout)
{
    if (buffer == 0) return;
    std::vector<uint32_t>& ids = holders_[buffer];
    if (std::find(ids.begin(), ids.end(), layout) == ids.end()) ids.push_back(layout);
}

void GlDevice::Draw(int vertexCount, int startVertex)
{
    DrawInstanced(vertexCount, 1, startVertex, 0);
}

void GlDevice::DrawIndexed(int indexCount, int startIndex, int baseVertex)
{
    DrawIndexedInstanced(indexCount, 1, startIndex, baseVertex, 0);
}

// PrepareDraw comes last in the condition, so a draw with bad or empty counts changes no GL state.
// The start instance shifts which per-instance data is fetched, but gl_InstanceID in the shader
// still begins at 0.
void GlDevice::DrawInstanced(int vertexCount, int instanceCount, int startVertex, int startInstance)
{
    if (vertexCount <= 0 || instanceCount <= 0 || startVertex < 0 || startInstance < 0 || !PrepareDraw())
        return;
    glDrawArraysInstancedBaseInstance(topology_, startVertex, vertexCount, instanceCount,
                                      GLuint(startInstance));
}

// A negative baseVertex is let through on purpose of the check list: it is added to each index
// after fetching, and the sum is what must be valid. Without an index buffer nothing is drawn.
void GlDevice::DrawIndexedInstanced(int indexCount, int instanceCount, int startIndex, int baseVertex,
                                    int startInstance)
{
    if (indexCount <= 0 || instanceCount <= 0 || startIndex < 0 || startInstance < 0 || !indexBuffer_) return;
    if (!PrepareDraw()) return;
    size_t size = indexFormat_ == IndexFormat::UInt16 ? 2 : 4;
    // GL expects a byte position in the index buffer, passed as a pointer. With 16-bit indices, a
    // buffer offset of 64 and a start index of 10 it is 64 + 2 * 10 = 84; with 32-bit indices it
    // would be 104.
    const void* offset = reinterpret_cast<const void*>(size_t(indexOffset_) + size * size_t(startIndex));
    glDrawElementsInstancedBaseVertexBaseInstance(topology_, indexCount,
                                                  size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, offset,
                                                  instanceCount, baseVertex, GLuint(startInstance));
}

// On success the back buffer and depth buffer have new handles, and the old ones no longer name a
// texture, so targets set from them have to be set again. Sizes of 0 or less, as a minimised
// window may report, are refused and change nothing.
bool GlDevice::ResizeBackBuffer(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    // The new frame is built beside the old one, which goes only once the new one is
    // whole: a size the driver refuses leaves the frame drawing into the buffers it had.
    TextureDesc colour;
    colour.format = Format::R8G8B8A8_UNORM_SRGB;
    colour.width = width;
    colour.height = height;
    colour.renderTarget = true;
    TextureDesc depth = colour;
    depth.format = Format::D24_UNORM_S8_UINT;
    const TextureHandle newColour = CreateTexture(colour);
    const TextureHandle newDepth = newColour.IsValid() ? CreateTexture(depth) : TextureHandle{};
    GLuint view = 0, framebuffer = 0;
    bool whole = newColour.IsValid() && newDepth.IsValid();
    if (whole) {
        ForgetEarlierErrors();
        glGenTextures(1, &view);
        // A view of the sRGB colour buffer as plain RGBA8, so that Present can copy the stored
        // bytes without a conversion.
        glTextureView(view, GL_TEXTURE_2D, textures_.at(newColour.id).name, GL_RGBA8, 0, 1, 0, 1);
        glCreateFramebuffers(1, &framebuffer);
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, view, 0);
        glNamedFramebufferReadBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
        whole = glGetError() == GL_NO_ERROR &&
                glCheckNamedFramebufferStatus(framebuffer, GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!whole) {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (view) glDeleteTextures(1, &view);
        // Handles that were never filled in are harmless here, as DestroyTexture ignores what it
        // cannot find.
        DestroyTexture(newColour);
        DestroyTexture(newDepth);
        return false;
    }

    const TextureHandle oldColour = backBuffer_, oldDepth = depthBuffer_;
    // The members must change before the old textures are destroyed, because DestroyTexture
    // refuses whatever these two currently name.
    backBuffer_ = newColour;
    depthBuffer_ = newDepth;
    DestroyTexture(oldColour);
    DestroyTexture(oldDepth);
    if (presentFramebuffer_) glDeleteFramebuffers(1, &presentFramebuffer_);
    if (presentView_) glDeleteTextures(1, &presentView_);
    presentView_ = view;
    presentFramebuffer_ = framebuffer;
    width_ = width;
    height_ = height;
    return true;
}

// Copies the back buffer to the window's framebuffer 0 and then calls the swap callback, which
// runs even if there is nothing to copy. State changed for the copy is put back before the swap.
void GlDevice::Present()
{
    if (presentFramebuffer_) {
        // The raw view copies the sRGB bytes as they are; the window shows them as such.
        glDisable(GL_FRAMEBUFFER_SRGB);
        // The scissor test applies to blits as well; left on, it would cut the copy down to the
        // last scissor rectangle.
        glDisable(GL_SCISSOR_TEST);
        glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        GLint drawFbo = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        // The destination runs from height_ to 0, which turns the image over: row 0 is the top of
        // the back buffer but the bottom of the window's framebuffer. At a height of 1080, source
        // row 0 lands in window row 1079.
        glBlitNamedFramebuffer(presentFramebuffer_, 0, 0, 0, width_, height_, 0, height_, width_, 0,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glEnable(GL_FRAMEBUFFER_SRGB);
        // As after a clear, the flags must drop first so that reapplying the cached states really
        // reaches GL.
        blendKnown_ = rasterKnown_ = false;
        SetRasterState(raster_);
        SetBlendState(blend_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFbo));
    }
    if (swap_) swap_();
}

// glGenQueries only reserves a name; the query object comes into being with the first
// glQueryCounter. The written flag starts false so that GetTimestamp does not ask for a result
// before then.
QueryHandle GlDevice::CreateTimestampQuery()
{
    GLuint q = 0;
    glGenQueries(1, &q);
    if (!q) return {};
    QueryHandle h{next_++};
    queries_[h.id] = q;
    queryWritten_[h.id] = false;
    return h;
}

void GlDevice::DestroyQuery(QueryHandle query)
{
    auto it = queries_.find(query.id);
    if (it == queries_.end()) return;
    glDeleteQueries(1, &it->second);
    queries_.erase(it);
    queryWritten_.erase(query.id);
}

// Queues the timestamp in the command stream: GL records the time once the commands before it have
// finished on the GPU, not the moment of this call. The flag is set only if GL accepted the
// command.
void GlDevice::WriteTimestamp(QueryHandle query)
{
    auto it = queries_.find(query.id);
    if (it == queries_.end()) return;
    ForgetEarlierErrors();
    glQueryCounter(it->second, GL_TIMESTAMP);
    queryWritten_[query.id] = glGetError() == GL_NO_ERROR;
}

// Asking for GL_QUERY_RESULT waits until the GPU has reached the timestamp, so reading a query in
// the frame that wrote it can stall. On failure nanoseconds is left as it was.
bool GlDevice::GetTimestamp(QueryHandle query, uint64_t& nanoseconds)
{
    auto it = queries_.find(query.id);
    if (it == queries_.end() || !queryWritten_[query.id]) return false;
    GLuint64 value = 0;
    ForgetEarlierErrors();
    glGetQueryObjectui64v(it->second, GL_QUERY_RESULT, &value);
    if (glGetError() != GL_NO_ERROR) return false;
    nanoseconds = value;
    return true;
}

ObjectCounts GlDevice::CountObjects() const
{
    // The device's own GL objects count with the rest: the present view and framebuffer,
    // the vertex array of draws without a layout.
    ObjectCounts c;
    // Views made by CreateTextureView are entries of their own in textures_, so they add to the
    // count although they share storage with their originals.
    c.textures = int(textures_.size()) + (presentView_ ? 1 : 0);
    c.buffers = int(buffers_.size());
    c.samplers = int(samplers_.size());
    c.programs = int(programs_.size());
    c.vertexArrays = int(layouts_.size()) + (emptyVao_ ? 1 : 0);
    c.framebuffers = int(framebuffers_.size()) + (presentFramebuffer_ ? 1 : 0);
    c.queries = int(queries_.size());
    return c;
}

}  // namespace gpu

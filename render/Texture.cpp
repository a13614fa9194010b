// Loading image files onto the GPU and the sRGB format maps.
#include "render/Texture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/DdsImage.h"
#include "platform/FileSystem.h"

using gpu::Format;

// Reads an image file into memory, uploads its pixels to a GPU texture and records its size and
// format in info. Load frees what the object held, chooses the DDS or the plain image path by the
// first four bytes, and finally makes the shader view, which may read the same storage as sRGB.
// The format maps return a format they don't list unchanged, and CreateView takes that as a sign
// that no separate view is needed.
gpu::Format ToSRGBFormat(gpu::Format format)
{
    switch (format) {
        case Format::R8G8B8A8_TYPELESS:
        case Format::R8G8B8A8_UNORM:
        case Format::R8G8B8A8_UINT:
        case Format::R8G8B8A8_SNORM:
        case Format::R8G8B8A8_SINT:
            return Format::R8G8B8A8_UNORM_SRGB;
        case Format::BC1_TYPELESS:
        case Format::BC1_UNORM:
            return Format::BC1_UNORM_SRGB;
        case Format::BC2_TYPELESS:
        case Format::BC2_UNORM:
            return Format::BC2_UNORM_SRGB;
        case Format::BC3_TYPELESS:
        case Format::BC3_UNORM:
            return Format::BC3_UNORM_SRGB;
        default:
            return format;
    }
}

// Maps the plain, sRGB, signed and integer members of a family to their common typeless format:
// BC1_UNORM and BC1_UNORM_SRGB both become BC1_TYPELESS.
gpu::Format ToTypelessFormat(gpu::Format format)
{
    switch (format) {
        case Format::R8G8B8A8_UNORM:
        case Format::R8G8B8A8_UNORM_SRGB:
        case Format::R8G8B8A8_UINT:
        case Format::R8G8B8A8_SNORM:
        case Format::R8G8B8A8_SINT:
            return Format::R8G8B8A8_TYPELESS;
        case Format::BC1_UNORM:
        case Format::BC1_UNORM_SRGB:
            return Format::BC1_TYPELESS;
        case Format::BC2_UNORM:
        case Format::BC2_UNORM_SRGB:
            return Format::BC2_TYPELESS;
        case Format::BC3_UNORM:
        case Format::BC3_UNORM_SRGB:
            return Format::BC3_TYPELESS;
        default:
            return format;
    }
}

Texture::Texture(gpu::Device* device_) : device(device_) {}

Texture::~Texture()
{
    Release();
}

// Destroys through the stored device pointer, so that device must still exist when a texture
// holding handles is released or destructed.
void Texture::Release()
{
    if (!device) return;
    // Without a separate sRGB view both handles are the same, and destroying both would free one
    // texture twice.
    if (shaderResourceView.IsValid() && shaderResourceView != resource)
        device->DestroyTexture(shaderResourceView);
    if (resource.IsValid()) device->DestroyTexture(resource);
    // Empty handles make a repeated call harmless, as when Load releases after a failure and the
    // destructor runs later.
    shaderResourceView = {};
    resource = {};
    renderTargetView = {};
    unorderedAccessView = {};
}

namespace {

// Appends the file to bytes in blocks of up to 64 KB: 150000 bytes can arrive as 65536, 65536 and
// 18928. An empty file counts as success with no bytes added.
bool ReadWholeFile(const std::string& gamePath, std::vector<uint8_t>& bytes)
{
    FILE* file = FileSystem::OpenFile(gamePath, "rb");
    if (!file) return false;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells a complete
    // read from a broken one. After a failure bytes may hold part of the file.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

uint32_t ImageFileFormatOf(ImageFile::Kind kind)
{
    switch (kind) {
        case ImageFile::Kind::Bmp:
            return ImageInfo::kImageFileBmp;
        case ImageFile::Kind::Jpeg:
            return ImageInfo::kImageFileJpg;
        case ImageFile::Kind::Tga:
            return ImageInfo::kImageFileTga;
        case ImageFile::Kind::Png:
            return ImageInfo::kImageFilePng;
        case ImageFile::Kind::Tiff:
            return ImageInfo::kImageFileTiff;
        case ImageFile::Kind::Gif:
            return ImageInfo::kImageFileGif;
        default:
            return ImageInfo::kImageFileDds;
    }
}

}  // namespace

bool Texture::Load(const std::string& path, bool sRGB)
{
    Release();
    info = ImageInfo();
    std::vector<uint8_t> bytes;
    if (!device || !ReadWholeFile(path, bytes)) return false;
    std::string error;
    // Content decides for DDS, whatever the file is called; the name matters only for the other
    // kinds. The size test comes first so that memcmp never reads past a shorter file.
    const bool loaded = bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0
                            ? LoadDds(bytes, &error)
                            : LoadImageFile(bytes, ImageFile::KindOfName(path), &error);
    if (!loaded) {
        if (!error.empty()) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        // A loader can fail after creating the texture, for example on a later upload, so the
        // handles are freed here. The info fields may stay filled in after such a failure.
        Release();
        return false;
    }
    CreateView(sRGB);
    return true;
}

bool Texture::LoadDds(const std::vector<uint8_t>& bytes, std::string* error)
{
    DdsImage image;
    if (!image.Parse(bytes.data(), bytes.size(), error)) return false;

    info.width = image.width;
    info.height = image.height;
    info.depth = image.depth;
    info.arraySize = image.arraySize;
    info.mipLevels = image.mipLevels;
    info.miscFlags = image.miscFlags;
    info.format = static_cast<Format>(image.format);
    info.resourceDimension = image.resourceDimension;
    info.imageFileFormat = ImageInfo::kImageFileDds;

    gpu::TextureDesc desc;
    // The cube test comes first, so a cube is never made as a 2D array. Its descriptor gets six
    // layers, while info.arraySize keeps the parsed number.
    desc.kind = image.IsCube()
                    ? gpu::TextureKind::TextureCube
                    : (image.arraySize > 1 ? gpu::TextureKind::Texture2DArray : gpu::TextureKind::Texture2D);
    desc.format = info.format;
    desc.width = image.width;
    desc.height = image.height;
    desc.arraySize = image.IsCube() ? 6 : image.arraySize;
    desc.mipLevels = image.mipLevels;
    resource = device->CreateTexture(desc);
    if (!resource.IsValid()) return false;
    // Uploads every mip of one layer before the next layer: two layers with three mips make six
    // uploads. The first one that fails ends the load.
    for (int layer = 0; layer < image.LayerCount(); ++layer)
        for (int mip = 0; mip < image.mipLevels; ++mip) {
            const DdsImage::Surface s = image.GetSurface(layer, mip);
            if (!device->UploadTexture(resource, mip, layer, s.data, s.size)) return false;
        }
    return true;
}

bool Texture::LoadImageFile(const std::vector<uint8_t>& bytes, ImageFile::Kind kind, std::string* error)
{
    ImageFile image;
    if (!image.Decode(bytes.data(), bytes.size(), kind, error)) return false;

    // As the texture kit loads these files: RGBA8 with the full mip chain, made on the GPU.
    int levels = 1;
    // Halves the longer side, rounding down, until it reaches 1: 256 by 64 gives 9 levels, 300 by
    // 20 also gives 9, and 1 by 1 gives a single level.
    for (int size = std::max(image.width, image.height); size > 1; size /= 2) ++levels;
    info.width = image.width;
    info.height = image.height;
    info.depth = 1;
    info.arraySize = 1;
    info.mipLevels = levels;
    info.miscFlags = 0;
    info.format = Format::R8G8B8A8_UNORM;
    info.resourceDimension = ImageInfo::kDimensionTexture2D;
    info.imageFileFormat = ImageFileFormatOf(image.kind);

    gpu::TextureDesc desc;
    desc.format = info.format;
    desc.width = image.width;
    desc.height = image.height;
    desc.mipLevels = levels;
    resource = device->CreateTexture(desc);
    if (!resource.IsValid()) return false;
    if (!device->UploadTexture(resource, 0, 0, image.rgba.data(), image.rgba.size())) return false;
    // Only level 0 was uploaded, so the smaller levels are generated after it from its pixels. A
    // single-level texture has nothing to generate.
    if (levels > 1) device->GenerateMips(resource);
    return true;
}

// Needs a valid resource, so Load calls it only after a loader succeeds. The view starts as the
// resource handle itself and is replaced only when a separate sRGB view could be made.
void Texture::CreateView(bool sRGB)
{
    // The storage keeps the file's format and the view reinterprets it as sRGB; when the
    // device cannot make such a view the request is dropped, as for a format without twin.
    viewFormat = info.format;
    shaderResourceView = resource;
    if (sRGB && info.resourceDimension == ImageInfo::kDimensionTexture2D) {
        const Format srgb = ToSRGBFormat(info.format);
        // Equal formats mean there is no sRGB twin or the file is already sRGB. BC1_UNORM asks for
        // a second view, while BC1_UNORM_SRGB keeps the resource as its view.
        if (srgb != info.format) {
            const gpu::TextureHandle view = device->CreateTextureView(resource, srgb);
            if (view.IsValid()) {
                shaderResourceView = view;
                viewFormat = srgb;
            }
        }
    }
}

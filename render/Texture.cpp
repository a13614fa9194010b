// Loading DDS files onto the GPU and the sRGB format maps.
#include "render/Texture.h"

#include "platform/DdsImage.h"

using gpu::Format;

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

void Texture::Release()
{
    if (!device) return;
    if (shaderResourceView.IsValid() && shaderResourceView != resource)
        device->DestroyTexture(shaderResourceView);
    if (resource.IsValid()) device->DestroyTexture(resource);
    shaderResourceView = {};
    resource = {};
    renderTargetView = {};
    unorderedAccessView = {};
}

bool Texture::Load(const std::string& path, bool sRGB)
{
    Release();
    info = ImageInfo();
    DdsImage image;
    if (!device || !image.Load(path)) return false;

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
    for (int layer = 0; layer < image.LayerCount(); ++layer)
        for (int mip = 0; mip < image.mipLevels; ++mip) {
            const DdsImage::Surface s = image.GetSurface(layer, mip);
            if (!device->UploadTexture(resource, mip, layer, s.data, s.size)) {
                Release();
                return false;
            }
        }

    // The storage keeps the file's format and the view reinterprets it as sRGB; when the
    // device cannot make such a view the request is dropped, as for a format without twin.
    viewFormat = info.format;
    shaderResourceView = resource;
    if (sRGB && info.resourceDimension == ImageInfo::kDimensionTexture2D) {
        const Format srgb = ToSRGBFormat(info.format);
        if (srgb != info.format) {
            const gpu::TextureHandle view = device->CreateTextureView(resource, srgb);
            if (view.IsValid()) {
                shaderResourceView = view;
                viewFormat = srgb;
            }
        }
    }
    return true;
}

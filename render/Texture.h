// One image on the GPU: a texture loaded from a DDS file (cube maps among them) or, through
// RenderTarget, one the renderer draws into. A texture requested as sRGB colour gets its
// view in the sRGB twin of its format, so shaders read linear values.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/gpu/Device.h"

// What is known of the image file (a render target sets only width and height).
struct ImageInfo {
    int width = 0;
    int height = 0;
    int depth = 0;
    int arraySize = 0;
    int mipLevels = 0;
    uint32_t miscFlags = 0;  // kMiscTextureCube for cube maps
    gpu::Format format = gpu::Format::UNKNOWN;
    uint32_t resourceDimension = 0;  // kDimensionTexture2D for every file we read
    uint32_t imageFileFormat = 0;    // kImageFileDds

    static constexpr uint32_t kMiscTextureCube = 0x4;
    static constexpr uint32_t kDimensionTexture2D = 3;
    static constexpr uint32_t kImageFileDds = 4;
};

// The sRGB twin of a format (R8G8B8A8 and BC1 to BC3); any other format is returned as is.
gpu::Format ToSRGBFormat(gpu::Format format);
// The typeless twin of a format (R8G8B8A8 and BC1 to BC3); any other format as is.
gpu::Format ToTypelessFormat(gpu::Format format);

class Texture {
public:
    explicit Texture(gpu::Device* device);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a DDS file by its game path and creates the texture and its view. sRGB asks
    // for the sRGB twin of the file's format where one exists; when the device cannot make
    // that view the texture is viewed in its own format. False when the file is missing or
    // unreadable or the device refuses it; the texture then stays empty (invalid views).
    bool Load(const std::string& path, bool sRGB);

    // Width and height of the image (one face of a cube map); a render target's size.
    std::pair<int, int> GetSize() const { return {info.width, info.height}; }

    // The format shaders read through: the sRGB twin when one was given.
    gpu::Format GetViewFormat() const { return viewFormat; }

    std::string name;
    gpu::TextureHandle shaderResourceView;   // what shaders bind; invalid until created
    gpu::TargetView renderTargetView;        // render targets only
    gpu::TextureHandle unorderedAccessView;  // render targets made with one
    ImageInfo info;

protected:
    gpu::Device* device;
    gpu::TextureHandle resource;  // the storage; the view may be a second handle onto it
    gpu::Format viewFormat = gpu::Format::UNKNOWN;

private:
    void Release();
};

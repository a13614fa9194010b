// One image on the GPU: a texture loaded from an image file (DDS files with their cube maps
// and mip chains; PNG, JPEG, BMP, TGA, TIFF and GIF as RGBA8 with a mip chain made on the
// GPU) or, through
// RenderTarget, one the renderer draws into. A texture requested as sRGB colour gets its
// view in the sRGB twin of its format, so shaders read linear values.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ImageFile.h"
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
    uint32_t imageFileFormat = 0;    // the kit's file format numbers below

    static constexpr uint32_t kMiscTextureCube = 0x4;
    static constexpr uint32_t kDimensionTexture2D = 3;
    static constexpr uint32_t kImageFileBmp = 0;
    static constexpr uint32_t kImageFileJpg = 1;
    static constexpr uint32_t kImageFileTga = 2;
    static constexpr uint32_t kImageFilePng = 3;
    static constexpr uint32_t kImageFileDds = 4;
    static constexpr uint32_t kImageFileTiff = 10;
    static constexpr uint32_t kImageFileGif = 11;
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

    // Reads an image file by its game path (a DDS file by its signature, any other by its
    // extension) and creates the texture and its view. sRGB asks
    // for the sRGB twin of the file's format where one exists; when the device cannot make
    // that view the texture is viewed in its own format. False when the file is missing or
    // unreadable or the device refuses it (the reason on stderr); the texture then stays
    // empty (invalid views).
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
    bool LoadDds(const std::vector<uint8_t>& bytes, std::string* error);
    bool LoadImageFile(const std::vector<uint8_t>& bytes, ImageFile::Kind kind, std::string* error);
    void CreateView(bool sRGB);
};

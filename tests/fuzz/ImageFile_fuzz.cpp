// Fuzzes image decoding (PNG, JPEG, BMP, TGA, TIFF, GIF through SDL2_image): the first
// byte picks the kind a file name would suggest, the rest is the file. Any bytes either
// decode into a whole RGBA8 image of a size the GPU takes, or fail with a reason.
#include <cstdlib>

#include "platform/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const ImageFile::Kind kinds[] = {ImageFile::Kind::Unknown, ImageFile::Kind::Bmp, ImageFile::Kind::Jpeg,
                                     ImageFile::Kind::Png,     ImageFile::Kind::Tga, ImageFile::Kind::Tiff,
                                     ImageFile::Kind::Gif};
    ImageFile image;
    std::string error;
    if (!image.Decode(data + 1, size - 1, kinds[data[0] % 7], &error)) {
        if (error.empty() || !image.rgba.empty() || image.width != 0) std::abort();
        return 0;
    }
    if (image.kind == ImageFile::Kind::Unknown || image.width <= 0 || image.height <= 0 ||
        image.width > 16384 || image.height > 16384)
        std::abort();
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        std::abort();
    return 0;
}

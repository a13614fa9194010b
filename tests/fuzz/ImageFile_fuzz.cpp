// Fuzzes image decoding (PNG, JPEG, BMP, TGA, TIFF, GIF through SDL2_image): the first
// byte picks the kind a file name would suggest, the rest is the file. Any bytes either
// decode into a whole RGBA8 image within the size limit, or fail with a reason. The limit
// is kept at 512 so that a header announcing a huge image cannot make each run allocate
// and clear gigabytes (the game's limit, 16384, is tested in the unit tests).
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
    constexpr int kLimit = 512;
    if (!image.Decode(data + 1, size - 1, kinds[data[0] % 7], &error, kLimit)) {
        if (error.empty() || !image.rgba.empty() || image.width != 0) std::abort();
        return 0;
    }
    if (image.kind == ImageFile::Kind::Unknown || image.width <= 0 || image.height <= 0 ||
        image.width > kLimit || image.height > kLimit)
        std::abort();
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        std::abort();
    return 0;
}

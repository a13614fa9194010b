// Image decoding through SDL2_image (see ImageFile.h).
#include "platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {

// D3D11's largest 2D texture; anything larger is refused before any upload is tried.
constexpr int kMaxDimension = 16384;

bool Fail(std::string* error, const std::string& reason)
{
    if (error) *error = reason;
    return false;
}

const char* TypeName(ImageFile::Kind kind)
{
    switch (kind) {
        case ImageFile::Kind::Bmp:
            return "BMP";
        case ImageFile::Kind::Jpeg:
            return "JPG";
        case ImageFile::Kind::Png:
            return "PNG";
        case ImageFile::Kind::Tga:
            return "TGA";
        case ImageFile::Kind::Tiff:
            return "TIF";
        case ImageFile::Kind::Gif:
            return "GIF";
        default:
            return nullptr;
    }
}

// What the bytes say they are; the hint for a file without a signature.
ImageFile::Kind Recognise(SDL_RWops* rw, ImageFile::Kind hint)
{
    if (IMG_isPNG(rw)) return ImageFile::Kind::Png;
    if (IMG_isJPG(rw)) return ImageFile::Kind::Jpeg;
    if (IMG_isBMP(rw)) return ImageFile::Kind::Bmp;
    if (IMG_isGIF(rw)) return ImageFile::Kind::Gif;
    if (IMG_isTIF(rw)) return ImageFile::Kind::Tiff;
    return hint == ImageFile::Kind::Tga ? hint : ImageFile::Kind::Unknown;
}

}  // namespace

ImageFile::Kind ImageFile::KindOfName(std::string_view name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return Kind::Unknown;
    std::string ext(name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == "png") return Kind::Png;
    if (ext == "jpg" || ext == "jpeg") return Kind::Jpeg;
    if (ext == "bmp") return Kind::Bmp;
    if (ext == "tga") return Kind::Tga;
    if (ext == "tif" || ext == "tiff") return Kind::Tiff;
    if (ext == "gif") return Kind::Gif;
    return Kind::Unknown;
}

bool ImageFile::Decode(const uint8_t* bytes, size_t size, Kind hint, std::string* error)
{
    *this = ImageFile();
    if (!bytes || size == 0) return Fail(error, "empty image file");
    if (size > static_cast<size_t>(INT32_MAX)) return Fail(error, "image file too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return Fail(error, SDL_GetError());
    // Only the kinds the game reads: SDL2_image knows more (XCF, PCX, SVG, ...), which the
    // texture kit the data was made for does not.
    const Kind found = Recognise(rw, hint);
    if (found == Kind::Unknown) {
        SDL_RWclose(rw);
        return Fail(error, "not an image file of a known kind");
    }
    SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, TypeName(found));
    if (!surface) return Fail(error, std::string("cannot decode the image: ") + IMG_GetError());
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return Fail(error, std::string("cannot convert the image: ") + SDL_GetError());
    const int w = converted->w, h = converted->h;
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
        SDL_FreeSurface(converted);
        return Fail(error, "image width or height out of range");
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const bool locked = !SDL_MUSTLOCK(converted) || SDL_LockSurface(converted) == 0;
    if (locked) {
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(
                pixels.data() + static_cast<size_t>(y) * row,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                row);
        if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
    }
    SDL_FreeSurface(converted);
    if (!locked) return Fail(error, "cannot read the decoded image");
    kind = found;
    width = w;
    height = h;
    rgba = std::move(pixels);
    return true;
}

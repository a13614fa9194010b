// Image decoding through SDL2_image, GIF through our own reader (see ImageFile.h).
#include "platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/GifImage.h"

namespace {

// Decodes an image held in memory into tightly packed RGBA8 rows. Decode takes the kind from the
// bytes, using the caller's hint only for TGA, then refuses a file whose header announces a size
// over the limit, and only then lets a decoder run. GIF goes to DecodeGif; the other kinds go
// through an SDL surface that is converted and copied. The object is reset at the start and filled
// at the end, so a failed call leaves it empty.
bool Fail(std::string* error, const std::string& reason)
{
    if (error) *error = reason;
    return false;
}

// The decoder is told the type because TGA has no signature by which SDL2_image could find it.
// Decode turns Unknown away earlier, so the null does not reach the decoder.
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
    // Each test puts the stream back where it was, so they can run in turn and the decoder still
    // starts at the first byte.
    if (IMG_isPNG(rw)) return ImageFile::Kind::Png;
    if (IMG_isJPG(rw)) return ImageFile::Kind::Jpeg;
    if (IMG_isBMP(rw)) return ImageFile::Kind::Bmp;
    if (IMG_isGIF(rw)) return ImageFile::Kind::Gif;
    if (IMG_isTIF(rw)) return ImageFile::Kind::Tiff;
    // The other kinds have signatures, so a hint of Png on bytes that matched nothing above is not
    // believed.
    return hint == ImageFile::Kind::Tga ? hint : ImageFile::Kind::Unknown;
}

uint32_t Le16(const uint8_t* p)
{
    return p[0] | p[1] << 8;
}
uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | Le16(p + 2) << 16;
}
uint32_t Be16(const uint8_t* p)
{
    return p[0] << 8 | p[1];
}
uint32_t Be32(const uint8_t* p)
{
    return Be16(p) << 16 | Be16(p + 2);
}

// The largest image size a file's header announces, read before the decoder allocates
// its surface; 0 when the header is too short or not understood (the decoder then has
// its say). A file whose header announces more than the largest texture is refused
// without gigabytes being asked for.
uint32_t AnnouncedSize(const uint8_t* b, size_t n, ImageFile::Kind kind)
{
    auto larger = [](uint32_t w, uint32_t h) { return w > h ? w : h; };
    switch (kind) {
        case ImageFile::Kind::Png:
            return n >= 24 ? larger(Be32(b + 16), Be32(b + 20)) : 0;
        case ImageFile::Kind::Bmp: {
            if (n < 26) return 0;
            // A 12-byte info header holds 16-bit sizes; longer ones hold signed 32-bit sizes,
            // where a negative height means rows stored top first.
            if (Le32(b + 14) == 12) return larger(Le16(b + 18), Le16(b + 20));
            const int32_t w = static_cast<int32_t>(Le32(b + 18)), h = static_cast<int32_t>(Le32(b + 22));
            auto magnitude = [](int32_t v) {
                // Unsigned subtraction also covers the smallest int32, whose plain negation would
                // overflow: it gives 2147483648.
                return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
            };
            return larger(magnitude(w), magnitude(h));
        }
        case ImageFile::Kind::Tga:
            return n >= 18 ? larger(Le16(b + 12), Le16(b + 14)) : 0;
        case ImageFile::Kind::Jpeg: {
            // Starts after the two-byte start marker and hops from segment to segment. A length
            // counts its own two bytes but not the marker, so with a length of 16 the next marker
            // is 18 bytes on.
            size_t at = 2;
            while (at + 4 <= n) {
                if (b[at] != 0xFF) return 0;
                const uint8_t marker = b[at + 1];
                if (marker == 0xFF) {
                    ++at;
                    continue;
                }
                const uint32_t length = Be16(b + at + 2);
                // C4, C8 and CC lie within the range of the frame headers without being any. A
                // frame header holds the height at offset 5 and the width at offset 7.
                const bool frame =
                    marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
                if (frame) return at + 9 <= n ? larger(Be16(b + at + 7), Be16(b + at + 5)) : 0;
                if (marker == 0xDA || length < 2) return 0;
                at += 2 + length;
            }
            return 0;
        }
        case ImageFile::Kind::Tiff: {
            if (n < 8) return 0;
            const bool le = b[0] == 'I';
            auto u16 = [&](size_t o) { return le ? Le16(b + o) : Be16(b + o); };
            auto u32 = [&](size_t o) { return le ? Le32(b + o) : Be32(b + o); };
            const size_t ifd = u32(4);
            if (ifd + 2 > n) return 0;
            const uint32_t count = u16(ifd);
            uint32_t size = 0;
            for (uint32_t i = 0; i < count && ifd + 2 + 12 * (i + 1) <= n; ++i) {
                const size_t e = ifd + 2 + 12 * i;
                const uint32_t tag = u16(e), type = u16(e + 2);
                // Tags 256 and 257 are the width and the height. Type 3 is a 16-bit value in the
                // first two bytes of the field, so reading four bytes would give a wrong number in
                // a big-endian file.
                if (tag != 256 && tag != 257) continue;
                size = larger(size, type == 3 ? u16(e + 8) : u32(e + 8));
            }
            return size;
        }
        default:
            return 0;
    }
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

bool ImageFile::Decode(const uint8_t* bytes, size_t size, Kind hint, std::string* error, int maxDimension)
{
    *this = ImageFile();
    if (!bytes || size == 0) return Fail(error, "empty image file");
    // The stream takes its size as an int, so a larger one would not survive the cast below.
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
    // An announced size of 0 passes here. GIF always gives 0, as DecodeGif checks the limit
    // itself.
    if (AnnouncedSize(bytes, size, found) > static_cast<uint32_t>(maxDimension)) {
        SDL_RWclose(rw);
        return Fail(error, "image width or height out of range");
    }
    if (found == Kind::Gif) {
        SDL_RWclose(rw);
        GifImage gif;
        if (!DecodeGif(bytes, size, maxDimension, gif, error)) return false;
        kind = found;
        width = gif.width;
        height = gif.height;
        rgba = std::move(gif.rgba);
        return true;
    }
    // The 1 hands the stream over: SDL2_image closes it on success and on failure, so the exits
    // from here on must not close it again.
    SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, TypeName(found));
    if (!surface) return Fail(error, std::string("cannot decode the image: ") + IMG_GetError());
    // RGBA32 names the order of the bytes in memory, so they are R, G, B, A on any processor.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return Fail(error, std::string("cannot convert the image: ") + SDL_GetError());
    const int w = converted->w, h = converted->h;
    // Checked again on the decoded surface, since the header may have announced nothing usable.
    if (w <= 0 || h <= 0 || w > maxDimension || h > maxDimension) {
        SDL_FreeSurface(converted);
        return Fail(error, "image width or height out of range");
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const bool locked = !SDL_MUSTLOCK(converted) || SDL_LockSurface(converted) == 0;
    if (locked) {
        const size_t row = static_cast<size_t>(w) * 4;
        // Rows are copied one by one because the surface's pitch may be larger than w * 4, while
        // rgba has no padding.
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

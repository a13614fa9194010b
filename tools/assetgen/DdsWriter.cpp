// DDS encoding for generated textures (see DdsWriter.h).
#include "DdsWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Generator.h"

namespace assetgen {

namespace {

// Encodes images into DDS byte streams, either as one 2D texture or as a six-face cube map. The
// public encoders validate their input and hand it to Encode, which builds the mip chains, writes
// the header and then appends every surface in the chosen pixel layout. An empty byte vector
// signals rejected input, and the Write functions turn that into a message on stderr and write no
// file. Header fields and surface data must agree on encoding, size and mip count, because a
// reader finds the surfaces purely from the header.
constexpr uint32_t kMagic = 0x20534444;  // "DDS "
constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000,
                   kMipCount = 0x20000, kLinearSize = 0x80000;
constexpr uint32_t kPfAlphaPixels = 0x1, kPfFourCC = 0x4, kPfRgb = 0x40;
constexpr uint32_t kCapsComplex = 0x8, kCapsTexture = 0x1000, kCapsMipmap = 0x400000;
constexpr uint32_t kCaps2CubeAllFaces = 0xFE00;
[[maybe_unused]] constexpr uint32_t kDxgiRgba8 = 28, kDxgiRgba8Srgb = 29, kDxgiBc1 = 71, kDxgiBc1Srgb = 72,
                                    kDxgiBc3 = 77, kDxgiBc3Srgb = 78;
constexpr uint32_t kDimensionTexture2D = 3, kMiscTextureCube = 0x4;

// Puts the first character in the lowest byte, so Put32 writes the code in reading order. The
// casts through uint8_t stop a negative char from spreading sign bits over the other three.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Emits the low byte first whatever the host's byte order, as DDS requires: 0x20534444 becomes 44
// 44 53 20.
void Put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Averaging has to happen on linear light. Black and white averaged this way encode to about 188,
// whereas averaging the stored sRGB bytes would give about 128.
float ToLinear(uint8_t v)
{
    const float c = v / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Inverse of ToLinear. The clamp keeps rounding errors from the averaging inside the valid range.
float ToSrgb(float c)
{
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Box-filters 2 x 2 texels into one. Colours are summed in linear light when srgb is set, while
// alpha is averaged as stored in both cases.
Image Halve(const Image& src, bool srgb)
{
    // A side never drops below 1, so a 4 x 1 image becomes 2 x 1 and the chain can still reach 1 x
    // 1.
    const int w = std::max(1, src.width / 2), h = std::max(1, src.height / 2);
    Image dst(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp takes effect when a source side is 1: the single row or column is
                    // then read twice, which leaves the average unchanged.
                    const int sx = std::min(src.width - 1, x * 2 + dx),
                              sy = std::min(src.height - 1, y * 2 + dy);
                    const Rgba8 c = src.At(sx, sy);
                    const float a = c.a / 255.0f;
                    // Colour weighted by alpha so transparent texels do not bleed their colour.
                    const float rgb[3] = {srgb ? ToLinear(c.r) : c.r / 255.0f,
                                          srgb ? ToLinear(c.g) : c.g / 255.0f,
                                          srgb ? ToLinear(c.b) : c.b / 255.0f};
                    for (int i = 0; i < 3; ++i) sum[i] += rgb[i] * a;
                    sum[3] += a;
                    ++n;
                }
            const float alpha = sum[3] / n;
            float rgb[3] = {0, 0, 0};
            // Dividing by the alpha sum undoes the weighting: one opaque red texel and three clear
            // ones give full red at alpha 0.25. A fully transparent group keeps black and avoids
            // dividing by zero.
            if (sum[3] > 0)
                for (int i = 0; i < 3; ++i) rgb[i] = sum[i] / sum[3];
            if (srgb)
                for (float& v : rgb) v = ToSrgb(v);
            dst.Set(x, y, ToRgba8(rgb[0], rgb[1], rgb[2], alpha));
        }
    return dst;
}

// Rounds to the nearest step of each channel, 0..31 for red and blue and 0..63 for green, which
// has the extra bit.
uint16_t To565(float r, float g, float b)
{
    const auto q = [](float v, int max) {
        return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * max));
    };
    return static_cast<uint16_t>(q(r, 31) << 11 | q(g, 63) << 5 | q(b, 31));
}

// Expands an endpoint back to fractions so the palette can be built from the rounded colours that
// are stored.
void From565(uint16_t c, float out[3])
{
    out[0] = ((c >> 11) & 31) / 31.0f;
    out[1] = ((c >> 5) & 63) / 63.0f;
    out[2] = (c & 31) / 31.0f;
}

// The colour half of a BC1/BC3 block: endpoints at the bounding box of the block's colours,
// always in four-colour order (first endpoint greater) so no texel reads as transparent.
void CompressColour(const Rgba8 block[16], uint8_t out[8])
{
    // Starting from inverted bounds lets the first texel set both.
    float lo[3] = {1, 1, 1}, hi[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        const float c[3] = {block[i].r / 255.0f, block[i].g / 255.0f, block[i].b / 255.0f};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
    }
    uint16_t c0 = To565(hi[0], hi[1], hi[2]), c1 = To565(lo[0], lo[1], lo[2]);
    uint32_t indices = 0;
    // With equal endpoints the indices stay 0, and index 0 selects the first endpoint, so a flat
    // block needs no search.
    if (c0 != c1) {
        if (c0 < c1) std::swap(c0, c1);
        float p[4][3];
        // Distances are measured against the endpoints after rounding to 565, since those are what
        // a decoder sees. Using the original colours could pick a worse index.
        From565(c0, p[0]);
        From565(c1, p[1]);
        for (int k = 0; k < 3; ++k) {
            // Indices 2 and 3 lie one third and two thirds of the way from the first endpoint to
            // the second, as BC1's four-colour mode defines them.
            p[2][k] = (2 * p[0][k] + p[1][k]) / 3;
            p[3][k] = (p[0][k] + 2 * p[1][k]) / 3;
        }
        for (int i = 0; i < 16; ++i) {
            const float c[3] = {block[i].r / 255.0f, block[i].g / 255.0f, block[i].b / 255.0f};
            int best = 0;
            float bestD = 1e9f;
            for (int j = 0; j < 4; ++j) {
                const float d = (c[0] - p[j][0]) * (c[0] - p[j][0]) + (c[1] - p[j][1]) * (c[1] - p[j][1]) +
                                (c[2] - p[j][2]) * (c[2] - p[j][2]);
                // The strict comparison keeps the lowest index on a tie.
                if (d < bestD) {
                    bestD = d;
                    best = j;
                }
            }
            // Two bits per texel, with texel 0 in the lowest bits. In a block of black and white
            // texels, white gets index 0 and black index 1.
            indices |= static_cast<uint32_t>(best) << (2 * i);
        }
    }
    out[0] = static_cast<uint8_t>(c0);
    out[1] = static_cast<uint8_t>(c0 >> 8);
    out[2] = static_cast<uint8_t>(c1);
    out[3] = static_cast<uint8_t>(c1 >> 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(indices >> (8 * i));
}

// Repeats the last column and row when a block reaches past the image, so a 2 x 2 mip fills its
// block without reading outside and without introducing new colours.
void Gather(const Image& image, int bx, int by, Rgba8 block[16])
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            block[y * 4 + x] =
                image.At(std::min(image.width - 1, bx + x), std::min(image.height - 1, by + y));
}

// Appends one mip level with no row padding. Rgba8 is copied as it is, the packed formats drop
// alpha, and the remaining encodings go through the block compressors.
void AppendSurface(std::vector<unsigned char>& out, const Image& image, DdsEncoding encoding)
{
    if (encoding == DdsEncoding::Rgba8) {
        out.insert(out.end(), image.pixels.begin(), image.pixels.end());
        return;
    }
    if (encoding == DdsEncoding::Bgr24 || encoding == DdsEncoding::R5G6B5) {
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            const uint8_t r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
            if (encoding == DdsEncoding::Bgr24) {
                out.insert(out.end(), {b, g, r});
            } else {
                // Each channel rounded to its bits: round(v * max / 255).
                const uint32_t r5 = (r * 31u + 127u) / 255u, g6 = (g * 63u + 127u) / 255u,
                               b5 = (b * 31u + 127u) / 255u;
                // Red takes the top five bits and the low byte is written first, so pure red is
                // 0xF800, stored as 00 F8. This matches the masks in the header.
                const uint32_t v = r5 << 11 | g6 << 5 | b5;
                out.insert(out.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
            }
        }
        return;
    }
    // Steps in whole blocks, so a width of 6 yields two block columns. That agrees with the
    // rounding up of the size in Encode.
    for (int by = 0; by < image.height; by += 4)
        for (int bx = 0; bx < image.width; bx += 4) {
            Rgba8 block[16];
            Gather(image, bx, by, block);
            uint8_t bytes[16];
            if (encoding == DdsEncoding::Dxt1) {
                CompressDxt1Block(block, bytes);
                // A DXT1 block fills just the first 8 bytes of the buffer.
                out.insert(out.end(), bytes, bytes + 8);
            } else {
                CompressDxt5Block(block, bytes);
                out.insert(out.end(), bytes, bytes + 16);
            }
        }
}

// Expects faces that have passed Usable and share one size, with a count of 1 or 6. The size and
// mip count in the header are taken from the first face and stand for all of them.
std::vector<unsigned char> Encode(const Image* faces, int faceCount, const DdsOptions& options)
{
    const Image& first = faces[0];
    std::vector<std::vector<Image>> chains;
    for (int f = 0; f < faceCount; ++f)
        chains.push_back(options.mipmaps ? BuildMipChain(faces[f], options.srgb)
                                         : std::vector<Image>{faces[f]});
    const uint32_t mips = static_cast<uint32_t>(chains[0].size());
    const bool packed = options.encoding == DdsEncoding::Bgr24 || options.encoding == DdsEncoding::R5G6B5;
    const bool compressed = !packed && options.encoding != DdsEncoding::Rgba8;
    const uint32_t pixelBytes = options.encoding == DdsEncoding::Bgr24    ? 3
                                : options.encoding == DdsEncoding::R5G6B5 ? 2
                                                                          : 4;
    const uint32_t w = static_cast<uint32_t>(first.width), h = static_cast<uint32_t>(first.height);
    const uint32_t blockBytes = options.encoding == DdsEncoding::Dxt1 ? 8 : 16;
    // This field has two meanings: the byte size of the top level for block formats and the bytes
    // per row otherwise. A 64 x 64 DXT1 image gives 16 * 16 * 8 = 2048, and the same image as
    // Rgba8 gives 256.
    const uint32_t pitchOrSize =
        compressed ? std::max(1u, (w + 3) / 4) * std::max(1u, (h + 3) / 4) * blockBytes : w * pixelBytes;
    // DDS names sRGB only through the DX10 extension, which has no 24-bit layout: packed
    // files keep the classic header (as image editors write them) and sRGB only filters mips.
    const bool dx10 = options.srgb && !packed;

    std::vector<unsigned char> out;
    Put32(out, kMagic);
    // The header size excludes the magic number, so the classic header ends at byte 128; the DX10
    // extension adds 20 more.
    Put32(out, 124);
    uint32_t flags = kCaps | kHeight | kWidth | kPixelFormat | (compressed ? kLinearSize : kPitch);
    if (options.mipmaps) flags |= kMipCount;
    Put32(out, flags);
    Put32(out, h);
    Put32(out, w);
    Put32(out, pitchOrSize);
    Put32(out, 0);  // depth
    Put32(out, options.mipmaps ? mips : 0);
    // Eleven reserved words; leaving any out would shift the pixel format that follows.
    for (int i = 0; i < 11; ++i) Put32(out, 0);
    // Pixel format.
    Put32(out, 32);
    // Tested first because an extended file puts DX10 here whatever its encoding, and the real
    // format follows in the extension. The five zeros fill the bit count and the four channel
    // masks.
    if (dx10) {
        Put32(out, kPfFourCC);
        Put32(out, FourCC('D', 'X', '1', '0'));
        for (int i = 0; i < 5; ++i) Put32(out, 0);
    } else if (compressed) {
        Put32(out, kPfFourCC);
        Put32(out, options.encoding == DdsEncoding::Dxt1 ? FourCC('D', 'X', 'T', '1')
                                                         : FourCC('D', 'X', 'T', '5'));
        for (int i = 0; i < 5; ++i) Put32(out, 0);
    } else if (options.encoding == DdsEncoding::Bgr24) {
        Put32(out, kPfRgb);
        Put32(out, 0);
        Put32(out, 24);
        // With red in the highest of three bytes, little-endian storage runs blue, green, red, the
        // order AppendSurface writes.
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, 0);
    } else if (options.encoding == DdsEncoding::R5G6B5) {
        Put32(out, kPfRgb);
        Put32(out, 0);
        Put32(out, 16);
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
        Put32(out, 0);
    } else {
        Put32(out, kPfRgb | kPfAlphaPixels);
        Put32(out, 0);
        Put32(out, 32);
        // Red sits in the lowest byte, so the bytes in memory run R, G, B, A, just as Image keeps
        // them.
        Put32(out, 0x000000FF);
        Put32(out, 0x0000FF00);
        Put32(out, 0x00FF0000);
        Put32(out, 0xFF000000);
    }
    uint32_t caps = kCapsTexture;
    // The complex bit marks a file holding more than one surface, through mip levels or through
    // cube faces.
    if (options.mipmaps || faceCount == 6) caps |= kCapsComplex;
    if (options.mipmaps) caps |= kCapsMipmap;
    Put32(out, caps);
    Put32(out, faceCount == 6 ? kCaps2CubeAllFaces : 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    if (dx10) {
        // Packed encodings never reach this point, so anything that is neither DXT1 nor DXT5 is
        // Rgba8.
        uint32_t format = kDxgiRgba8Srgb;
        if (options.encoding == DdsEncoding::Dxt1) format = kDxgiBc1Srgb;
        if (options.encoding == DdsEncoding::Dxt5) format = kDxgiBc3Srgb;
        Put32(out, format);
        Put32(out, kDimensionTexture2D);
        Put32(out, faceCount == 6 ? kMiscTextureCube : 0);
        Put32(out, 1);  // array size: one cube counts as one
        Put32(out, 0);
    }
    // DDS stores a face's whole chain, largest level first, before the next face begins, so this
    // loop nesting must not be swapped.
    for (const auto& chain : chains)
        for (const Image& mip : chain) AppendSurface(out, mip, options.encoding);
    return out;
}

// The pixel buffer must hold exactly four bytes per texel, since later code indexes it from width
// and height. Casting width first makes the product a size_t calculation rather than an int one.
bool Usable(const Image& image)
{
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

}  // namespace

// Includes the source as level 0 and ends at 1 x 1: 8 x 2 gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
// Both sides need to be positive, and each level is filtered from the one before it.
std::vector<Image> BuildMipChain(const Image& image, bool srgb)
{
    std::vector<Image> chain{image};
    while (chain.back().width > 1 || chain.back().height > 1) chain.push_back(Halve(chain.back(), srgb));
    return chain;
}

// Alpha is ignored, so translucent texels come out opaque with their stored colour.
void CompressDxt1Block(const Rgba8 block[16], uint8_t out[8])
{
    CompressColour(block, out);
}

// The alpha half takes the first 8 bytes and the colour half the last 8. Texels with equal alpha
// throughout keep index 0, which selects a0.
void CompressDxt5Block(const Rgba8 block[16], uint8_t out[16])
{
    uint8_t a0 = 0, a1 = 255;
    for (int i = 0; i < 16; ++i) {
        a0 = std::max(a0, block[i].a);
        a1 = std::min(a1, block[i].a);
    }
    uint64_t indices = 0;
    if (a0 != a1) {
        // Eight-value mode (a0 > a1): palette a0, a1, then six steps between them.
        int palette[8] = {a0, a1};
        // For a0 = 255 and a1 = 0 the steps run from 218 at index 2 down to 36 at index 7.
        for (int j = 1; j < 7; ++j) palette[j + 1] = ((7 - j) * a0 + j * a1) / 7;
        for (int i = 0; i < 16; ++i) {
            int best = 0, bestD = 1 << 30;
            for (int j = 0; j < 8; ++j) {
                const int d = std::abs(palette[j] - block[i].a);
                if (d < bestD) {
                    bestD = d;
                    best = j;
                }
            }
            // Sixteen indices of 3 bits make 48 bits, too many for 32, which is why the
            // accumulator has 64 and six bytes are written out.
            indices |= static_cast<uint64_t>(best) << (3 * i);
        }
    }
    out[0] = a0;
    out[1] = a1;
    for (int i = 0; i < 6; ++i) out[2 + i] = static_cast<uint8_t>(indices >> (8 * i));
    CompressColour(block, out + 8);
}

std::vector<unsigned char> EncodeDds(const Image& image, const DdsOptions& options)
{
    if (!Usable(image)) return {};
    return Encode(&image, 1, options);
}

std::vector<unsigned char> EncodeDdsCube(const std::array<Image, 6>& faces, const DdsOptions& options)
{
    // Comparing the height with the first face's width checks squareness and equal size in one
    // test, and it covers the first face too.
    for (const Image& face : faces)
        if (!Usable(face) || face.width != faces[0].width || face.height != faces[0].width) return {};
    return Encode(faces.data(), 6, options);
}

// Failure shows up only as the message on stderr; the caller gets no result, and WriteFile is not
// called for a rejected image.
void WriteDds(const std::filesystem::path& assetsDir, const std::string& relative, const Image& image,
              const DdsOptions& options)
{
    const auto bytes = EncodeDds(image, options);
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: %s: empty or malformed image\n", relative.c_str());
        return;
    }
    WriteFile(assetsDir, relative, bytes);
}

void WriteDdsCube(const std::filesystem::path& assetsDir, const std::string& relative,
                  const std::array<Image, 6>& faces, const DdsOptions& options)
{
    const auto bytes = EncodeDdsCube(faces, options);
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: %s: cube faces must be six squares of one size\n", relative.c_str());
        return;
    }
    WriteFile(assetsDir, relative, bytes);
}

}  // namespace assetgen

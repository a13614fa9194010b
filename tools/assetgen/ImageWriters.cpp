// The image file encoders (see ImageWriters.h).
#include "ImageWriters.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Generator.h"

namespace assetgen {

namespace {

// Keeps only the low 16 bits of v and drops the rest, which Put32LE relies on when it passes its
// whole value for the low half.
void Put16LE(std::vector<unsigned char>& out, uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32LE(std::vector<unsigned char>& out, uint32_t v)
{
    Put16LE(out, v);
    Put16LE(out, v >> 16);
}
void Put16BE(std::vector<unsigned char>& out, uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}
// High half first, so the four bytes land most significant first, as PNG lengths, sizes and
// checksums need.
void Put32BE(std::vector<unsigned char>& out, uint32_t v)
{
    Put16BE(out, v >> 16);
    Put16BE(out, v);
}

// The reflected CRC-32 that PNG uses, one table lookup per byte. The register starts as all ones
// and is inverted at the end; a reader rejects the chunk if either step is missing.
uint32_t Crc32(const unsigned char* data, size_t size)
{
    // Built once on the first call and reused. Entry n is the result of pushing the eight bits of
    // n, lowest first, through the polynomial.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes one chunk: data length, four-letter type, data, checksum. The length counts the data
// alone, while the checksum covers type and data, so both are joined in one buffer before Crc32
// runs. Empty data is valid and gives a length of 0, as for IEND.
void PngChunk(std::vector<unsigned char>& out, const char type[5], const std::vector<unsigned char>& data)
{
    Put32BE(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32BE(out, Crc32(typed.data(), typed.size()));
}

// ---- JPEG: the example tables of ITU T.81, annex K, which most encoders use.

constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Both quantisation tables are in row order, the same order as the coefficients in EncodeBlock.
// EncodeJpeg reorders them through kZigzag only when writing them to the file.
constexpr int kLumaQuant[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// counts[i] is the number of codes that are i + 1 bits long; values lists the symbols from
// shortest code to longest. The counts must add up to the size of values, which BuildCodes checks.
// The file stores exactly these two arrays, so the decoder rebuilds the same codes.
struct HuffmanTable {
    uint8_t counts[16];
    std::vector<uint8_t> values;
};

const HuffmanTable kDcLuma{{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanTable kDcChroma{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanTable kAcLuma{
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22,
     0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33,
     0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34,
     0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
     0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76,
     0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
     0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
     0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4,
     0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
     0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
const HuffmanTable kAcChroma{
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13,
     0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62,
     0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29,
     0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54,
     0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
     0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94,
     0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
     0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2,
     0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea,
     0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

// Code and length of every symbol, from the canonical ordering of the counts.
struct HuffmanCodes {
    // Indexed by symbol, not by position in the table. A length of 0 marks a symbol without a
    // code, and putting it would write no bits.
    uint16_t code[256] = {};
    uint8_t length[256] = {};
};

// Codes of one length are consecutive numbers, and moving to the next length doubles the counter.
// For kDcLuma, no code has 1 bit, symbol 0 gets 00, the counter goes from 1 to 2, symbols 1 to 5
// get 010 to 110, and symbol 6 gets 1110.
HuffmanCodes BuildCodes(const HuffmanTable& table)
{
    HuffmanCodes codes;
    uint32_t code = 0;
    size_t k = 0;
    for (int bits = 1; bits <= 16; ++bits) {
        for (int i = 0; i < table.counts[bits - 1]; ++i, ++k) {
            codes.code[table.values.at(k)] = static_cast<uint16_t>(code++);
            codes.length[table.values[k]] = static_cast<uint8_t>(bits);
        }
        code <<= 1;
    }
    // at() above catches counts that run past the values; this catches values left without a code.
    if (k != table.values.size()) throw std::logic_error("JPEG Huffman table counts do not match its values");
    return codes;
}

// Packs codes of varying length into bytes, highest bit first, and appends them to the caller's
// vector. It holds a reference, so the vector must outlive it, and nothing else may be appended
// between the first Put and Flush or it would land inside the scan data.
class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}
    // Writes the low count bits of bits; higher bits are ignored and a count of 0 writes nothing.
    void Put(uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            acc_ = static_cast<uint8_t>(acc_ << 1 | ((bits >> i) & 1u));
            if (++filled_ == 8) Emit();
        }
    }
    // Pads the last byte with one bits, as the format asks.
    void Flush()
    {
        while (filled_ != 0) Put(1, 1);
    }

private:
    // The stuffed zero keeps a decoder from reading an 0xFF data byte as the start of a marker.
    // Markers themselves are therefore written straight to the vector, not through this class.
    void Emit()
    {
        out_.push_back(acc_);
        if (acc_ == 0xFF) out_.push_back(0x00);  // stuffing: 0xFF in the data is followed by 0
        acc_ = 0;
        filled_ = 0;
    }
    std::vector<unsigned char>& out_;
    uint8_t acc_ = 0;
    int filled_ = 0;
};

// Number of bits in the magnitude of v: 0 for 0, 1 for -1 and 1, 2 for -3, -2, 2 and 3.
int Category(int v)
{
    int n = 0;
    for (int a = v < 0 ? -v : v; a; a >>= 1) ++n;
    return n;
}

// Writes the bits that pick v out of its category. Positive values go as they are, negative ones
// as the low bits of v - 1, so a leading 0 means negative. In category 2, the values -3, -2, 2 and
// 3 become 00, 01, 10 and 11.
void PutValue(BitWriter& bits, int v, int category)
{
    if (category == 0) return;
    const uint32_t raw = v < 0 ? static_cast<uint32_t>(v - 1) : static_cast<uint32_t>(v);
    bits.Put(raw & ((1u << category) - 1), category);
}

// Transforms, quantises and entropy-codes one 8x8 block. samples are in row order and centred on
// zero. previousDc belongs to one colour component and must carry over from block to block, since
// only the difference is stored.
void EncodeBlock(BitWriter& bits, const float samples[64], const int quant[64], int& previousDc,
                 const HuffmanCodes& dc, const HuffmanCodes& ac)
{
    int coefficients[64];
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            // Direct evaluation of the 2D cosine transform, 64 terms for each of 64 coefficients:
            // slow but simple. u is the horizontal frequency and v the vertical one.
            double sum = 0.0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    sum += samples[y * 8 + x] * std::cos((2 * x + 1) * u * std::numbers::pi / 16.0) *
                           std::cos((2 * y + 1) * v * std::numbers::pi / 16.0);
            const double cu = u == 0 ? std::numbers::sqrt2 / 2.0 : 1.0,
                         cv = v == 0 ? std::numbers::sqrt2 / 2.0 : 1.0;
            // A flat block of value 100 sums to 6400, and 0.25 * 0.5 * 6400 gives 800; with a
            // divisor of 16 the stored coefficient is 50.
            coefficients[v * 8 + u] = static_cast<int>(std::lround(0.25 * cu * cv * sum / quant[v * 8 + u]));
        }
    const int diff = coefficients[0] - previousDc;
    previousDc = coefficients[0];
    const int dcCategory = Category(diff);
    bits.Put(dc.code[dcCategory], dc.length[dcCategory]);
    PutValue(bits, diff, dcCategory);
    // run counts the zeros since the last nonzero coefficient in zigzag order, which gathers the
    // high frequencies, often zero, at the end.
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int c = coefficients[kZigzag[k]];
        if (c == 0) {
            ++run;
            continue;
        }
        // The symbol has only four bits for the run, so 0xF0 stands for 16 zeros. Doing this only
        // once a nonzero value turns up keeps trailing zeros out of it. A run of 18 before -3
        // gives one 0xF0, then symbol 0x22 and the bits 00.
        while (run > 15) {
            bits.Put(ac.code[0xF0], ac.length[0xF0]);
            run -= 16;
        }
        const int category = Category(c);
        const int symbol = run << 4 | category;
        bits.Put(ac.code[symbol], ac.length[symbol]);
        PutValue(bits, c, category);
        run = 0;
    }
    // End of block: the rest is zero. It is left out when coefficient 63 is nonzero, because the
    // decoder then already has all 64.
    if (run > 0) bits.Put(ac.code[0x00], ac.length[0x00]);
}

// classAndId holds the class in the high four bits (0 for DC, 1 for AC) and the table number in
// the low four. The segment length counts its own two bytes but not the marker.
void PutHuffmanTable(std::vector<unsigned char>& out, int classAndId, const HuffmanTable& table)
{
    out.insert(out.end(), {0xFF, 0xC4});
    Put16BE(out, static_cast<uint32_t>(2 + 1 + 16 + table.values.size()));
    out.push_back(static_cast<unsigned char>(classAndId));
    out.insert(out.end(), table.counts, table.counts + 16);
    out.insert(out.end(), table.values.begin(), table.values.end());
}

}  // namespace

// Builds a complete PNG in memory without a compression library, so the output is slightly larger
// than the raw pixels. Rows are copied straight from image.pixels, which must hold width * height
// * 4 bytes.
std::vector<unsigned char> EncodePng(const Image& image)
{
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    Put32BE(header, static_cast<uint32_t>(image.width));
    Put32BE(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PngChunk(out, "IHDR", header);

    // Each row behind filter type 0, all in stored (uncompressed) deflate blocks.
    std::vector<unsigned char> raw;
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.pixels.begin() + static_cast<ptrdiff_t>(y * row),
                   image.pixels.begin() + static_cast<ptrdiff_t>((y + 1) * row));
    }
    // The zlib header; the two bytes read as one big-endian number must be divisible by 31, so
    // they can't be changed separately.
    std::vector<unsigned char> zlib = {0x78, 0x01};
    size_t at = 0;
    // A stored block holds at most 65535 bytes, so longer data is split, and only the last block
    // carries the final flag. The loop tests at its end so that empty data still yields the one
    // final block the format needs.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        Put16LE(zlib, static_cast<uint32_t>(n));
        // The length is repeated with its bits inverted, which decoders check.
        Put16LE(zlib, static_cast<uint32_t>(~n & 0xFFFF));
        zlib.insert(zlib.end(), raw.begin() + static_cast<ptrdiff_t>(at),
                    raw.begin() + static_cast<ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes, filter bytes included and block headers excluded.
    // Unlike the deflate lengths, it is stored big-endian.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32BE(zlib, b << 16 | a);
    PngChunk(out, "IDAT", zlib);
    PngChunk(out, "IEND", {});
    return out;
}

// Writes a 24-bit BMP: a 14-byte file header, a 40-byte info header, then the rows. Alpha is
// dropped, not blended.
std::vector<unsigned char> EncodeBmp(const Image& image)
{
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.height);
    std::vector<unsigned char> out = {'B', 'M'};
    Put32LE(out, 14 + 40 + pixelBytes);
    Put32LE(out, 0);
    Put32LE(out, 14 + 40);
    Put32LE(out, 40);
    Put32LE(out, static_cast<uint32_t>(image.width));
    Put32LE(out, static_cast<uint32_t>(image.height));  // positive: bottom row first
    Put16LE(out, 1);
    Put16LE(out, 24);
    Put32LE(out, 0);  // no compression
    Put32LE(out, pixelBytes);
    Put32LE(out, 2835);  // 72 dpi
    Put32LE(out, 2835);
    Put32LE(out, 0);
    Put32LE(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba8 c = image.At(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

// An uncompressed 32-bit TGA that keeps alpha. The 18-byte header is followed directly by the
// pixels in B, G, R, A order, without row padding.
std::vector<unsigned char> EncodeTga(const Image& image)
{
    std::vector<unsigned char> out = {0, 0, 2, 0, 0, 0, 0, 0};  // no id, no colour map, true colour
    Put16LE(out, 0);
    Put16LE(out, 0);
    Put16LE(out, static_cast<uint32_t>(image.width));
    Put16LE(out, static_cast<uint32_t>(image.height));
    out.push_back(32);
    // The origin bit, 0x20, has to match the loop below, which writes the top row first; without
    // it readers would show the image upside down.
    out.push_back(0x28);  // 8 alpha bits, top-left origin
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba8 c = image.At(x, y);
            out.insert(out.end(), {c.b, c.g, c.r, c.a});
        }
    return out;
}

// Baseline JPEG in YCbCr at full colour resolution; alpha is ignored. The headers describe the
// tables and component order that the scan loop uses, so the two must change together.
std::vector<unsigned char> EncodeJpeg(const Image& image, int quality)
{
    quality = std::clamp(quality, 1, 100);
    // A percentage applied to the base tables: quality 50 gives 100 and leaves them as they are,
    // 25 gives 200, 75 gives 50, and 100 gives 0.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    int quant[2][64];
    for (int i = 0; i < 64; ++i) {
        // Rounded to the nearest whole number, so 16 at quality 75 becomes 8. The lower bound of 1
        // prevents a division by zero in EncodeBlock at quality 100; the upper bound of 255 fits
        // the one-byte entries written below.
        quant[0][i] = std::clamp((kLumaQuant[i] * scale + 50) / 100, 1, 255);
        quant[1][i] = std::clamp((kChromaQuant[i] * scale + 50) / 100, 1, 255);
    }
    std::vector<unsigned char> out = {0xFF, 0xD8};
    // JFIF marker: version 1.1, no density unit, 1:1.
    out.insert(out.end(), {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    for (int t = 0; t < 2; ++t) {
        out.insert(out.end(), {0xFF, 0xDB, 0, 67, static_cast<unsigned char>(t)});
        for (int k = 0; k < 64; ++k) out.push_back(static_cast<unsigned char>(quant[t][kZigzag[k]]));
    }
    out.insert(out.end(), {0xFF, 0xC0, 0, 17, 8});
    Put16BE(out, static_cast<uint32_t>(image.height));
    Put16BE(out, static_cast<uint32_t>(image.width));
    // Three components, each as id, sampling and quantisation table. Sampling 0x11 throughout
    // means that one block of each component makes a unit, the order in which the loop below emits
    // them.
    out.insert(out.end(), {3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1});
    PutHuffmanTable(out, 0x00, kDcLuma);
    PutHuffmanTable(out, 0x10, kAcLuma);
    PutHuffmanTable(out, 0x01, kDcChroma);
    PutHuffmanTable(out, 0x11, kAcChroma);
    // Start of scan: component 1 uses DC and AC table 0, components 2 and 3 use table 1, and the
    // scan covers coefficients 0 to 63. Entropy-coded data must follow at once.
    out.insert(out.end(), {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});

    const HuffmanCodes dc[2] = {BuildCodes(kDcLuma), BuildCodes(kDcChroma)};
    const HuffmanCodes ac[2] = {BuildCodes(kAcLuma), BuildCodes(kAcChroma)};
    BitWriter bits(out);
    // Last DC value of each component, starting at 0 as the decoder does.
    int previous[3] = {0, 0, 0};
    for (int by = 0; by < image.height; by += 8)
        for (int bx = 0; bx < image.width; bx += 8) {
            float planes[3][64];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Blocks past the edge repeat the last column and row.
                    const Rgba8 c =
                        image.At(std::min(bx + x, image.width - 1), std::min(by + y, image.height - 1));
                    const float r = c.r, g = c.g, b = c.b;
                    // Luma is shifted from 0..255 to be centred on zero. The chroma sums below are
                    // already centred, so they take no offset; grey pixels give about 0 there.
                    planes[0][y * 8 + x] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                    planes[1][y * 8 + x] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                    planes[2][y * 8 + x] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                }
            for (int p = 0; p < 3; ++p)
                EncodeBlock(bits, planes[p], quant[p ? 1 : 0], previous[p], dc[p ? 1 : 0], ac[p ? 1 : 0]);
        }
    // Must come before the end marker, or the last bits would be lost.
    bits.Flush();
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// Picks the encoder by extension, matched exactly and in lower case: ".jpeg" or ".PNG" throws
// before anything is written. JPEG files get the default quality.
void WriteImage(const std::filesystem::path& assetsDir, const std::string& relative, const Image& image)
{
    const std::string ext = std::filesystem::path(relative).extension().string();
    if (ext == ".png")
        WriteFile(assetsDir, relative, EncodePng(image));
    else if (ext == ".bmp")
        WriteFile(assetsDir, relative, EncodeBmp(image));
    else if (ext == ".tga")
        WriteFile(assetsDir, relative, EncodeTga(image));
    else if (ext == ".jpg")
        WriteFile(assetsDir, relative, EncodeJpeg(image));
    else
        throw std::logic_error("no image encoder for " + relative);
}

}  // namespace assetgen

// GIF files read by our own decoder: the first image of the file, placed on its logical
// screen, with its colour table and transparency. SDL2_image's GIF reader frees memory it
// does not own on some damaged files, so GIF never goes through it.
#include "platform/GifImage.h"

#include <cstring>

namespace {

// Walks the file's blocks with one offset that is checked against the file's size before the bytes
// are read. Extensions are skipped, apart from noting a transparent colour; the first image is
// gathered by ReadSubBlocks, turned into colour indices by Unpack and painted onto a transparent
// canvas. The output is reset first and filled only once the pixels are unpacked, so a failure
// leaves it empty.
bool Fail(std::string* error, const char* reason)
{
    if (error) *error = reason;
    return false;
}

uint32_t Le16(const uint8_t* p)
{
    return p[0] | p[1] << 8;
}

// The image data's sub-blocks joined; false when the file ends inside them.
bool ReadSubBlocks(const uint8_t* b, size_t n, size_t& at, std::vector<uint8_t>* out)
{
    // A block is a length byte and that many bytes, and a length of 0 ends the chain: 02 AA BB 00
    // yields AA BB and leaves the offset just after the 0. A null out skips the data.
    while (at < n) {
        const size_t length = b[at++];
        if (length == 0) return true;
        if (at + length > n) return false;
        if (out) out->insert(out->end(), b + at, b + at + length);
        at += length;
    }
    return false;
}

// Variable-width LZW as GIF packs it, least significant bit first, into one index a pixel.
bool Unpack(const std::vector<uint8_t>& data, int minCodeSize, size_t pixels, std::vector<uint8_t>& indices,
            std::string* error)
{
    // Codes are at most 12 bits wide, hence 4096 entries. An entry is a shorter string (prefix)
    // plus one last byte (suffix), so a string comes out backwards and the stack turns it round.
    constexpr int kMaxCodes = 4096;
    static thread_local uint16_t prefix[kMaxCodes];
    static thread_local uint8_t suffix[kMaxCodes];
    static thread_local uint8_t stack[kMaxCodes + 1];
    const int clear = 1 << minCodeSize, end = clear + 1;
    // The two codes after the plain indices are clear and end, and new strings follow them. With a
    // minCodeSize of 2, clear is 4, end is 5, the first new code is 6 and codes start 3 bits wide.
    int width = minCodeSize + 1, next = clear + 2, previous = -1;
    uint8_t first = 0;
    uint32_t bits = 0;
    int held = 0;
    size_t at = 0;
    indices.clear();
    indices.reserve(pixels);
    for (int i = 0; i < clear; ++i) {
        prefix[i] = 0;
        suffix[i] = static_cast<uint8_t>(i);
    }
    while (indices.size() < pixels) {
        while (held < width) {
            if (at >= data.size()) return Fail(error, "GIF image data cut short");
            bits |= static_cast<uint32_t>(data[at++]) << held;
            held += 8;
        }
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (code == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) break;
        // The first code after a clear has no string before it to extend, so it must be a plain
        // index and adds no entry.
        if (previous < 0) {
            if (code >= clear) return Fail(error, "GIF image data holds a code before its table");
            first = static_cast<uint8_t>(code);
            indices.push_back(first);
            previous = code;
            continue;
        }
        int top = 0, walk = code;
        // A code may equal next, the entry about to be made, but not exceed it. This also keeps
        // entries left in the thread's tables by an earlier image from being read.
        if (code > next || (code == next && next >= kMaxCodes))
            return Fail(error, "GIF image data holds a code past its table");
        // This string is the previous one followed by its own first byte. If previous stands for 1
        // 2, the new code stands for 1 2 1: the trailing 1 is stacked first, then previous is
        // walked.
        if (code == next) {
            stack[top++] = first;
            walk = previous;
        }
        while (walk >= clear) {
            if (top >= kMaxCodes) return Fail(error, "GIF image data holds a looping code");
            stack[top++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[top++] = static_cast<uint8_t>(walk);
        first = static_cast<uint8_t>(walk);
        while (top > 0 && indices.size() < pixels) indices.push_back(stack[--top]);
        // A full table stops growing and codes stay 12 bits wide until a clear. Before that the
        // width grows as soon as next no longer fits: with 3 bits, when next reaches 8.
        if (next < kMaxCodes) {
            prefix[next] = static_cast<uint16_t>(previous);
            suffix[next] = first;
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        }
        previous = code;
    }
    if (indices.size() < pixels) return Fail(error, "GIF image data ends before its last pixel");
    return true;
}

}  // namespace

bool DecodeGif(const uint8_t* b, size_t n, int maxDimension, GifImage& out, std::string* error)
{
    out = GifImage();
    if (n < 13 || std::memcmp(b, "GIF", 3) != 0 ||
        (std::memcmp(b + 3, "87a", 3) != 0 && std::memcmp(b + 3, "89a", 3) != 0))
        return Fail(error, "not a GIF file");
    const uint32_t screenW = Le16(b + 6), screenH = Le16(b + 8);
    const uint8_t screenFlags = b[10];
    size_t at = 13;
    const uint8_t* globalTable = nullptr;
    size_t globalColours = 0;
    if (screenFlags & 0x80) {
        // The low three bits give the size as a power of two: 0 means 2 colours, 7 means 256,
        // which take 768 bytes.
        globalColours = size_t(2) << (screenFlags & 7);
        if (at + 3 * globalColours > n) return Fail(error, "GIF colour table cut short");
        globalTable = b + at;
        at += 3 * globalColours;
    }
    int transparent = -1;
    while (at < n) {
        const uint8_t c = b[at++];
        if (c == 0x3B) break;
        if (c == 0x21) {
            if (at >= n) break;
            const uint8_t label = b[at++];
            // The graphic control extension before an image names its transparent colour.
            if (label == 0xF9 && at + 5 <= n && b[at] >= 4) transparent = (b[at + 1] & 1) ? b[at + 4] : -1;
            if (!ReadSubBlocks(b, n, at, nullptr)) return Fail(error, "GIF extension cut short");
            continue;
        }
        if (c != 0x2C) return Fail(error, "GIF file holds a block of no known kind");
        if (at + 9 > n) return Fail(error, "GIF image descriptor cut short");
        const uint32_t left = Le16(b + at), top = Le16(b + at + 2);
        const uint32_t w = Le16(b + at + 4), h = Le16(b + at + 6);
        const uint8_t flags = b[at + 8];
        at += 9;
        if (w == 0 || h == 0) return Fail(error, "GIF image without pixels");
        // A screen size of 0 falls back to the area the image needs. The image is checked as well
        // as the canvas because it may be larger than its screen, and both checks come before the
        // pixel buffers are allocated.
        const uint32_t canvasW = screenW ? screenW : left + w, canvasH = screenH ? screenH : top + h;
        if (canvasW > static_cast<uint32_t>(maxDimension) || canvasH > static_cast<uint32_t>(maxDimension) ||
            w > static_cast<uint32_t>(maxDimension) || h > static_cast<uint32_t>(maxDimension))
            return Fail(error, "image width or height out of range");
        const uint8_t* table = globalTable;
        size_t colours = globalColours;
        if (flags & 0x80) {
            colours = size_t(2) << (flags & 7);
            if (at + 3 * colours > n) return Fail(error, "GIF colour table cut short");
            table = b + at;
            at += 3 * colours;
        }
        if (!table) return Fail(error, "GIF image without a colour table");
        if (at >= n) return Fail(error, "GIF image data missing");
        const int minCodeSize = b[at++];
        if (minCodeSize < 1 || minCodeSize > 11) return Fail(error, "GIF image data has a bad code size");
        std::vector<uint8_t> data;
        if (!ReadSubBlocks(b, n, at, &data)) return Fail(error, "GIF image data cut short");
        std::vector<uint8_t> indices;
        if (!Unpack(data, minCodeSize, size_t(w) * h, indices, error)) return false;

        // Interlaced images store rows 0, 8, 16.., then 4, 12.., then 2, 6.., then 1, 3..
        std::vector<uint32_t> rowOf(h);
        if (flags & 0x40) {
            uint32_t r = 0;
            for (uint32_t start : {0u, 4u, 2u, 1u}) {
                const uint32_t step = start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2;
                for (uint32_t y = start; y < h; y += step) rowOf[r++] = y;
            }
        } else {
            for (uint32_t y = 0; y < h; ++y) rowOf[y] = y;
        }
        out.width = static_cast<int>(canvasW);
        out.height = static_cast<int>(canvasH);
        out.rgba.assign(size_t(canvasW) * canvasH * 4, 0);
        for (uint32_t r = 0; r < h; ++r) {
            const uint32_t y = top + rowOf[r];
            // Skips the row instead of ending the loop: interlaced rows do not come in ascending
            // order, so a later one may still lie on the canvas.
            if (y >= canvasH) continue;
            for (uint32_t x = 0; x < w; ++x) {
                if (left + x >= canvasW) break;
                const uint8_t index = indices[size_t(r) * w + x];
                // Without a transparent colour the value is -1, which no byte equals.
                if (index == transparent) continue;
                uint8_t* p = out.rgba.data() + (size_t(y) * canvasW + left + x) * 4;
                // An index past the table keeps the canvas's black but still becomes opaque below.
                if (index < colours) {
                    p[0] = table[3 * index];
                    p[1] = table[3 * index + 1];
                    p[2] = table[3 * index + 2];
                }
                p[3] = 255;
            }
        }
        return true;
    }
    return Fail(error, "GIF file without an image");
}

// A plain RGBA8 image for the asset generator, with the few drawing and noise helpers the
// texture families share. Everything is deterministic: noise comes from integer hashing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline bool operator==(const Rgba8& x, const Rgba8& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Floats 0..1 to a colour, clamped and rounded.
inline Rgba8 ToRgba8(float r, float g, float b, float a = 1.0f)
{
    auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {c(r), c(g), c(b), c(a)};
}

// Rows top to bottom, four bytes per pixel in R, G, B, A order.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4)
    {
        Fill(fill);
    }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    Rgba8 At(int x, int y) const
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void Set(int x, int y, Rgba8 c)
    {
        if (!Contains(x, y)) return;
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

    void Fill(Rgba8 c)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, c);
    }

    // Source-over blend of c scaled by coverage (0..1); pixels outside are ignored.
    void Blend(int x, int y, Rgba8 c, float coverage = 1.0f)
    {
        if (!Contains(x, y)) return;
        const float sa = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
        if (sa <= 0.0f) return;
        const Rgba8 d = At(x, y);
        const float da = d.a / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        auto mix = [&](uint8_t s, uint8_t t) {
            const float v = (s / 255.0f * sa + t / 255.0f * da * (1.0f - sa)) / oa;
            return v;
        };
        Set(x, y, ToRgba8(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa));
    }

    // Adds c * amount to the colour channels (light-like accumulation); alpha is kept.
    void Add(int x, int y, float r, float g, float b)
    {
        if (!Contains(x, y)) return;
        const Rgba8 d = At(x, y);
        Set(x, y, ToRgba8(d.r / 255.0f + r, d.g / 255.0f + g, d.b / 255.0f + b, d.a / 255.0f));
    }

    void FillRect(int x0, int y0, int w, int h, Rgba8 c)
    {
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) Blend(x, y, c);
    }

    // Outline of a rectangle, thickness pixels wide, inside the given bounds.
    void StrokeRect(int x0, int y0, int w, int h, int thickness, Rgba8 c)
    {
        FillRect(x0, y0, w, thickness, c);
        FillRect(x0, y0 + h - thickness, w, thickness, c);
        FillRect(x0, y0 + thickness, thickness, h - 2 * thickness, c);
        FillRect(x0 + w - thickness, y0 + thickness, thickness, h - 2 * thickness, c);
    }

    // Anti-aliased disc centred at (cx, cy) in pixel units (pixel centres at +0.5).
    void FillCircle(float cx, float cy, float radius, Rgba8 c)
    {
        const int x0 = static_cast<int>(std::floor(cx - radius - 1)),
                  x1 = static_cast<int>(std::ceil(cx + radius + 1));
        const int y0 = static_cast<int>(std::floor(cy - radius - 1)),
                  y1 = static_cast<int>(std::ceil(cy + radius + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                Blend(x, y, c, radius + 0.5f - d);
            }
    }

    // Soft radial blob: alpha falls from c.a at the centre to 0 at radius, with the given
    // falloff exponent (1 linear, 2 smoother). Used for glows and particles.
    void RadialGlow(float cx, float cy, float radius, Rgba8 c, float falloff = 2.0f)
    {
        const int x0 = static_cast<int>(std::floor(cx - radius)),
                  x1 = static_cast<int>(std::ceil(cx + radius));
        const int y0 = static_cast<int>(std::floor(cy - radius)),
                  y1 = static_cast<int>(std::ceil(cy + radius));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
                if (d < 1.0f) Blend(x, y, c, std::pow(1.0f - d, falloff));
            }
    }

    // Anti-aliased line of the given width between two points.
    void Line(float ax, float ay, float bx, float by, float lineWidth, Rgba8 c)
    {
        const float half = lineWidth * 0.5f;
        const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - half - 1));
        const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + half + 1));
        const int y0 = static_cast<int>(std::floor(std::min(ay, by) - half - 1));
        const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + half + 1));
        const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f - ax, py = y + 0.5f - ay;
                const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
                const float d = std::hypot(px - t * dx, py - t * dy);
                Blend(x, y, c, half + 0.5f - d);
            }
    }
};

// Integer hash of a lattice point and a seed; the basis of every noise here.
inline uint32_t Hash(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h =
        seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// 0..1 from the hash.
inline float HashFraction(int32_t x, int32_t y, uint32_t seed)
{
    return static_cast<float>(Hash(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}

inline uint32_t Hash3(int32_t x, int32_t y, int32_t z, uint32_t seed)
{
    return Hash(x, y, Hash(z, 0, seed));
}

// Smooth value noise in 0..1 over a unit lattice.
inline float ValueNoise(float x, float y, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = HashFraction(ix, iy, seed), b = HashFraction(ix + 1, iy, seed);
    const float c = HashFraction(ix, iy + 1, seed), d = HashFraction(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// 3D value noise in 0..1; seamless over directions, which cube maps need.
inline float ValueNoise3(float x, float y, float z, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = s(x - fx), ty = s(y - fy), tz = s(z - fz);
    auto h = [&](int dx, int dy, int dz) {
        return static_cast<float>(Hash3(ix + dx, iy + dy, iz + dz, seed) >> 8) / static_cast<float>(1u << 24);
    };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(h(0, 0, 0), h(1, 0, 0), tx), x10 = lerp(h(0, 1, 0), h(1, 1, 0), tx);
    const float x01 = lerp(h(0, 0, 1), h(1, 0, 1), tx), x11 = lerp(h(0, 1, 1), h(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// Fractal sum of octaves of value noise, normalised to 0..1.
inline float FractalNoise(float x, float y, int octaves, uint32_t seed)
{
    float sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x * freq, y * freq, seed + static_cast<uint32_t>(i)) * amp;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    return norm > 0 ? sum / norm : 0.0f;
}

inline float FractalNoise3(float x, float y, float z, int octaves, uint32_t seed)
{
    float sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise3(x * freq, y * freq, z * freq, seed + static_cast<uint32_t>(i)) * amp;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    return norm > 0 ? sum / norm : 0.0f;
}

}  // namespace assetgen

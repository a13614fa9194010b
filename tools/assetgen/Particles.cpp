// Particle textures: soft sprites for sparks, flashes, smoke, debris, glows and shield
// ripples, and the colour ramps that coloured emitters read their colour from (the
// particle's colour position runs from 0 at the left edge to 1 at the right).
#include <algorithm>
#include <cmath>

#include "DdsWriter.h"
#include "Generator.h"

namespace assetgen {
namespace {

// Each sprite function hands a per-pixel formula to Radial, which walks a square image and passes
// the pixel's position, its distance from the centre and its angle. The formula returns a colour
// whose alpha carries the shape, mostly faded out by distance 1 so that the corners stay empty.
// Ramp instead turns a short list of colour keys into a strip. Generate builds the images one by
// one and hands each to WriteDds, with one set of options for sprites and another for ramps. The
// functions share nothing but the folder prefix.
const char* const Folder = "Graphics/Particles/";

// Eases from 0 at edge0 to 1 at edge1 with a flat slope at both ends: a quarter of the way gives
// 0.156, halfway 0.5. The edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Calls shade(u, v, r, angle) for every pixel, u and v in -1..1 from the centre.
template <typename Shade>
Image Radial(int size, Shade shade)
{
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, so the image is symmetric and no pixel lands exactly on an
            // edge: at size 64, x = 0 gives u = -0.984. In the corners r goes past 1, up to nearly
            // 1.41, and every shade has to cope with that.
            const float u = (x + 0.5f) / size * 2.0f - 1.0f;
            const float v = (y + 0.5f) / size * 2.0f - 1.0f;
            image.Set(x, y, shade(u, v, std::sqrt(u * u + v * v), std::atan2(v, u)));
        }
    }
    return image;
}

Image Spark()
{
    return Radial(64, [](float, float, float r, float) {
        const float core = 1.0f - Smooth(0.0f, 0.25f, r);
        const float halo = std::pow(std::max(0.0f, 1.0f - r), 3.0f);
        // Core and halo add up to 1.6 at the centre, so the clamp gives a small solid middle. At r
        // = 0.25 the core is gone and the halo alone leaves about 0.25.
        const float a = std::clamp(core + halo * 0.6f, 0.0f, 1.0f);
        return ToRgba8(1.0f, 0.95f, 0.85f, a);
    });
}

Image Flash()
{
    return Radial(128, [](float, float, float r, float angle) {
        // Without the max, squaring the negative 1 - r in the corners would make them light up
        // again.
        const float glow = std::pow(std::max(0.0f, 1.0f - r), 2.0f);
        // The absolute cosine of four times the angle peaks every 45 degrees, giving eight rays.
        // The power of 24 makes them thin, and they end at r = 0.91, inside the sprite's edge.
        const float rays =
            std::pow(std::fabs(std::cos(angle * 4.0f)), 24.0f) * std::max(0.0f, 1.0f - r * 1.1f);
        const float a = std::clamp(glow + rays * 0.5f, 0.0f, 1.0f);
        return ToRgba8(1.0f, 0.97f, 0.9f, a);
    });
}

Image Smoke()
{
    return Radial(128, [](float u, float v, float r, float) {
        const float n = FractalNoise(u * 3.0f + 11.0f, v * 3.0f + 5.0f, 4, 0x5e0c);
        // Higher noise pushes the start of the fade outwards, which breaks up the round outline.
        // The fade still ends at r = 1 whatever the noise, so the puff is not cut off by the
        // square.
        const float puff = 1.0f - Smooth(0.35f + n * 0.35f, 1.0f, r);
        const float shade = 0.25f + 0.25f * n;
        return ToRgba8(shade, shade, shade * 1.02f, puff * (0.55f + 0.45f * n));
    });
}

Image Debris()
{
    return Radial(32, [](float u, float v, float r, float angle) {
        // A jagged chunk: its outline wobbles with the angle.
        const float outline = 0.6f + 0.25f * std::sin(angle * 3.0f + 1.3f) + 0.1f * std::sin(angle * 7.0f);
        // The outline lies between 0.25 and 0.95, so the chunk fits the sprite. Its angle
        // multipliers are whole numbers, which lets the outline close where atan2 jumps from pi to
        // -pi.
        const float inside = 1.0f - Smooth(outline - 0.1f, outline, r);
        const float lit = 0.55f + 0.45f * std::clamp(-u * 0.7f - v * 0.7f, -1.0f, 1.0f);
        return ToRgba8(0.55f * lit + 0.3f, 0.45f * lit + 0.2f, 0.35f * lit + 0.1f, inside);
    });
}

Image Glow()
{
    return Radial(64, [](float, float, float r, float) {
        // The max matters here: a negative base with the fractional exponent 2.2 would give NaN in
        // the corners.
        const float a = std::pow(std::max(0.0f, 1.0f - r), 2.2f);
        return ToRgba8(1.0f, 1.0f, 1.0f, a);
    });
}

Image Ring()
{
    return Radial(128, [](float, float, float r, float angle) {
        // A Gaussian band centred on r = 0.75. At r = 1 it has dropped to about 0.0005, too faint
        // to show a cut at the sprite's edge.
        const float band = std::exp(-std::pow((r - 0.75f) / 0.09f, 2.0f));
        const float cells = 0.75f + 0.25f * std::fabs(std::sin(angle * 12.0f));
        return ToRgba8(0.8f, 0.95f, 1.0f, std::clamp(band * cells, 0.0f, 1.0f));
    });
}

// A horizontal ramp of colour keys (position, r, g, b, a) interpolated linearly.
struct Key {
    float at, r, g, b, a;
};

// Needs at least two keys, in rising order of position, because each column is blended between a
// key and the one after it.
template <size_t N>
Image Ramp(const Key (&keys)[N])
{
    const int width = 256, height = 4;
    Image image(width, height);
    for (int x = 0; x < width; ++x) {
        const float t = (x + 0.5f) / width;
        // Finds the segment holding t, stopping at the second-last key so that keys[k + 1] exists.
        // For the fire ramp, column 102 has t = 0.40, so k = 1 and f = 0.5, and green comes out
        // midway between 0.85 and 0.4, about 0.62.
        size_t k = 0;
        while (k + 2 < N && t > keys[k + 1].at) ++k;
        const Key& a = keys[k];
        const Key& b = keys[k + 1];
        const float f = std::clamp((t - a.at) / (b.at - a.at), 0.0f, 1.0f);
        const Rgba8 c = ToRgba8(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                                a.a + (b.a - a.a) * f);
        // The rows are identical, so the result does not depend on where a ramp is sampled
        // vertically.
        for (int y = 0; y < height; ++y) image.Set(x, y, c);
    }
    return image;
}

void Generate(const std::filesystem::path& assets)
{
    DdsOptions sprite;
    sprite.srgb = true;
    sprite.mipmaps = true;
    WriteDds(assets, std::string(Folder) + "Spark.dds", Spark(), sprite);
    WriteDds(assets, std::string(Folder) + "Flash.dds", Flash(), sprite);
    WriteDds(assets, std::string(Folder) + "Smoke.dds", Smoke(), sprite);
    WriteDds(assets, std::string(Folder) + "Debris.dds", Debris(), sprite);
    WriteDds(assets, std::string(Folder) + "Glow.dds", Glow(), sprite);
    WriteDds(assets, std::string(Folder) + "Ring.dds", Ring(), sprite);

    DdsOptions ramp;
    ramp.srgb = true;
    // Every ramp here has keys at 0 and 1 and ends with alpha 0, so a particle fades out by the
    // end of its ramp instead of vanishing abruptly.
    const Key fire[] = {{0.0f, 1.0f, 1.0f, 0.9f, 1.0f},
                        {0.25f, 1.0f, 0.85f, 0.3f, 1.0f},
                        {0.55f, 1.0f, 0.4f, 0.05f, 0.9f},
                        {0.8f, 0.6f, 0.12f, 0.03f, 0.6f},
                        {1.0f, 0.15f, 0.05f, 0.02f, 0.0f}};
    const Key exhaust[] = {{0.0f, 0.85f, 0.95f, 1.0f, 1.0f},
                           {0.3f, 0.3f, 0.6f, 1.0f, 1.0f},
                           {0.7f, 0.15f, 0.25f, 0.9f, 0.6f},
                           {1.0f, 0.05f, 0.05f, 0.4f, 0.0f}};
    const Key shield[] = {
        {0.0f, 0.9f, 1.0f, 1.0f, 1.0f}, {0.4f, 0.3f, 0.8f, 1.0f, 0.9f}, {1.0f, 0.05f, 0.2f, 0.8f, 0.0f}};
    const Key pickUp[] = {
        {0.0f, 1.0f, 1.0f, 0.8f, 1.0f}, {0.5f, 0.5f, 1.0f, 0.4f, 0.8f}, {1.0f, 0.2f, 0.8f, 0.3f, 0.0f}};
    WriteDds(assets, std::string(Folder) + "FireRamp.dds", Ramp(fire), ramp);
    WriteDds(assets, std::string(Folder) + "ExhaustRamp.dds", Ramp(exhaust), ramp);
    WriteDds(assets, std::string(Folder) + "ShieldRamp.dds", Ramp(shield), ramp);
    WriteDds(assets, std::string(Folder) + "PickUpRamp.dds", Ramp(pickUp), ramp);
}

}  // namespace

ASSETGEN_REGISTER(Particles, Generate);

}  // namespace assetgen

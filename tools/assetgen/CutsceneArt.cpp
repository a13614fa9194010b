// The layers of the cutscene before level 1: deep space with a nebula, a ringed planet, the
// player's fighter with its engine glow, a far-off enemy cruiser, a blast flare and the
// black cover drawn outside the letterbox. Painted at 1024 x 576 for a 1920 x 1080 design.
#include <cmath>
#include <string>

#include "DdsWriter.h"
#include "Generator.h"
#include "Image.h"

namespace assetgen {
namespace {

// Paints cutscene layers procedurally and saves them as sRGB DDS files under one folder. Generate
// calls a painter for each layer, and each painter returns a finished Image that Write encodes.
// Within a painter the order of calls is the stacking order: glows laid down first end up beneath
// the shapes blended over them. Noise and hash calls take fixed seed arguments.
const std::string kDir = "Graphics/Sprites/Cutscenes/";

Rgba8 Lerp(Rgba8 a, Rgba8 b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [&](uint8_t x, uint8_t y) { return (x + (y - x) * t) / 255.0f; };
    return ToRgba8(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

Image Backdrop()
{
    Image img(1024, 576, {4, 5, 12, 255});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float n = FractalNoise(x / 180.0f, y / 180.0f, 5, 71);
            // A Gaussian falloff around the line y = 0.55x + 60. At x = 400 the centre is y = 280,
            // and 170 pixels above or below it the strength is down to e^-1, about 0.37.
            const float band = std::exp(-std::pow((y - 0.55f * x - 60.0f) / 170.0f, 2.0f));
            // Noise under 0.35 leaves clear sky and noise above about 0.91 saturates, which breaks
            // the band into separate clouds.
            const float cloud = std::clamp((n - 0.35f) * 1.8f, 0.0f, 1.0f) * band;
            const float warm = FractalNoise(x / 90.0f, y / 90.0f, 4, 13);
            img.Add(x, y, cloud * (0.30f + 0.25f * warm), cloud * 0.10f, cloud * (0.45f - 0.15f * warm));
        }
    for (int i = 0; i < 900; ++i) {
        const float x = HashFraction(i, 1, 5) * img.width, y = HashFraction(i, 2, 5) * img.height;
        // Cubing favours faint stars: a fraction of 0.5 becomes 0.125, and the halo below needs a
        // fraction above about 0.84.
        const float b = std::pow(HashFraction(i, 3, 5), 3.0f);
        const float tint = HashFraction(i, 4, 5);
        if (b > 0.6f)
            img.RadialGlow(x, y, 3.0f + 4.0f * b, ToRgba8(0.8f, 0.85f + 0.15f * tint, 1.0f, 0.5f * b), 2.0f);
        img.Blend(static_cast<int>(x), static_cast<int>(y), ToRgba8(0.8f + 0.2f * tint, 0.85f, 1.0f),
                  0.3f + 0.7f * b);
    }
    return img;
}

Image Planet()
{
    const int size = 512;
    Image img(size, size, {0, 0, 0, 0});
    // The radius is about 143 pixels, which leaves room in the 512 square for the ring at 1.6
    // radii, about 229 pixels.
    const float c = size / 2.0f, r = size * 0.28f;
    img.RadialGlow(c, c, r * 1.45f, {90, 150, 255, 110}, 2.5f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Offsets are taken from pixel centres in units of the radius. Skipping d2 above 1
            // also keeps the square root for z from going negative.
            const float dx = (x + 0.5f - c) / r, dy = (y + 0.5f - c) / r, d2 = dx * dx + dy * dy;
            if (d2 > 1.0f) continue;
            const float z = std::sqrt(1.0f - d2);
            // Treats (dx, dy, z) as the sphere's normal and lights it from the upper left, towards
            // the viewer. The light vector is close to unit length, so the dot product needs no
            // scaling.
            const float light = std::clamp(-0.55f * dx - 0.45f * dy + 0.7f * z, 0.0f, 1.0f);
            // The noise varies faster in dy than in dx, which stretches it into bands; the 3 * dx
            // term slants them.
            const float bands = FractalNoise(dx * 2.0f + 7.0f, dy * 9.0f + 3.0f * dx, 5, 9);
            const Rgba8 surface = Lerp({40, 70, 130, 255}, {150, 200, 235, 255}, bands);
            const Rgba8 lit = Lerp({3, 5, 14, 255}, surface, std::pow(light, 0.8f));
            // z approaches 0 at the limb, so the rim brightens there, and the light factor keeps
            // it off the night side.
            const float rim = std::pow(1.0f - z, 3.0f) * light;
            // Coverage ramps down over the outermost pixel: half a pixel inside the edge gives
            // 0.5, which smooths the outline.
            img.Blend(x, y, Lerp(lit, {170, 220, 255, 255}, rim),
                      std::clamp((1.0f - std::sqrt(d2)) * r, 0.0f, 1.0f));
        }
    // A thin tilted ring, its far half hidden behind the globe.
    for (int i = 0; i < 2400; ++i) {
        const float a = i / 2400.0f * 6.2831853f;
        // An ellipse turned by about 16 degrees; 0.96 and 0.28 act as cosine and sine, since their
        // squares add up to 1.
        const float rx = std::cos(a) * r * 1.6f, ry = std::sin(a) * r * 0.28f;
        const float x = c + rx * 0.96f - ry * 0.28f, y = c + rx * 0.28f + ry * 0.96f;
        const bool behind = std::sin(a) < 0.0f && std::hypot(x - c, y - c) < r;
        if (!behind) img.RadialGlow(x, y, 2.6f, {200, 215, 240, 150}, 1.5f);
    }
    return img;
}

// A fighter seen from above-behind, nose to the right, with a hot engine plume.
Image Fighter()
{
    Image img(256, 128, {0, 0, 0, 0});
    img.RadialGlow(40, 64, 44, {90, 170, 255, 200}, 1.6f);
    img.RadialGlow(52, 64, 20, {220, 240, 255, 255}, 1.2f);
    const Rgba8 hull{170, 180, 196, 255}, dark{70, 78, 92, 255};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            // u runs from 0 at the tail (x = 60) to 1 at the nose (x = 230), and v is the signed
            // distance from the centre line in half heights.
            const float u = (x - 60.0f) / 170.0f, v = (y - 64.0f) / 64.0f;
            if (u < 0.0f || u > 1.0f) continue;
            const float body = 0.20f * (1.0f - u * u);
            // The comparison acts as a 0 or 1 factor, so the wing starts abruptly past u = 0.1 at
            // about 0.43 and tapers to nothing at 0.55.
            const float wing = u < 0.55f ? 0.95f * (0.55f - u) * (u > 0.1f) : 0.0f;
            const float half = std::max(body, std::min(wing, 0.9f));
            if (std::fabs(v) > half) continue;
            // The 0.001 prevents 0 / 0 at the nose tip, where half is 0 and the centre pixel still
            // passes the test above.
            const float shade = 0.6f + 0.4f * (1.0f - std::fabs(v) / (half + 0.001f));
            img.Blend(x, y, Lerp(dark, hull, shade));
        }
    img.FillCircle(175, 64, 7, {120, 210, 255, 255});
    img.Line(90, 30, 150, 58, 2.0f, {230, 120, 40, 255});
    img.Line(90, 98, 150, 70, 2.0f, {230, 120, 40, 255});
    return img;
}

Image Cruiser()
{
    Image img(512, 192, {0, 0, 0, 0});
    const Rgba8 hull{60, 48, 58, 255}, edge{150, 70, 60, 255};
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 512; ++x) {
            const float u = x / 512.0f, v = (y - 96.0f) / 96.0f;
            // Comparisons used as 0 or 1 switch profiles at u = 0.15: a thin 0.03 prow before it,
            // then a hull of about 0.29 that swells to 0.43 amidships.
            const float half = 0.18f + 0.25f * std::sin(u * 3.14159f) * (u > 0.15f) - 0.15f * (u < 0.15f);
            if (std::fabs(v) > half || u < 0.03f) continue;
            // Integer division gives a 12 x 8 pixel cell one shared hash value, which makes flat
            // plates.
            const float plating = HashFraction(x / 12, y / 8, 3) * 0.25f;
            // The sixth power confines the edge colour to the outline: halfway out it contributes
            // only about 0.016.
            img.Blend(x, y, Lerp(hull, edge, std::pow(std::fabs(v) / half, 6.0f) + plating));
        }
    for (int i = 0; i < 14; ++i)
        img.RadialGlow(120.0f + i * 24.0f, 96.0f + ((i % 2) ? 22.0f : -22.0f), 6.0f, {255, 90, 60, 230},
                       1.5f);
    img.RadialGlow(495, 96, 26, {255, 120, 80, 200}, 1.5f);
    return img;
}

Image Flare()
{
    Image img(256, 256, {0, 0, 0, 0});
    img.RadialGlow(128, 128, 124, {255, 140, 60, 150}, 3.5f);
    img.RadialGlow(128, 128, 70, {255, 220, 150, 230}, 1.6f);
    img.RadialGlow(128, 128, 26, {255, 255, 240, 255}, 1.0f);
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees make eight evenly spaced rays, and the 0.2 radian offset turns them
        // off the axes.
        const float a = i * 0.785398f + 0.2f;
        img.Line(128, 128, 128 + std::cos(a) * 100.0f, 128 + std::sin(a) * 100.0f, 2.0f, {255, 210, 160, 70});
    }
    return img;
}

// Sets only the sRGB flag and leaves the other options at their defaults. A malformed image is
// reported by WriteDds and produces no file, and the remaining layers still run.
void Write(const std::filesystem::path& assets, const std::string& name, const Image& img)
{
    DdsOptions options;
    options.srgb = true;
    WriteDds(assets, kDir + name, img, options);
}

void Generate(const std::filesystem::path& assets)
{
    Write(assets, "Level1Space.dds", Backdrop());
    Write(assets, "Level1Planet.dds", Planet());
    Write(assets, "Level1Fighter.dds", Fighter());
    Write(assets, "Level1Cruiser.dds", Cruiser());
    Write(assets, "Level1Flare.dds", Flare());
    Write(assets, "Cover.dds", Image(8, 8, {0, 0, 0, 255}));
}

}  // namespace

ASSETGEN_REGISTER(CutsceneArt, Generate);

}  // namespace assetgen

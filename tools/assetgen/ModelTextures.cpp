// Model textures painted from one height field per model: hull panels with grooves, rivets
// and accent stripes, or cratered rock, or a glow gradient. The normal, occlusion and
// roughness maps all come from that field, so they line up with the diffuse.
#include "ModelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DdsWriter.h"
#include "Image.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;

struct Field {
    std::vector<float> height;  // 0 in grooves and craters, 1 on the surface
    std::vector<int> panel;     // panel id per texel (-1 in grooves)
    float At(int x, int y) const
    {
        return height[static_cast<size_t>(((y + kSize) % kSize) * kSize + (x + kSize) % kSize)];
    }
};

uint32_t Seed(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Panels: a 4x4 grid of cells, some split in two, with bevelled grooves between them.
Field Panels(uint32_t seed)
{
    Field f{std::vector<float>(kSize * kSize, 1.0f), std::vector<int>(kSize * kSize, 0)};
    const int cell = kSize / 4;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int cx = x / cell, cy = y / cell;
            int lx = x % cell, ly = y % cell;
            int id = cy * 4 + cx;
            const uint32_t split = Hash(cx, cy, seed) % 3;
            if (split == 1) {
                id += (lx >= cell / 2) * 16;
                lx %= cell / 2;
            } else if (split == 2) {
                id += (ly >= cell / 2) * 16;
                ly %= cell / 2;
            }
            const int w = split == 1 ? cell / 2 : cell, h = split == 2 ? cell / 2 : cell;
            const int edge = std::min({lx, ly, w - 1 - lx, h - 1 - ly});
            const float v = edge < 1 ? 0.0f : std::min(1.0f, (static_cast<float>(edge) - 0.5f) / 3.0f);
            f.height[static_cast<size_t>(y * kSize + x)] = v;
            f.panel[static_cast<size_t>(y * kSize + x)] = edge < 1 ? -1 : id;
            // Rivets near the panel corners.
            if (edge >= 4 && edge <= 6 && (std::min(lx, w - 1 - lx) == 5) && (std::min(ly, h - 1 - ly) == 5))
                f.height[static_cast<size_t>(y * kSize + x)] = 0.6f;
        }
    return f;
}

// Rock: fractal noise lumps with a few round craters.
Field Rock(uint32_t seed)
{
    Field f{std::vector<float>(kSize * kSize), std::vector<int>(kSize * kSize, 0)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            float h = 0.55f + 0.45f * FractalNoise(u * 8.0f, v * 8.0f, 4, seed);
            for (int c = 0; c < 7; ++c) {
                const float cx = HashFraction(c, 1, seed) * kSize, cy = HashFraction(c, 2, seed) * kSize;
                const float r = 8.0f + HashFraction(c, 3, seed) * 22.0f;
                float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
                dx = std::min(dx, kSize - dx);
                dy = std::min(dy, kSize - dy);
                const float d = std::sqrt(dx * dx + dy * dy) / r;
                if (d < 1.0f)
                    h = std::min(h, 0.25f + 0.6f * d * d);
                else if (d < 1.25f)
                    h = std::min(1.0f, h + 0.15f * (1.25f - d) * 4.0f);
            }
            f.height[static_cast<size_t>(y * kSize + x)] = std::clamp(h, 0.0f, 1.0f);
        }
    return f;
}

Image NormalMap(const Field& f, float strength)
{
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (f.At(x + 1, y) - f.At(x - 1, y)) * strength;
            const float dy = (f.At(x, y + 1) - f.At(x, y - 1)) * strength;
            const float l = std::sqrt(dx * dx + dy * dy + 1.0f);
            // Tangent space with x along u and y along v (down the image): a slope rising
            // towards larger v tilts the normal towards smaller v.
            img.Set(x, y, ToRgba8(-dx / l * 0.5f + 0.5f, -dy / l * 0.5f + 0.5f, 1.0f / l * 0.5f + 0.5f));
        }
    return img;
}

}  // namespace

void WriteModelTextures(const std::filesystem::path& assets, const std::string& folder,
                        const std::string& name, const ModelLook& look)
{
    const uint32_t seed = Seed(name);
    const Field f = look.style == SurfaceStyle::Rock ? Rock(seed) : Panels(seed);
    Image diffuse(kSize, kSize), ao(kSize, kSize), rough(kSize, kSize), substance(kSize, kSize),
        accent(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t i = static_cast<size_t>(y * kSize + x);
            const float h = f.height[i];
            const int panel = f.panel[i];
            const float grain = 0.9f + 0.1f * FractalNoise(x / 16.0f, y / 16.0f, 3, seed + 1);
            // Some panels are painted in the accent colour; the rest vary a little in tone.
            const bool stripe =
                look.style == SurfaceStyle::Panels && panel >= 0 && Hash(panel, 7, seed) % 7 == 0;
            const float tone = panel >= 0 ? 0.92f + 0.08f * HashFraction(panel, 3, seed) : 1.0f;
            const float shade = (0.45f + 0.55f * h) * grain * tone;
            const float* c = stripe ? look.accent : look.base;
            float r = c[0] * shade, g = c[1] * shade, b = c[2] * shade;
            if (look.style == SurfaceStyle::Glow) {
                const float t = 1.0f - std::fabs(static_cast<float>(y) / kSize - 0.5f) * 2.0f;
                r = look.base[0] * (0.6f + 0.4f * t), g = look.base[1] * (0.6f + 0.4f * t),
                b = look.base[2] * (0.6f + 0.4f * t);
            }
            diffuse.Set(x, y, ToRgba8(r, g, b));
            const float occlusion = 0.55f + 0.45f * h;
            ao.Set(x, y, ToRgba8(occlusion, occlusion, occlusion));
            const float ro = std::clamp(look.roughness + (1.0f - h) * 0.3f + (grain - 0.95f), 0.0f, 1.0f);
            rough.Set(x, y, ToRgba8(ro, ro, ro));
            const float metal = stripe ? look.metal * 0.3f : look.metal * (0.5f + 0.5f * h);
            substance.Set(x, y, ToRgba8(metal, metal, metal));
            // The accent material glows: bright bands across a darker ground.
            const float band =
                0.55f +
                0.45f * std::pow(std::fabs(std::sin(static_cast<float>(y) * 3.14159265f * 4 / kSize)), 4.0f);
            accent.Set(x, y, ToRgba8(look.accent[0] * band, look.accent[1] * band, look.accent[2] * band));
        }
    DdsOptions colour;
    colour.encoding = DdsEncoding::Dxt1;
    colour.srgb = true;
    colour.mipmaps = true;
    DdsOptions linear;
    linear.mipmaps = true;
    WriteDds(assets, folder + name + "_diffuse.dds", diffuse, colour);
    WriteDds(assets, folder + name + "_accent.dds", accent, colour);
    WriteDds(assets, folder + name + "_ao.dds", ao, colour);
    WriteDds(assets, folder + name + "_roughness.dds", rough, colour);
    WriteDds(assets, folder + name + "_substance.dds", substance, colour);
    WriteDds(assets, folder + name + "_normal.dds",
             NormalMap(f, look.style == SurfaceStyle::Rock ? 4.0f : 2.5f), linear);
}

}  // namespace assetgen

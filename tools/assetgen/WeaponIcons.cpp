// Weapon icon family of the asset generator: the HUD's weapon-panel symbols of the
// player's weapons, 64×64 sRGB, drawn from line segments and discs with soft edges.
// Primary weapons are warm, secondary weapons cool; each symbol shows how the weapon fires.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DdsWriter.h"
#include "Generator.h"
#include "Image.h"

namespace {

using assetgen::Image;
using assetgen::Rgba8;

constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

struct Segment {
    float x0, y0, x1, y1, radius;
};

float DistanceToSegment(float px, float py, const Segment& s)
{
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0.0f ? std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float ex = s.x0 + t * dx - px, ey = s.y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Coverage of each pixel by a shape given as a signed distance (negative inside), taken
// from 4×4 samples so that the edges are smooth.
void Paint(Image& img, Rgba8 colour, const std::function<float(float, float)>& distance)
{
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (distance(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) <= 0.0f) ++inside;
            if (inside > 0) img.Blend(x, y, colour, inside / 16.0f);
        }
    }
}

void Segments(Image& img, Rgba8 colour, const std::vector<Segment>& segments, float widen = 0.0f)
{
    Paint(img, colour, [&](float x, float y) {
        float best = 1e9f;
        for (const Segment& s : segments)
            best = std::min(best, DistanceToSegment(x, y, s) - s.radius - widen);
        return best;
    });
}

// A dark rounded plate with a coloured rim, the ground of every symbol.
Image Plate(Rgba8 rim)
{
    Image img(kSize, kSize, Rgba8{0, 0, 0, 0});
    const auto roundedSquare = [](float x, float y, float half, float corner) {
        const float qx = std::fabs(x - kSize / 2.0f) - (half - corner);
        const float qy = std::fabs(y - kSize / 2.0f) - (half - corner);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
    };
    Paint(img, rim, [&](float x, float y) { return roundedSquare(x, y, 31.0f, 9.0f); });
    Paint(img, Rgba8{12, 16, 24, 235}, [&](float x, float y) { return roundedSquare(x, y, 28.5f, 7.0f); });
    return img;
}

// A symbol with a soft halo under it.
void Symbol(Image& img, Rgba8 colour, const std::vector<Segment>& segments)
{
    Segments(img, Rgba8{colour.r, colour.g, colour.b, 70}, segments, 2.5f);
    Segments(img, colour, segments);
}

const Rgba8 kWarm{255, 170, 60, 255};
const Rgba8 kWarmRim{200, 110, 40, 255};
const Rgba8 kCool{110, 190, 255, 255};
const Rgba8 kCoolRim{60, 110, 210, 255};

// Two parallel bolts: the twin blaster.
Image Blaster()
{
    Image img = Plate(kWarmRim);
    Symbol(img, kWarm, {{22, 48, 22, 16, 3.5f}, {42, 48, 42, 16, 3.5f}});
    return img;
}

// Six bolts fanned from one point: the scatter gun.
Image Scatter()
{
    Image img = Plate(kWarmRim);
    std::vector<Segment> fan;
    for (int i = 0; i < 6; ++i) {
        const float a = (-50.0f + 20.0f * i) * kPi / 180.0f;
        fan.push_back({32 + 12 * std::sin(a), 50 - 12 * std::cos(a), 32 + 30 * std::sin(a),
                       50 - 30 * std::cos(a), 2.2f});
    }
    Symbol(img, kWarm, fan);
    return img;
}

// Three short bolts one behind the other: the burst laser.
Image Burst()
{
    Image img = Plate(kWarmRim);
    Symbol(img, kWarm, {{32, 50, 32, 44, 3.5f}, {32, 36, 32, 30, 3.5f}, {32, 22, 32, 16, 3.5f}});
    return img;
}

// One long, thick bolt crossing a bar: the piercing beam.
Image Beam()
{
    Image img = Plate(kWarmRim);
    Symbol(img, kWarm, {{32, 54, 32, 10, 4.5f}, {20, 32, 26, 32, 2.0f}, {38, 32, 44, 32, 2.0f}});
    return img;
}

// A missile: a body, a nose and two fins.
Image Missiles()
{
    Image img = Plate(kCoolRim);
    Symbol(img, kCool,
           {{32, 48, 32, 20, 5.0f}, {32, 20, 32, 12, 2.5f}, {32, 46, 23, 54, 2.0f}, {32, 46, 41, 54, 2.0f}});
    return img;
}

// Four arrows closing in on a ringed target: the orbital strike.
Image Orbital()
{
    Image img = Plate(kCoolRim);
    std::vector<Segment> marks;
    const int ring = 24;
    for (int i = 0; i < ring; ++i) {
        const float a0 = 2 * kPi * i / ring, a1 = 2 * kPi * (i + 1) / ring;
        marks.push_back({32 + 8 * std::cos(a0), 32 + 8 * std::sin(a0), 32 + 8 * std::cos(a1),
                         32 + 8 * std::sin(a1), 1.6f});
    }
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + i * kPi / 2;
        const float cx = std::cos(a), cy = std::sin(a);
        const float tipX = 32 + 14 * cx, tipY = 32 + 14 * cy;
        marks.push_back({32 + 27 * cx, 32 + 27 * cy, tipX, tipY, 2.2f});
        // The arrow head: two short strokes back from the tip.
        for (float side : {-1.0f, 1.0f}) {
            const float bx = cx * 6 - side * cy * 5, by = cy * 6 + side * cx * 5;
            marks.push_back({tipX, tipY, tipX + bx, tipY + by, 2.0f});
        }
    }
    Symbol(img, kCool, marks);
    return img;
}

void Write(const std::filesystem::path& assets, const std::string& name, const Image& img)
{
    assetgen::DdsOptions options;
    options.srgb = true;
    assetgen::WriteDds(assets, "Graphics/Sprites/GUI/" + name, img, options);
}

void Generate(const std::filesystem::path& assets)
{
    Write(assets, "prim_weapon_symbol_1.dds", Blaster());
    Write(assets, "prim_weapon_symbol_2.dds", Scatter());
    Write(assets, "prim_weapon_symbol_3.dds", Burst());
    Write(assets, "prim_weapon_symbol_4.dds", Beam());
    Write(assets, "sec_weapon_symbol_1.dds", Missiles());
    Write(assets, "sec_weapon_symbol_2.dds", Orbital());
}

}  // namespace

ASSETGEN_REGISTER(WeaponIcons, Generate);

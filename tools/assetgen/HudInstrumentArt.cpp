// HUD instrument family of the asset generator: the bar frames and fills, the markers and
// arrows, the crosshair and hit marker, the missile and out-of-bounds signs and the three
// full-window overlays (shield hit, hull damage, solar flare). Friendly marks are amber,
// enemy marks red, shield cyan, hull green. Every file is sRGB at the size the HUD elements
// file gives it; signs are lettered with FreeType from the DejaVu faces.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "DdsWriter.h"
#include "Generator.h"
#include "Image.h"
#include "platform/text/FontFace.h"

namespace {

using assetgen::Image;
using assetgen::Rgba8;

const std::string kHud = "Graphics/Sprites/GUI/";

const Rgba8 kAmber{255, 190, 60, 255};
const Rgba8 kRed{255, 60, 45, 255};
const Rgba8 kCyan{90, 210, 255, 255};
const Rgba8 kGreen{90, 235, 110, 255};
const Rgba8 kWhite{240, 248, 255, 255};
const Rgba8 kGlass{8, 14, 30, 255};

Rgba8 Alpha(Rgba8 c, float a)
{
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * c.a))};
}

Rgba8 Lerp(Rgba8 a, Rgba8 b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void Write(const std::filesystem::path& assets, const std::string& name, const Image& image)
{
    assetgen::DdsOptions options;
    options.srgb = true;
    assetgen::WriteDds(assets, kHud + name, image, options);
}

// Coverage from a signed distance (negative inside), 4 x 4 samples a pixel, then a soft
// glow of the same shape under it.
void Shape(Image& img, Rgba8 colour, float glowWidth, const std::function<float(float, float)>& distance)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            int inside = 0;
            float nearest = 1e9f;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float d = distance(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
                    nearest = std::min(nearest, d);
                    if (d <= 0.0f) ++inside;
                }
            if (glowWidth > 0.0f && nearest > 0.0f && nearest < glowWidth) {
                const float g = 1.0f - nearest / glowWidth;
                img.Blend(x, y, colour, 0.45f * g * g);
            }
            if (inside > 0) img.Blend(x, y, colour, inside / 16.0f);
        }
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const float t = len2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

float BoxDistance(float px, float py, float x0, float y0, float x1, float y1)
{
    const float qx = std::max(x0 - px, px - x1), qy = std::max(y0 - py, py - y1);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// Even-odd test of a point against a triangle, as a distance sign for Shape.
float TriangleDistance(float px, float py, const float t[6])
{
    auto edge = [&](int a, int b) {
        return (t[2 * b] - t[2 * a]) * (py - t[2 * a + 1]) - (t[2 * b + 1] - t[2 * a + 1]) * (px - t[2 * a]);
    };
    const float e0 = edge(0, 1), e1 = edge(1, 2), e2 = edge(2, 0);
    const bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
    const float d = std::min({SegmentDistance(px, py, t[0], t[1], t[2], t[3]),
                              SegmentDistance(px, py, t[2], t[3], t[4], t[5]),
                              SegmentDistance(px, py, t[4], t[5], t[0], t[1])});
    return inside ? -d : d;
}

// A right-angled bracket: its corner at (cx, cy), arms running right and up (the lower
// left corner of a frame; the HUD turns it for the other three).
Image Corner(int size, float arm, float thickness, Rgba8 colour)
{
    Image img(size, size);
    const float c = size * 0.5f;
    Shape(img, colour, thickness * 1.5f, [&](float x, float y) {
        return std::min(SegmentDistance(x, y, c, c, c + arm, c), SegmentDistance(x, y, c, c, c, c - arm)) -
               thickness * 0.5f;
    });
    return img;
}

// An arrow head pointing right with a notch at its back.
Image Chevron(Rgba8 colour, float notch)
{
    Image img(64, 64);
    const float outer[6] = {58, 32, 10, 10, 10, 54};
    // The notch's sides run through the arrow's back corners, so nothing is left behind them.
    const float apex = 10 + notch;
    const float cut[6] = {apex, 32, apex - 1.5f * notch, 32 - 33, apex - 1.5f * notch, 32 + 33};
    Shape(img, colour, 5.0f, [&](float x, float y) {
        const float body = TriangleDistance(x, y, outer);
        return notch > 0.0f ? std::max(body, -TriangleDistance(x, y, cut)) : body;
    });
    return img;
}

// ---- Lettering

class Lettering {
public:
    Lettering()
    {
        const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                              "/usr/share/fonts/dejavu/"};
        for (const char* d : dirs)
            if ((face = text::FontFace::Load(std::string(d) + "DejaVuSans-Bold.ttf", 0))) break;
        if (!face)
            std::fprintf(stderr, "assetgen: DejaVuSans-Bold.ttf is missing; HUD signs are left unlettered\n");
    }

    // The text centred on (cx, baseline) in the colour, with a glow of it around.
    void Centred(Image& img, const std::string& s, int size, float cx, float baseline, Rgba8 colour) const
    {
        if (!face) return;
        float width = 0;
        for (char c : s) width += face->Rasterise(static_cast<unsigned char>(c), size).advance + size * 0.08f;
        std::vector<float> mask(static_cast<size_t>(img.width) * img.height, 0.0f);
        float pen = cx - width * 0.5f;
        for (char c : s) {
            const text::GlyphBitmap g = face->Rasterise(static_cast<unsigned char>(c), size);
            const int gx = static_cast<int>(std::lround(pen)) + g.left;
            const int gy = static_cast<int>(std::lround(baseline)) - g.top;
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col) {
                    const int x = gx + col, y = gy + row;
                    if (!img.Contains(x, y)) continue;
                    float& m = mask[static_cast<size_t>(y) * img.width + x];
                    m = std::max(m, g.coverage[static_cast<size_t>(row) * g.width + col] / 255.0f);
                }
            pen += g.advance + size * 0.08f;
        }
        // A 5 x 5 box glow, then the letters themselves.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                float sum = 0;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        if (img.Contains(x + dx, y + dy))
                            sum += mask[static_cast<size_t>(y + dy) * img.width + x + dx];
                if (sum > 0) img.Blend(x, y, colour, std::min(sum / 49.0f * 0.9f, 0.6f));
            }
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float m = mask[static_cast<size_t>(y) * img.width + x];
                if (m > 0) img.Blend(x, y, Lerp(colour, kWhite, 0.35f), m);
            }
    }

private:
    std::unique_ptr<text::FontFace> face;
};

// A dark glass sign with a border in the colour.
Image Sign(int w, int h, Rgba8 colour, const Lettering& font, const std::string& words, int size)
{
    Image img(w, h);
    Shape(img, Alpha(kGlass, 0.78f), 0.0f,
          [&](float x, float y) { return BoxDistance(x, y, 6, 6, w - 6.0f, h - 6.0f) - 6.0f; });
    Shape(img, colour, 4.0f, [&](float x, float y) {
        return std::fabs(BoxDistance(x, y, 8, 8, w - 8.0f, h - 8.0f) - 4.0f) - 1.5f;
    });
    // Hazard ticks at both ends, where the sign is long enough for them.
    for (int side = 0; side < (w >= 300 ? 2 : 0); ++side) {
        const float x0 = side == 0 ? 18.0f : w - 18.0f - 24.0f;
        for (int k = 0; k < 3; ++k) {
            const float x = x0 + k * 9.0f;
            Shape(img, Alpha(colour, 0.8f), 0.0f, [&](float px, float py) {
                return SegmentDistance(px, py, x, h - 16.0f, x + 8.0f, 16.0f) - 2.0f;
            });
        }
    }
    font.Centred(img, words, size, w * 0.5f, h * 0.5f + size * 0.36f, colour);
    return img;
}

// ---- Bars

// A bar frame: a thin bright rim around a window the size of the fill, transparent inside
// so the fill shows whether it is drawn under or over the frame, end caps and a faint
// glass backing outside the window.
Image BarFrame(int w, int h, int fillW, int fillH, Rgba8 colour)
{
    Image img(w, h);
    const float x0 = (w - fillW) * 0.5f, y0 = (h - fillH) * 0.5f;
    const float x1 = x0 + fillW, y1 = y0 + fillH;
    Shape(img, Alpha(kGlass, 0.55f), 0.0f, [&](float x, float y) {
        const float outer = BoxDistance(x, y, 3, 3, w - 3.0f, h - 3.0f) - 2.0f;
        const float window = BoxDistance(x, y, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
        return std::max(outer, -window);
    });
    Shape(img, colour, 3.0f, [&](float x, float y) {
        return std::fabs(BoxDistance(x, y, x0 - 3, y0 - 3, x1 + 3, y1 + 3)) - 1.0f;
    });
    for (int side = 0; side < 2; ++side) {
        const float cx = side == 0 ? 4.0f : w - 4.0f;
        Shape(img, colour, 2.0f,
              [&](float x, float y) { return BoxDistance(x, y, cx - 1.5f, 5, cx + 1.5f, h - 5.0f); });
    }
    return img;
}

// A fill: a gradient from dark to bright along the bar, a highlight in its upper third
// and fine segment lines.
Image BarFill(int w, int h, Rgba8 dark, Rgba8 bright)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float t = (x + 0.5f) / w;
            Rgba8 c = Lerp(dark, bright, 0.35f + 0.65f * t);
            const float v = (y + 0.5f) / h;
            const float sheen = std::max(0.0f, 1.0f - std::fabs(v - 0.28f) / 0.22f);
            c = Lerp(c, kWhite, 0.45f * sheen);
            if (v > 0.8f) c = Lerp(c, dark, (v - 0.8f) / 0.2f * 0.6f);
            if (x % 12 == 11) c = Lerp(c, dark, 0.5f);
            img.Set(x, y, c);
        }
    return img;
}

// ---- Full-window overlays: clear in the middle, coloured towards the edges.

Image Vignette(Rgba8 colour, float inner, float strength, uint32_t seed, float streaks)
{
    const int w = 512, h = 288;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w * 2.0f - 1.0f, v = (y + 0.5f) / h * 2.0f - 1.0f;
            const float r = std::sqrt(u * u * 0.8f + v * v * 1.2f);
            float a = std::clamp((r - inner) / (1.25f - inner), 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);
            const float noise = assetgen::FractalNoise(x / 40.0f, y / 40.0f, 4, seed);
            a *= 0.7f + 0.6f * noise;
            if (streaks > 0.0f) {
                const float angle = std::atan2(v, u);
                const float ray = assetgen::ValueNoise(angle * 9.0f + 20.0f, 0.5f, seed + 7u);
                a = std::max(a, streaks * std::pow(ray, 4.0f) * std::clamp(r - inner * 0.6f, 0.0f, 1.0f));
            }
            const Rgba8 c = Lerp(colour, kWhite, std::max(0.0f, noise - 0.6f));
            img.Set(x, y, Alpha(c, std::clamp(a * strength, 0.0f, 1.0f)));
        }
    return img;
}

// The shield's surface lit by a hit: a honeycomb of thin, soft edges that shows only where
// the vignette is strong (towards the screen's edges), fading out before its clear middle,
// never a grid over the whole view.
void ShieldCells(Image& img, Rgba8 colour)
{
    constexpr float kCell = 22.0f;  // hexagon circumradius in texels
    constexpr float kSqrt3 = 1.7320508f;
    const float inradius = kCell * kSqrt3 / 2.0f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Axial coordinates of a pointy-top lattice, rounded to the nearest centre.
            const float q = (kSqrt3 / 3.0f * px - py / 3.0f) / kCell, r = (2.0f / 3.0f * py) / kCell;
            float cx = q, cz = r, cy = -q - r;
            float rx = std::round(cx), ry = std::round(cy), rz = std::round(cz);
            const float ex = std::fabs(rx - cx), ey = std::fabs(ry - cy), ez = std::fabs(rz - cz);
            if (ex > ey && ex > ez)
                rx = -ry - rz;
            else if (ey <= ez)
                rz = -rx - ry;
            const float hx = kCell * kSqrt3 * (rx + rz / 2.0f), hy = kCell * 1.5f * rz;
            const float lx = px - hx, ly = py - hy;
            // Distance to the hexagon's nearest side along its three side normals.
            const float h = std::max({std::fabs(lx), std::fabs(0.5f * lx + kSqrt3 / 2.0f * ly),
                                      std::fabs(-0.5f * lx + kSqrt3 / 2.0f * ly)});
            const float line = std::clamp(1.0f - (inradius - h) / 1.6f, 0.0f, 1.0f);
            if (line <= 0.0f) continue;
            const float under = img.At(x, y).a / 255.0f;
            img.Blend(x, y, colour, line * under * under * 0.3f);
        }
}

// ---- Crosshair and hit marker (256 x 256, drawn at a quarter of that size).

Image CrossHair()
{
    Image img(256, 256);
    const float c = 128.0f;
    Shape(img, kCyan, 10.0f, [&](float x, float y) {
        // The ring, broken where the four ticks cross it.
        const float quarter = 3.14159265f * 0.5f;
        const float angle = std::fmod(std::atan2(y - c, x - c) + 4.0f * quarter, quarter);
        const bool inGap = std::min(angle, quarter - angle) < 0.22f;
        float d = inGap ? 1e9f : std::fabs(std::hypot(x - c, y - c) - 70.0f) - 4.0f;
        d = std::min(d, SegmentDistance(x, y, c - 104, c, c - 46, c) - 5.0f);
        d = std::min(d, SegmentDistance(x, y, c + 46, c, c + 104, c) - 5.0f);
        d = std::min(d, SegmentDistance(x, y, c, c - 104, c, c - 46) - 5.0f);
        d = std::min(d, SegmentDistance(x, y, c, c + 46, c, c + 104) - 5.0f);
        return std::min(d, std::hypot(x - c, y - c) - 7.0f);
    });
    return img;
}

Image HitMarker()
{
    Image img(256, 256);
    const float c = 128.0f, a = 30.0f, b = 80.0f;
    Shape(img, kWhite, 12.0f, [&](float x, float y) {
        float d = 1e9f;
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2)
                d = std::min(d, SegmentDistance(x, y, c + sx * a, c + sy * a, c + sx * b, c + sy * b) - 7.0f);
        return d;
    });
    return img;
}

void Generate(const std::filesystem::path& assets)
{
    const Lettering font;

    Write(assets, "mission_arrow.dds", Chevron(kAmber, 14.0f));
    Write(assets, "mission_frame_corner.dds", Corner(128, 44.0f, 7.0f, kAmber));
    Write(assets, "enemy_arrow.dds", Chevron(kRed, 0.0f));
    Write(assets, "missile_lock_corner.dds", Corner(32, 13.0f, 3.0f, Lerp(kRed, kAmber, 0.3f)));
    {
        // The left bracket of an enemy; the right one is the same turned half a turn.
        Image img(32, 64);
        Shape(img, kRed, 4.0f, [&](float x, float y) {
            return std::min({SegmentDistance(x, y, 12, 8, 12, 56), SegmentDistance(x, y, 12, 8, 24, 8),
                             SegmentDistance(x, y, 12, 56, 24, 56)}) -
                   2.5f;
        });
        Write(assets, "enemy_marker.dds", img);
    }

    Write(assets, "crosshair.dds", CrossHair());
    Write(assets, "hit_marker.dds", HitMarker());
    Write(assets, "missile_warning.dds", Sign(160, 48, kRed, font, "MISSILE", 22));
    Write(assets, "out_of_bounds.dds", Sign(508, 108, kAmber, font, "OUT OF BOUNDS", 38));

    const Rgba8 deepGreen{10, 70, 25, 255}, deepCyan{10, 50, 100, 255}, deepAmber{110, 60, 5, 255};
    Write(assets, "resource_bar_frame.dds", BarFrame(264, 36, 240, 20, kAmber));
    Write(assets, "resource_bar_fill.dds", BarFill(240, 20, deepAmber, kAmber));
    Write(assets, "health_bar_frame.dds", BarFrame(264, 36, 240, 20, kGreen));
    Write(assets, "health_bar_fill.dds", BarFill(240, 20, deepGreen, kGreen));
    Write(assets, "shield_bar_frame.dds", BarFrame(264, 36, 240, 20, kCyan));
    Write(assets, "shield_bar_fill.dds", BarFill(240, 20, deepCyan, kCyan));
    Write(assets, "over_shield_fill.dds",
          BarFill(240, 20, Rgba8{70, 40, 140, 255}, Rgba8{220, 180, 255, 255}));

    Image shieldHit = Vignette(kCyan, 0.55f, 0.85f, 31u, 0.0f);
    ShieldCells(shieldHit, kWhite);
    Write(assets, "screen_hit.dds", shieldHit);
    Write(assets, "damaged_overlay.dds", Vignette(Rgba8{200, 20, 10, 255}, 0.45f, 1.0f, 32u, 0.0f));
    Write(assets, "playerShieldsFailingSolar01.dds",
          Vignette(Rgba8{255, 150, 40, 255}, 0.2f, 0.95f, 33u, 0.8f));
}

}  // namespace

ASSETGEN_REGISTER(HudInstrumentArt, Generate);

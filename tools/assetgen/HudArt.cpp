// HUD family of the asset generator: the backgrounds of the missions panel, the dialogue
// box and the upgrades panel, the dialogue portraits (each the size of the box, the face
// in its left square), the two decorative frames of the lower corners and the checkpoint
// sign. The look of the menus: deep blue glass, cyan edges and glows, warm accents.
#include <algorithm>
#include <cmath>
#include <string>

#include "DdsWriter.h"
#include "Generator.h"
#include "Image.h"

namespace {

using namespace assetgen;

const std::string kGui = "Graphics/Sprites/GUI/";

const Rgba8 kCyan{90, 210, 255, 255};
const Rgba8 kIce{215, 245, 255, 255};
const Rgba8 kAmber{255, 190, 90, 255};

float Smooth(float edge0, float edge1, float v)
{
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance to a rectangle with cut (chamfered) corners, centred at (cx, cy).
float ChamferedBox(float px, float py, float cx, float cy, float halfW, float halfH, float cut)
{
    const float dx = std::fabs(px - cx) - halfW, dy = std::fabs(py - cy) - halfH;
    const float box = std::max(dx, dy);
    // The corner cut: a 45 degree plane through the corner region.
    const float corner = (std::fabs(px - cx) + std::fabs(py - cy) - (halfW + halfH - cut)) * 0.70710678f;
    return std::max(box, corner);
}

// A glass panel: a dark translucent body with faint scan lines, a bright rim and a soft
// outer glow, all from the one distance field.
Image GlassPanel(int width, int height, float cut, Rgba8 rim, uint32_t seed)
{
    Image img(width, height);
    const float cx = width / 2.0f, cy = height / 2.0f;
    const float halfW = width / 2.0f - 8.0f, halfH = height / 2.0f - 8.0f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = ChamferedBox(px, py, cx, cy, halfW, halfH, cut);
            const float inside = 1.0f - Smooth(-0.75f, 0.75f, d);
            const float shade = 0.55f + 0.45f * (1.0f - py / height);
            const float scan = (y % 4 == 0) ? 0.85f : 1.0f;
            const float grain = 0.9f + 0.1f * HashFraction(x, y, seed);
            if (inside > 0.0f) {
                const float v = shade * scan * grain;
                img.Blend(x, y, ToRgba8(0.03f * v, 0.08f * v, 0.2f * v, 0.78f), inside);
            }
            // Rim: a thin bright line on the edge, a second faint one inset.
            const float rimLine = 1.0f - Smooth(0.6f, 2.0f, std::fabs(d));
            const float inner = 1.0f - Smooth(0.3f, 1.2f, std::fabs(d + 6.0f));
            const float glow = d > 0.0f ? std::exp(-d / 3.0f) * 0.6f : 0.0f;
            if (glow > 0.0f) img.Blend(x, y, rim, glow);
            if (inner > 0.0f) img.Blend(x, y, Rgba8{rim.r, rim.g, rim.b, 90}, inner);
            if (rimLine > 0.0f) img.Blend(x, y, Rgba8{kIce.r, kIce.g, kIce.b, 235}, rimLine);
        }
    }
    return img;
}

// A strip of accent lines along a panel's lower edge, clear of its texts.
void AccentStrip(Image& img, float x, float y, float length, Rgba8 colour)
{
    img.Line(x, y, x + length, y, 2.0f, colour);
    for (int i = 0; i < 3; ++i)
        img.FillRect(static_cast<int>(x + length + 8 + i * 9), static_cast<int>(y - 2), 5, 4, colour);
}

// A stylised pilot's head in a helmet, in a square of `size` at (ox, oy): helmet shell,
// visor, collar and a lit face inside the visor. The colours tell the speakers apart.
void Portrait(Image& img, int ox, int oy, int size, Rgba8 helmet, Rgba8 visor, Rgba8 backdrop, uint32_t seed)
{
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / s, v = (y + 0.5f) / s;
            // Backdrop: a round frame with a radial gradient.
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            const float disc = 1.0f - Smooth(0.44f, 0.45f, r);
            if (disc <= 0.0f) continue;
            const float noise = 0.85f + 0.15f * ValueNoise(u * 12.0f, v * 12.0f, seed);
            const float fade = (1.0f - r * 1.4f) * noise;
            img.Blend(ox + x, oy + y,
                      Rgba8{static_cast<uint8_t>(backdrop.r * fade), static_cast<uint8_t>(backdrop.g * fade),
                            static_cast<uint8_t>(backdrop.b * fade), 230},
                      disc);
            // Shoulders and collar.
            const float shoulders =
                (v > 0.78f) ? 1.0f - Smooth(0.30f, 0.32f, std::fabs(u - 0.5f) - (v - 0.78f) * 0.9f) : 0.0f;
            if (shoulders > 0.0f) img.Blend(ox + x, oy + y, helmet, shoulders * disc * 0.85f);
            // Helmet: an ellipse, lit from the upper left.
            const float hx = (u - 0.5f) / 0.25f, hy = (v - 0.47f) / 0.29f;
            const float shell = 1.0f - Smooth(0.96f, 1.0f, hx * hx + hy * hy);
            if (shell > 0.0f) {
                const float light = std::clamp(0.65f - 0.35f * hx - 0.3f * hy, 0.3f, 1.0f);
                img.Blend(
                    ox + x, oy + y,
                    Rgba8{static_cast<uint8_t>(helmet.r * light), static_cast<uint8_t>(helmet.g * light),
                          static_cast<uint8_t>(helmet.b * light), 255},
                    shell * disc);
            }
            // Visor: a wide band across the helmet with a sheen and a glimpse of the face.
            const float vx = (u - 0.5f) / 0.19f, vy = (v - 0.49f) / 0.09f;
            const float band = 1.0f - Smooth(0.9f, 1.0f, vx * vx + vy * vy * vy * vy);
            if (band > 0.0f) {
                const float sheen = std::exp(-std::pow((u - v * 0.6f - 0.12f) * 9.0f, 2.0f));
                const float eyes = std::exp(-std::pow((std::fabs(u - 0.5f) - 0.07f) * 40.0f, 2.0f) -
                                            std::pow((v - 0.49f) * 45.0f, 2.0f));
                Rgba8 c = visor;
                c.r = static_cast<uint8_t>(std::min(255.0f, c.r + 120.0f * sheen + 160.0f * eyes));
                c.g = static_cast<uint8_t>(std::min(255.0f, c.g + 120.0f * sheen + 160.0f * eyes));
                c.b = static_cast<uint8_t>(std::min(255.0f, c.b + 120.0f * sheen + 120.0f * eyes));
                img.Blend(ox + x, oy + y, c, band * disc);
            }
        }
    }
    // A ring around the portrait.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot((x + 0.5f) / s - 0.5f, (y + 0.5f) / s - 0.5f) * s;
            const float ring = 1.0f - Smooth(0.5f, 1.8f, std::fabs(r - 0.445f * s));
            if (ring > 0.0f) img.Blend(ox + x, oy + y, kCyan, ring);
        }
    }
}

// A box-sized portrait picture: transparent but for the face in the left square.
Image PortraitCard(Rgba8 helmet, Rgba8 visor, Rgba8 backdrop, uint32_t seed)
{
    Image img(720, 180);
    Portrait(img, 14, 10, 160, helmet, visor, backdrop, seed);
    return img;
}

// A corner frame for the lower left (mirrored for the right): an angled bracket along
// the bottom and up the outer side, with tick marks and a glow, open towards the screen.
Image CornerFrame(bool mirrored)
{
    const int width = 548, height = 288;
    Image img(width, height);
    const auto X = [&](float x) { return mirrored ? width - x : x; };
    const Rgba8 line{kCyan.r, kCyan.g, kCyan.b, 220};
    const Rgba8 faint{kCyan.r, kCyan.g, kCyan.b, 70};
    // The main bracket: up the side, a bevel, along the bottom, a step down.
    const float pts[][2] = {{20, 40}, {20, 230}, {60, 268}, {330, 268}, {352, 250}, {520, 250}};
    for (int i = 0; i + 1 < 6; ++i) {
        img.Line(X(pts[i][0]), pts[i][1], X(pts[i + 1][0]), pts[i + 1][1], 9.0f, faint);
        img.Line(X(pts[i][0]), pts[i][1], X(pts[i + 1][0]), pts[i + 1][1], 3.0f, line);
    }
    // An inner thinner line and tick marks along the bottom.
    img.Line(X(36), 70, X(36), 222, 1.5f, faint);
    img.Line(X(68), 254, X(320), 254, 1.5f, faint);
    for (int i = 0; i < 12; ++i) {
        const float x = 80.0f + i * 20.0f;
        img.Line(X(x), 258, X(x), i % 3 == 0 ? 246.0f : 251.0f, 1.5f, line);
    }
    // A warm light at the bevel.
    img.RadialGlow(X(40), 249, 26, Rgba8{kAmber.r, kAmber.g, kAmber.b, 200});
    img.FillCircle(X(40), 249, 4, kAmber);
    return img;
}

// The checkpoint sign: a glowing ring with a check mark.
Image CheckpointSign()
{
    const int size = 108;
    Image img(size, size);
    const float c = size / 2.0f;
    img.RadialGlow(c, c, 54, Rgba8{kCyan.r, kCyan.g, kCyan.b, 120});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            const float ring = 1.0f - Smooth(1.0f, 2.5f, std::fabs(r - 40.0f));
            const float body = 1.0f - Smooth(37.0f, 38.0f, r);
            if (body > 0.0f) img.Blend(x, y, Rgba8{8, 24, 52, 200}, body);
            if (ring > 0.0f) img.Blend(x, y, kIce, ring);
        }
    }
    img.Line(33, 56, 48, 72, 11.0f, Rgba8{kCyan.r, kCyan.g, kCyan.b, 110});
    img.Line(48, 72, 77, 37, 11.0f, Rgba8{kCyan.r, kCyan.g, kCyan.b, 110});
    img.Line(33, 56, 48, 72, 6.0f, kIce);
    img.Line(48, 72, 77, 37, 6.0f, kIce);
    return img;
}

void Write(const std::filesystem::path& assets, const std::string& name, const Image& img)
{
    DdsOptions options;
    options.srgb = true;
    WriteDds(assets, kGui + name, img, options);
}

void Generate(const std::filesystem::path& assets)
{
    {
        Image panel = GlassPanel(420, 200, 22.0f, kCyan, 11);
        AccentStrip(panel, 40, 176, 250, kCyan);
        Write(assets, "missions_panel.dds", panel);
    }
    Write(assets, "dialogue_box.dds", GlassPanel(720, 180, 26.0f, kCyan, 12));
    {
        // Drawn at 0.8 of its size, like the dialogue box.
        Image panel = GlassPanel(450, 150, 22.5f, kAmber, 13);
        AccentStrip(panel, 50, 125, 250, kAmber);
        Write(assets, "upgrades_panel.dds", panel);
    }
    Write(assets, "portrait_commander.dds",
          PortraitCard({70, 90, 120, 255}, {200, 150, 40, 255}, {30, 70, 140, 255}, 21));
    Write(assets, "portrait_pilot.dds",
          PortraitCard({210, 215, 225, 255}, {30, 110, 190, 255}, {20, 110, 150, 255}, 22));
    Write(assets, "portrait_raider.dds",
          PortraitCard({120, 40, 40, 255}, {220, 60, 30, 255}, {110, 30, 40, 255}, 23));
    Write(assets, "left_frame.dds", CornerFrame(false));
    Write(assets, "right_frame.dds", CornerFrame(true));
    Write(assets, "checkpoint_sprite.dds", CheckpointSign());
}

}  // namespace

ASSETGEN_REGISTER(HudArt, Generate);

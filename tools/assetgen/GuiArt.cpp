// GUI family of the asset generator: the splash logos, the loading images, the title,
// pause, options, help and game-over screens, the menu buttons with their labels, the
// highlight arrows, the option arrows and the mouse reticle. One look throughout: deep
// blue space, cyan edges and glows, magenta accents. Labels are rasterised with FreeType
// from the DejaVu faces. Every file is sRGB colour at the size the screens draw it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DdsWriter.h"
#include "Generator.h"
#include "Image.h"
#include "platform/text/FontFace.h"

namespace {

using namespace assetgen;
using text::FontFace;

// Angles in this file are radians measured with y growing downwards, so kPi / 2 points down the
// image and -kPi / 2 points up.
constexpr float kPi = 3.14159265358979f;
// Write puts this prefix before each file name, so the trailing slash is needed. WriteFile creates
// the folders.
const std::string kGui = "Graphics/Sprites/GUI/";

const Rgba8 kCyan{90, 210, 255, 255};
const Rgba8 kIce{215, 245, 255, 255};
const Rgba8 kMagenta{255, 127, 255, 255};
// Fills the background of the logos and also serves as the "hole" colour: StudioWordmark paints
// its inner diamond in kDeep to make the emblem look hollow.
const Rgba8 kDeep{6, 10, 26, 255};

// Scales the colour's own alpha instead of replacing it, so a colour that is already half
// transparent gets fainter still. The result is truncated: kCyan at 0.35 gives 0.35 * 255 = 89.25,
// stored as 89. The clamp keeps the cast within a byte.
Rgba8 WithAlpha(Rgba8 c, float a)
{
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * c.a)};
}

// Blends all four channels, alpha included. t is clamped, so callers may pass values slightly
// outside 0 to 1, as Panel can at its edges.
Rgba8 Mix(Rgba8 a, Rgba8 b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // The subtraction is done in int, so a falling channel works: x = 200, y = 100, t = 0.5 gives
    // 200 - 50 = 150. With t in range the result stays between x and y and fits a byte.
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// ---- Coverage masks: shapes and text are drawn into a mask, then glowed and filled.

struct Mask {
    int width, height;
    // Coverage from 0 (empty) to 1 (full), stored row by row. It carries no colour; that comes in
    // when Paint applies the mask to an image.
    std::vector<float> v;
    Mask(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h, 0.0f) {}
    // No bounds check, so the caller must keep x and y inside the mask. Get and Max are the forms
    // for coordinates that may fall outside.
    float& At(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
    float Get(int x, int y) const
    {
        // Outside the mask counts as empty. Blur and Arrow rely on this when they read past the
        // borders, and Paint when the mask is smaller than the image.
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return v[static_cast<size_t>(y) * width + x];
    }
    void Max(int x, int y, float c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        float& d = At(x, y);
        // Keeps the larger coverage instead of adding, so overlapping shapes and letters merge
        // without bright seams, and drawing the same shape twice changes nothing.
        d = std::max(d, std::clamp(c, 0.0f, 1.0f));
    }
};

// Box blur, run three times: close to a Gaussian of about the radius.
Mask Blur(const Mask& m, int radius)
{
    // Each pass blurs rows from a into b, then columns from b back into a, so a holds the finished
    // result after every pass. Three passes spread a pixel up to 3 * radius away: a glow of radius
    // 5 needs about 15 clear pixels around the shape or the image border cuts it off.
    Mask a = m, b(m.width, m.height);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < m.height; ++y) {
            float sum = 0;
            // The first window, centred on x = 0. Its left part lies outside the mask and reads as
            // zero, so coverage fades towards the borders.
            for (int x = -radius; x <= radius; ++x) sum += a.Get(x, y);
            for (int x = 0; x < m.width; ++x) {
                b.At(x, y) = sum / static_cast<float>(2 * radius + 1);
                // Slides the window one pixel: the sample entering on the right is added and the
                // one leaving on the left is dropped. The cost per pixel therefore doesn't grow
                // with the radius. This must come after the write above, which needs the window
                // still centred on x.
                sum += a.Get(x + radius + 1, y) - a.Get(x - radius, y);
            }
        }
        for (int x = 0; x < m.width; ++x) {
            float sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += b.Get(x, y);
            for (int y = 0; y < m.height; ++y) {
                a.At(x, y) = sum / static_cast<float>(2 * radius + 1);
                sum += b.Get(x, y + radius + 1) - b.Get(x, y - radius);
            }
        }
    }
    return a;
}

// Mask pixel (x, y) colours image pixel (x, y) with no offset or scaling, which is why callers
// make the mask the same size as the image.
void Paint(Image& img, const Mask& m, Rgba8 c, float strength = 1.0f)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The product is not clamped here, so a strength above 1, such as Title's default 1.4,
            // pushes the faint outer parts of a blurred mask up and makes the glow fuller.
            const float k = m.Get(x, y) * strength;
            if (k > 0.0f) img.Blend(x, y, c, k);
        }
}

// The mask with a soft glow under it, then the mask itself.
void PaintGlowing(Image& img, const Mask& m, Rgba8 fill, Rgba8 glow, int radius, float glowStrength)
{
    // The glow goes first so that the crisp shape covers its middle and the glow shows just around
    // the edges.
    Paint(img, Blur(m, radius), glow, glowStrength);
    Paint(img, m, fill);
}

// Polygon fill with 4 x 4 samples per pixel (even-odd rule).
void FillPolygon(Mask& m, const std::vector<std::array<float, 2>>& pts)
{
    // Bounding box of the points. An empty list leaves the limits crossed over, so the loops below
    // never run and nothing is drawn.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : pts) {
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
    }
    // The box is cut to the mask, so polygons may lie partly or wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
              x1 = std::min(m.width - 1, static_cast<int>(maxX));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
              y1 = std::min(m.height - 1, static_cast<int>(maxY));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625
                    // and 0.875. An edge on a whole pixel coordinate therefore falls between
                    // samples and stays sharp.
                    const float px = x + (sx + 0.5f) / 4.0f, py = y + (sy + 0.5f) / 4.0f;
                    bool in = false;
                    // Walks the edges with j trailing one behind i. Starting j at the last point
                    // closes the outline, so callers don't repeat the first point.
                    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                        const auto& a = pts[i];
                        const auto& b = pts[j];
                        // Counts edges that cross the sample's row to its right; an odd count
                        // means inside. The first test needs the two ends on different sides of
                        // py, which also rules out horizontal edges and so keeps the division from
                        // having a zero divisor.
                        if ((a[1] > py) != (b[1] > py) &&
                            px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0])
                            in = !in;
                    }
                    inside += in;
                }
            // The count becomes coverage: 8 of 16 samples inside give 0.5, which smooths slanted
            // edges.
            if (inside) m.Max(x, y, inside / 16.0f);
        }
}

// Signed distance to a rounded rectangle (negative inside).
float RoundedRectDistance(float px, float py, float x0, float y0, float w, float h, float r)
{
    // Measures from a rectangle shrunk by r on each side, then takes r off again, which rounds the
    // corners. For a 100 x 40 box at the origin with r = 10, the point (100, 20) gives qx = 10, qy
    // = -10 and a distance of 0, on the edge; the centre gives -10 - 10 = -20. r must be no more
    // than half the shorter side.
    const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A panel: vertical gradient inside a rounded rectangle, a glowing border.
void Panel(Image& img, float x0, float y0, float w, float h, float r, Rgba8 top, Rgba8 bottom, Rgba8 border,
           float borderWidth, float glow)
{
    // The border is collected in its own mask while the fill goes straight to the image, so that
    // the border and its glow can be laid over the finished fill.
    Mask edge(img.width, img.height);
    // The two extra pixels on each side leave room for the smoothed edge. The limits are cut to
    // the image because Max checks bounds but the loop also blends into the image.
    for (int y = std::max(0, static_cast<int>(y0) - 2);
         y < std::min(img.height, static_cast<int>(y0 + h) + 2); ++y)
        for (int x = std::max(0, static_cast<int>(x0) - 2);
             x < std::min(img.width, static_cast<int>(x0 + w) + 2); ++x) {
            const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, x0, y0, w, h, r);
            // Turns distance into a one-pixel smooth edge: d = 0 gives half coverage, d = -0.5 or
            // less gives full.
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (inside > 0) {
                const float t = (y + 0.5f - y0) / h;
                // A faint horizontal sheen in the upper third.
                Rgba8 c = Mix(top, bottom, t);
                // The sheen peaks at t = 0.22 with 12% of kIce and falls to nothing at 0.45, where
                // 1 - 0.23 / 0.23 = 0, so it meets the plain gradient without a visible step.
                if (t < 0.45f) c = Mix(c, Mix(c, kIce, 0.12f), 1.0f - std::fabs(t - 0.22f) / 0.23f);
                img.Blend(x, y, c, inside);
            }
            // The border lies wholly inside the outline, centred half its width in. For a width of
            // 3, coverage is full at d = -1.5 and drops to 0.5 at d = 0 and at d = -3, its two
            // edges.
            edge.Max(x, y,
                     std::clamp(borderWidth * 0.5f + 0.5f - std::fabs(d + borderWidth * 0.5f), 0.0f, 1.0f));
        }
    // A glow of 0 skips the blur altogether, as for the unlit segments of LoadingStrip.
    if (glow > 0) Paint(img, Blur(edge, 4), border, glow);
    Paint(img, edge, border);
}

// ---- Text

class Lettering {
public:
    explicit Lettering(const char* file)
    {
        // Folders where Linux distributions install the DejaVu fonts, tried in order; the first
        // file that loads is used.
        const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                              "/usr/share/fonts/dejavu/"};
        for (const char* d : dirs) {
            face = FontFace::Load(std::string(d) + file, 0);
            if (face) break;
        }
        // A missing font is not fatal. face stays null, Width returns 0 and Draw does nothing, so
        // the pictures are still written, without text.
        if (!face)
            std::fprintf(stderr, "assetgen: the DejaVu font %s is missing; labels are left out\n", file);
    }

    float Width(const std::string& s, int size, float tracking = 0) const
    {
        if (!face) return 0;
        float w = 0;
        // Adds up the same advances Draw uses, with no kerning in either, so centred text lands
        // where it was measured. Each byte is one character code, so labels must stay plain ASCII.
        // The cast stops bytes above 127 from turning negative.
        for (char c : s) w += face->Rasterise(static_cast<unsigned char>(c), size).advance + tracking;
        // Tracking goes between letters, so the one added after the last letter is taken off:
        // "EXIT" at 1.5 gains 4.5 pixels, not 6. Otherwise centred text would sit slightly to the
        // left.
        return w - (s.empty() ? 0 : tracking);
    }

    // Text with its baseline at y, starting at x; tracking adds space between letters.
    void Draw(Mask& m, const std::string& s, int size, float x, float y, float tracking = 0) const
    {
        if (!face) return;
        // The pen keeps its fraction and is rounded separately for each glyph, so rounding errors
        // don't add up along a long label.
        float pen = x;
        for (char c : s) {
            const text::GlyphBitmap g = face->Rasterise(static_cast<unsigned char>(c), size);
            // g.left moves the bitmap right from the pen and g.top lifts its first row above the
            // baseline. Subtracting g.top is right because y grows downwards.
            const int gx = static_cast<int>(std::lround(pen)) + g.left,
                      gy = static_cast<int>(std::lround(y)) - g.top;
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col)
                    m.Max(gx + col, gy + row, g.coverage[static_cast<size_t>(row) * g.width + col] / 255.0f);
            pen += g.advance + tracking;
        }
    }

    // Centred on cx, the capitals' middle on cy.
    void DrawCentred(Mask& m, const std::string& s, int size, float cx, float cy, float tracking = 0) const
    {
        // Puts the baseline 0.36 of the size below cy, half of a capital height taken as 0.72 of
        // the size. A button label of size 30 centred on 128 gets its baseline at 138.8, drawn at
        // 139.
        Draw(m, s, size, cx - Width(s, size, tracking) * 0.5f, cy + size * 0.36f, tracking);
    }

private:
    std::unique_ptr<FontFace> face;
};

const Lettering& Bold()
{
    // Loaded on first use and kept until exit, so every label shares one face and a missing font
    // is reported once, not for each label.
    static Lettering l("DejaVuSans-Bold.ttf");
    return l;
}
const Lettering& Book()
{
    static Lettering l("DejaVuSans.ttf");
    return l;
}

// One-line centred heading in the bold face. cy is the middle of the capitals, not the baseline,
// unlike the y given to Words.
void Title(Image& img, const std::string& s, int size, float cx, float cy, Rgba8 fill, Rgba8 glow,
           float tracking, int glowRadius = 8, float glowStrength = 1.4f)
{
    Mask m(img.width, img.height);
    Bold().DrawCentred(m, s, size, cx, cy, tracking);
    PaintGlowing(img, m, fill, glow, glowRadius, glowStrength);
}

// Left-aligned text without a glow, placed by its baseline, so bold and regular words given the
// same value line up in one row.
void Words(Image& img, const Lettering& font, const std::string& s, int size, float x, float baseline,
           Rgba8 fill)
{
    Mask m(img.width, img.height);
    font.Draw(m, s, size, x, baseline);
    Paint(img, m, fill);
}

// ---- Space

// Deep space: a vertical gradient, two-colour nebula from low-resolution noise, stars.
void Space(Image& img, uint32_t seed, Rgba8 nebulaA, Rgba8 nebulaB, float nebula, int stars)
{
    const int step = 4;  // noise on a coarse grid, bilinear between
    // The two extra cells let the interpolation read ix + 1 and iy + 1 at the far edge. At width
    // 1920 there are 482 columns; x = 1919 falls at 479.75 and reads columns 479 and 480.
    const int gw = img.width / step + 2, gh = img.height / step + 2;
    std::vector<float> na(static_cast<size_t>(gw) * gh), nb(na.size());
    // The longer side always spans three noise units, so the clouds keep the same proportions on a
    // 512 logo and a 1920 screen.
    const float scale = 3.0f / static_cast<float>(std::max(img.width, img.height));
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            const float x = gx * step * scale, y = gy * step * scale;
            na[static_cast<size_t>(gy) * gw + gx] = FractalNoise(x, y, 5, seed);
            // A different scale, offset and seed give the second cloud its own shape, so the two
            // colours don't simply lie on top of each other.
            nb[static_cast<size_t>(gy) * gw + gx] = FractalNoise(x * 1.7f + 9, y * 1.7f + 3, 5, seed + 77);
        }
    auto sample = [&](const std::vector<float>& n, int x, int y) {
        // Weights the four surrounding grid values by the pixel's position in its cell: x = 6
        // gives 1.5, halfway between columns 1 and 2.
        const float fx = static_cast<float>(x) / step, fy = static_cast<float>(y) / step;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = fx - ix, ty = fy - iy;
        auto at = [&](int a, int b) { return n[static_cast<size_t>(b) * gw + a]; };
        return (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
               (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
    };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float t = static_cast<float>(y) / img.height;
            // Set replaces what was there, so Space has to run before anything else is drawn on
            // the image.
            img.Set(x, y, Mix(Rgba8{4, 6, 18, 255}, Rgba8{10, 16, 40, 255}, t));
            // The offset leaves empty sky between clouds: noise below about 0.34 gives nothing
            // here, and below 0.375 for the second cloud. The clamp must come before pow, which
            // has no real result for a negative base with this exponent.
            const float a = std::pow(std::clamp(sample(na, x, y) * 1.6f - 0.55f, 0.0f, 1.0f), 1.5f);
            const float b = std::pow(std::clamp(sample(nb, x, y) * 1.6f - 0.6f, 0.0f, 1.0f), 1.5f);
            img.Add(x, y, nebulaA.r / 255.0f * a * nebula, nebulaA.g / 255.0f * a * nebula,
                    nebulaA.b / 255.0f * a * nebula);
            img.Add(x, y, nebulaB.r / 255.0f * b * nebula, nebulaB.g / 255.0f * b * nebula,
                    nebulaB.b / 255.0f * b * nebula);
        }
    for (int i = 0; i < stars; ++i) {
        // Every property of a star comes from its index, a channel number and the seed, not from a
        // random generator with state. The picture is therefore the same on each run. A new
        // property needs a channel number of its own, or it will follow an existing one.
        const float x = HashFraction(i, 1, seed) * img.width, y = HashFraction(i, 2, seed) * img.height;
        const float bright = HashFraction(i, 3, seed);
        const Rgba8 tint =
            Mix(Rgba8{190, 215, 255, 255}, Rgba8{255, 230, 200, 255}, HashFraction(i, 4, seed));
        // The few brightest stars get a halo and a cross of two thin lines, drawn before the disc
        // so that the disc stays on top.
        if (bright > 0.985f) {
            img.RadialGlow(x, y, 10.0f, WithAlpha(tint, 0.5f), 2.5f);
            img.Line(x - 9, y, x + 9, y, 1.0f, WithAlpha(tint, 0.6f));
            img.Line(x, y - 9, x, y + 9, 1.0f, WithAlpha(tint, 0.6f));
        }
        // Squaring the brightness keeps middling stars small: 0.5 gives a radius of 0.675, while 1
        // gives 1.5.
        img.FillCircle(x, y, 0.4f + bright * bright * 1.1f, WithAlpha(tint, 0.35f + 0.65f * bright));
    }
}

// A lit planet with banded surface noise and a thin atmosphere rim.
void Planet(Image& img, float cx, float cy, float r, Rgba8 lit, Rgba8 dark, uint32_t seed)
{
    // Direction to the light, close to unit length: from the upper left and in front of the
    // planet. Its length sets the highest brightness, so keep it near 1 when changing the
    // direction.
    const float lx = -0.6f, ly = -0.5f, lz = 0.62f;
    img.RadialGlow(cx, cy, r * 1.25f, WithAlpha(kCyan, 0.35f), 2.0f);
    const int x0 = static_cast<int>(cx - r - 2), x1 = static_cast<int>(cx + r + 2);
    const int y0 = static_cast<int>(cy - r - 2), y1 = static_cast<int>(cy + r + 2);
    // Limits cut to the image, because a planet may reach beyond it. The large one on the title
    // screen is centred at y = 1280, below the 1080 rows, so just its upper cap shows.
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) {
            const float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r;
            const float d2 = nx * nx + ny * ny;
            // Distance inside the rim in pixels, plus a half: a smooth edge one pixel wide at any
            // radius.
            const float cover = std::clamp((1.0f - std::sqrt(d2)) * r + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Height of the sphere's surface towards the viewer. The max guards the root for rim
            // pixels whose centre is just outside the circle, where 1 - d2 is negative.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - d2));
            const float light = std::clamp(nx * lx + ny * ly + nz * lz, 0.0f, 1.0f);
            // Noise runs much faster down the disc than across it, which stretches it into bands;
            // the nx term tilts them a little.
            const float band = FractalNoise(nx * 2.0f, ny * 9.0f + nx * 1.5f, 4, seed);
            Rgba8 c = Mix(dark, lit, band);
            // The side away from the light keeps 8% of its colour, so it stays faintly visible
            // against space.
            c = Mix(Rgba8{2, 3, 8, 255}, c, 0.08f + 0.92f * light);
            img.Blend(x, y, c, cover);
            // The sixth power holds the atmosphere to the rim: halfway out it is 1/64 of its full
            // strength. It is brighter on the lit side but never wholly gone on the dark one.
            const float rim = std::pow(std::clamp(std::sqrt(d2), 0.0f, 1.0f), 6.0f) * (0.3f + light);
            img.Add(x, y, 0.25f * rim * cover, 0.55f * rim * cover, 0.8f * rim * cover);
        }
}

// A fighter seen from above, nose towards angle (radians, 0 = right), as a mask.
void Ship(Mask& m, float cx, float cy, float size, float angle)
{
    // Outline in units of size, nose at (1, 0) and wings at 0.55 to each side, so size is the
    // distance from the centre to the nose, not the full length.
    const std::vector<std::array<float, 2>> shape = {
        {1.0f, 0.0f},  {0.25f, 0.12f},   {-0.1f, 0.55f},   {-0.35f, 0.55f},  {-0.25f, 0.16f}, {-0.55f, 0.12f},
        {-0.5f, 0.0f}, {-0.55f, -0.12f}, {-0.25f, -0.16f}, {-0.35f, -0.55f}, {-0.1f, -0.55f}, {0.25f, -0.12f},
    };
    std::vector<std::array<float, 2>> pts;
    const float c = std::cos(angle), s = std::sin(angle);
    for (const auto& p : shape)
        pts.push_back({cx + (p[0] * c - p[1] * s) * size, cy + (p[0] * s + p[1] * c) * size});
    FillPolygon(m, pts);
}

void GlowingShip(Image& img, float cx, float cy, float size, float angle)
{
    // Engine trail behind the ship.
    const float bx = cx - std::cos(angle) * size * 0.55f, by = cy - std::sin(angle) * size * 0.55f;
    // The trail is laid before the hull, so the ship covers its start. The puffs run from the tail
    // to about 2.1 sizes further back, shrinking and fading as t grows.
    for (int i = 0; i < 24; ++i) {
        const float t = i / 24.0f;
        img.RadialGlow(bx - std::cos(angle) * size * 2.2f * t, by - std::sin(angle) * size * 2.2f * t,
                       size * (0.35f - 0.25f * t), WithAlpha(kCyan, 0.35f * (1 - t)), 2.0f);
    }
    Mask m(img.width, img.height);
    Ship(m, cx, cy, size, angle);
    PaintGlowing(img, m, Rgba8{200, 215, 235, 255}, kCyan, 3, 0.9f);
}

// ---- Arrows and reticle

// A chevron arrow pointing along angle, filling most of a w x h box.
void Arrow(Image& img, float angle, float length, float width)
{
    // The arrow is centred on the image and may turn any way. length is measured along the
    // pointing direction and width across it, so for the downward arrow length is the vertical
    // extent.
    const float cx = img.width * 0.5f, cy = img.height * 0.5f;
    const std::vector<std::array<float, 2>> shape = {
        {0.5f, 0.0f}, {-0.1f, 0.5f}, {-0.5f, 0.5f}, {0.05f, 0.0f}, {-0.5f, -0.5f}, {-0.1f, -0.5f},
    };
    std::vector<std::array<float, 2>> pts;
    const float c = std::cos(angle), s = std::sin(angle);
    for (const auto& p : shape) {
        // Scaling has to come before the rotation; afterwards length and width would stretch the
        // image's axes instead of the arrow's.
        const float x = p[0] * length, y = p[1] * width;
        pts.push_back({cx + x * c - y * s, cy + x * s + y * c});
    }
    Mask m(img.width, img.height);
    FillPolygon(m, pts);
    PaintGlowing(img, m, kIce, kCyan, 5, 1.6f);
    // A darker inner stroke keeps the shape readable over bright backgrounds.
    Mask inner(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float k =
                m.Get(x, y) -
                0.5f * (m.Get(x - 3, y) + m.Get(x + 3, y) + m.Get(x, y - 3) + m.Get(x, y + 3)) / 2.0f;
            // Picks pixels at least about 3 pixels inside the shape. Deep inside, k = 1 - 0.5 * 4
            // / 2 = 0 and the pixel passes; with one of the four neighbours uncovered k is 0.25
            // and it fails. The tint therefore leaves a bright rim along the outline.
            if (m.Get(x, y) > 0.99f && k < 0.01f) inner.Max(x, y, 0.35f);
        }
    Paint(img, inner, kCyan, 0.6f);
}

Image Reticle()
{
    Image img(32, 32);
    Mask m(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f);
            // A ring of radius 9.5 that fades out 1.1 pixels to either side, followed by a centre
            // dot that is solid to radius 1 and gone at 2.
            m.Max(x, y, std::clamp(1.0f - std::fabs(d - 9.5f) / 1.1f, 0.0f, 1.0f));
            m.Max(x, y, std::clamp(2.0f - d, 0.0f, 1.0f));
        }
    // Four ticks, two pixels wide, from the borders to 6 pixels in. Their edges lie on whole
    // pixels around the centre line at 16, so they stay sharp and even.
    FillPolygon(m, {{15, 0}, {17, 0}, {17, 6}, {15, 6}});
    FillPolygon(m, {{15, 26}, {17, 26}, {17, 32}, {15, 32}});
    FillPolygon(m, {{0, 15}, {6, 15}, {6, 17}, {0, 17}});
    FillPolygon(m, {{26, 15}, {32, 15}, {32, 17}, {26, 17}});
    Paint(img, Blur(m, 1), Rgba8{0, 0, 0, 255}, 0.9f);  // dark halo: visible on light and dark
    Paint(img, m, kIce);
    return img;
}

// ---- Buttons: a labelled panel across the middle of a 256 x 256 tile, no taller than the
// 144 pixels between two pause-menu rows at 720 (with its accent lines it spans 78 to 198),
// the rest left clear for the highlight arrow that the menus draw above or beside it.
Image Button(const std::string& label, int iconKind)
{
    Image img(256, 256);
    Panel(img, 14, 78, 228, 100, 18, Rgba8{22, 44, 86, 235}, Rgba8{8, 14, 34, 235}, kCyan, 3.0f, 0.9f);
    // Icon at the left of the panel.
    Mask icon(256, 256);
    // Centre of the icon. All the shapes below are placed relative to it, and the y matches the
    // middle of the panel, 78 + 100 / 2 = 128.
    const float ix = 46, iy = 128;
    switch (iconKind) {
        case 0:
            Ship(icon, ix, iy, 20, -kPi / 2);
            break;  // new game: a ship taking off
        case 1:
            FillPolygon(icon, {{ix - 9, iy - 13}, {ix + 13, iy}, {ix - 9, iy + 13}});
            break;  // continue: play
        case 2:     // options: a gear
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    const float dx = x + 0.5f - ix, dy = y + 0.5f - iy, d = std::hypot(dx, dy);
                    const float a = std::atan2(dy, dx);
                    // cos(8a) peaks eight times in a turn, giving eight teeth that reach radius 16
                    // from a body of radius 12. The second factor below cuts the hole of radius 5.
                    const float outer = 12.0f + (std::cos(a * 8.0f) > 0.2f ? 4.0f : 0.0f);
                    icon.Max(
                        x, y,
                        std::clamp(outer + 0.5f - d, 0.0f, 1.0f) * std::clamp(d - 5.0f + 0.5f, 0.0f, 1.0f));
                }
            break;
        case 3:  // exit: a door arrow
            FillPolygon(icon, {{ix - 14, iy - 3},
                               {ix + 4, iy - 3},
                               {ix + 4, iy - 11},
                               {ix + 16, iy},
                               {ix + 4, iy + 11},
                               {ix + 4, iy + 3},
                               {ix - 14, iy + 3}});
            break;
        case 4: {  // help: a question mark
            Bold().DrawCentred(icon, "?", 34, ix, iy);
            break;
        }
        default:  // try again: a circular arrow
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    const float dx = x + 0.5f - ix, dy = y + 0.5f - iy, d = std::hypot(dx, dy);
                    const float a = std::atan2(dy, dx);
                    // Leaves a gap in the ring at the upper right, between about 17 and 69 degrees
                    // above the horizontal. The arrowhead below is placed at that gap, so move
                    // both together.
                    if (a > -1.2f && a < -0.3f) continue;
                    icon.Max(x, y, std::clamp(2.5f - std::fabs(d - 11.0f), 0.0f, 1.0f));
                }
            FillPolygon(icon, {{ix + 4, iy - 18}, {ix + 16, iy - 12}, {ix + 5, iy - 3}});
            break;
    }
    PaintGlowing(img, icon, kIce, kMagenta, 3, 1.2f);
    // The label, shrunk to fit the panel right of the icon.
    int size = 30;
    while (size > 16 && Bold().Width(label, size, 1.5f) > 160) --size;
    // The label is centred on x = 152. At the 160 pixel limit it spans 72 to 232, clear of the
    // icon, which ends near 62, and of the panel's right edge at 242. Shrinking stops at size 16,
    // so a very long label could still be wider.
    Mask m(256, 256);
    Bold().DrawCentred(m, label, size, 152, 128, 1.5f);
    PaintGlowing(img, m, kIce, kCyan, 4, 1.1f);
    // Fine accent lines under the panel.
    img.Line(70, 190, 186, 190, 2.0f, WithAlpha(kMagenta, 0.8f));
    img.Line(110, 196, 146, 196, 2.0f, WithAlpha(kCyan, 0.7f));
    return img;
}

// ---- Screens

Image TitleScreen()
{
    Image img(1920, 1080);
    // The order is back to front: sky, planets, ships, lettering, then the dark band for the
    // buttons.
    Space(img, 11, Rgba8{40, 90, 200, 255}, Rgba8{150, 50, 170, 255}, 0.55f, 1400);
    Planet(img, 1560, 1280, 620, Rgba8{70, 160, 210, 255}, Rgba8{20, 40, 90, 255}, 5);
    Planet(img, 330, 300, 90, Rgba8{210, 140, 120, 255}, Rgba8{90, 40, 50, 255}, 9);
    GlowingShip(img, 1240, 520, 70, -0.35f);
    GlowingShip(img, 1420, 640, 34, -0.35f);
    Title(img, "STARWAKE", 190, 960, 230, kIce, kCyan, 14.0f, 12, 1.6f);
    Mask sub(1920, 1080);
    Book().DrawCentred(sub, "A  SPACE  COMBAT  SAGA", 34, 960, 360, 6.0f);
    PaintGlowing(img, sub, kMagenta, kMagenta, 4, 0.6f);
    // A darker band behind the row of buttons at 0.8 of the height.
    for (int y = 700; y < 1040; ++y)
        for (int x = 0; x < 1920; ++x) {
            const float t = 1.0f - std::fabs(y - 864.0f) / 170.0f;
            img.Blend(x, y, Rgba8{0, 0, 0, 255}, 0.45f * t);
        }
    return img;
}

Image PauseScreen()
{
    // Drawn over the running level: see-through, darker at the edges, a column for the buttons.
    Image img(1920, 1080);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const float dx = (x - 960.0f) / 960.0f, dy = (y - 540.0f) / 540.0f;
            // Opacity grows with the squared distance from the centre: 0.45 in the middle, and
            // 0.45 + 0.7 at a corner, cut to 0.85 so that the level still shows through there.
            const float v = std::clamp(0.45f + 0.35f * (dx * dx + dy * dy), 0.0f, 0.85f);
            img.Set(x, y, Rgba8{3, 6, 18, static_cast<uint8_t>(v * 255)});
        }
    // The column spans x 760 to 1160 and y 60 to 1020, centred on the screen. The heading is
    // placed outside it, at the lower right, leaving the column free.
    Panel(img, 760, 60, 400, 960, 28, Rgba8{10, 22, 48, 170}, Rgba8{4, 8, 22, 200}, kCyan, 2.0f, 0.6f);
    Title(img, "PAUSED", 72, 1560, 980, kIce, kMagenta, 10.0f, 6, 1.2f);
    return img;
}

Image OptionScreen()
{
    Image img(1920, 1080);
    Space(img, 23, Rgba8{30, 110, 170, 255}, Rgba8{120, 40, 150, 255}, 0.45f, 1100);
    // The screen's rows stand at 0.3, 0.4, 0.5 and 0.6 of the height, labels from 0.25 of
    // the width and arrows at 0.55 and 0.7; the exit hint is at the top left (0.1).
    Panel(img, 420, 262, 1060, 448, 30, Rgba8{14, 30, 62, 215}, Rgba8{5, 10, 26, 230}, kCyan, 3.0f, 0.8f);
    Title(img, "OPTIONS", 84, 960, 212, kIce, kCyan, 12.0f, 8, 1.3f);
    for (int row = 0; row < 3; ++row) {
        // The dividers fall halfway between rows 108 pixels apart: 324 + 54 = 378, then 486 and
        // 594. Four rows need three lines.
        const float y = 324.0f + 54.0f + row * 108.0f;
        img.Line(460, y, 1440, y, 1.5f, WithAlpha(kCyan, 0.35f));
    }
    return img;
}

Image GameOver()
{
    Image img(1024, 1024);
    Space(img, 41, Rgba8{180, 40, 30, 255}, Rgba8{120, 30, 110, 255}, 0.6f, 500);
    // Debris of the lost ship: sharp shards flying from the middle.
    Mask shards(1024, 1024);
    for (int i = 0; i < 26; ++i) {
        // Each shard's direction, distance, size and turn use separate hash channels, so they vary
        // independently. The 0.7 below flattens the burst into an ellipse.
        const float a = HashFraction(i, 1, 7) * 2 * kPi, d = 120 + HashFraction(i, 2, 7) * 330;
        const float cx = 512 + std::cos(a) * d, cy = 540 + std::sin(a) * d * 0.7f,
                    s = 6 + HashFraction(i, 3, 7) * 16;
        const float r = HashFraction(i, 4, 7) * kPi;
        FillPolygon(shards, {{cx + std::cos(r) * s, cy + std::sin(r) * s},
                             {cx + std::cos(r + 2.3f) * s * 0.6f, cy + std::sin(r + 2.3f) * s * 0.6f},
                             {cx + std::cos(r + 3.9f) * s * 0.8f, cy + std::sin(r + 3.9f) * s * 0.8f}});
    }
    // The fireball's glow goes under the shards, which would otherwise be washed out by it.
    img.RadialGlow(512, 540, 300, Rgba8{255, 120, 60, 110}, 2.0f);
    PaintGlowing(img, shards, Rgba8{150, 140, 150, 255}, Rgba8{255, 110, 60, 255}, 4, 1.0f);
    Title(img, "GAME OVER", 118, 512, 250, Rgba8{255, 225, 215, 255}, Rgba8{255, 70, 60, 255}, 8.0f, 10,
          1.6f);
    Mask sub(1024, 1024);
    Book().DrawCentred(sub, "SHIP  DESTROYED", 30, 512, 350, 6.0f);
    Paint(img, sub, Rgba8{255, 160, 150, 255});
    return img;
}

Image HelpScreen()
{
    Image img(1024, 812);
    // Starts fully transparent so that the area outside the panel's rounded corners stays
    // see-through.
    img.Fill(Rgba8{0, 0, 0, 0});
    Panel(img, 8, 8, 1008, 796, 30, Rgba8{14, 30, 62, 240}, Rgba8{5, 10, 26, 245}, kCyan, 3.0f, 0.8f);
    Title(img, "FLIGHT MANUAL", 64, 512, 80, kIce, kCyan, 8.0f, 6, 1.2f);
    struct Row {
        const char* keys;
        const char* action;
    } rows[] = {
        {"W / S", "Thrust forward / reverse"},
        {"A / D", "Strafe left / right"},
        {"Double tap A / D", "Dodge"},
        {"Q / E", "Roll"},
        {"Mouse", "Steer"},
        {"Left Shift", "Boost"},
        {"Space", "Brake"},
        {"Left mouse button", "Fire primary weapon"},
        {"Right mouse button", "Fire secondary weapon"},
        {"Hold fire", "Lock on with homing weapons"},
        {"1 / 2", "Next primary / secondary weapon"},
        {"Left Ctrl", "EMP"},
        {"Esc", "Pause / back"},
    };
    // Baseline of the first row. The 13 rows step by 46, so the last is at 722 and its line at
    // 736, above the tip centred at 774. Another row would run into the tip.
    float y = 170;
    for (const Row& r : rows) {
        Words(img, Bold(), r.keys, 28, 80, y, kCyan);
        Words(img, Book(), r.action, 28, 470, y, kIce);
        img.Line(80, y + 14, 944, y + 14, 1.0f, WithAlpha(kCyan, 0.18f));
        y += 46;
    }
    Mask tip(1024, 812);
    Book().DrawCentred(tip, "Stay shielded when a solar flare warning sounds", 24, 512, 774);
    Paint(img, tip, kMagenta);
    return img;
}

// ---- Logos (splash and loading)

Image SoundLogo()
{
    Image img(512, 512, kDeep);
    img.RadialGlow(256, 220, 250, Rgba8{30, 60, 120, 255}, 1.5f);
    Mask m(512, 512);
    // A speaker with three wave arcs.
    FillPolygon(m, {{150, 185}, {190, 185}, {245, 135}, {245, 305}, {190, 255}, {150, 255}});
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const float dx = x + 0.5f - 235, dy = y + 0.5f - 220, d = std::hypot(dx, dy);
            // Keeps the arcs to a wedge of about 43 degrees above and below the horizontal on the
            // right. Both the wedge and the arcs are centred on (235, 220), level with the middle
            // of the speaker.
            if (std::fabs(std::atan2(dy, dx)) > 0.75f) continue;
            for (float r : {50.0f, 85.0f, 120.0f})
                m.Max(x, y, std::clamp(5.0f - std::fabs(d - r), 0.0f, 1.0f));
        }
    PaintGlowing(img, m, kIce, kCyan, 6, 1.3f);
    Title(img, "POWERED BY", 26, 256, 390, kCyan, kCyan, 6.0f, 3, 0.5f);
    Title(img, "OPENAL SOFT", 46, 256, 440, kIce, kCyan, 4.0f, 5, 1.0f);
    return img;
}

Image StudioWordmark()
{
    Image img(512, 80, kDeep);
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 80; ++y)
            img.Blend(x, y, kCyan, 0.12f * std::pow(1.0f - std::fabs(y - 40.0f) / 40.0f, 2.0f));
    Mask emblem(512, 80);
    FillPolygon(emblem, {{40, 12}, {62, 40}, {40, 68}, {18, 40}});
    PaintGlowing(img, emblem, kMagenta, kMagenta, 3, 0.9f);
    Mask inner(512, 80);
    // Half the size of the outer diamond and on the same centre. It is painted after the emblem's
    // glow, so the hole is clean background colour.
    FillPolygon(inner, {{40, 26}, {51, 40}, {40, 54}, {29, 40}});
    Paint(img, inner, kDeep);
    Title(img, "HALCYON FORGE", 40, 280, 40, kIce, kCyan, 5.0f, 4, 1.0f);
    return img;
}

Image TechLogo()
{
    Image img(512, 512, kDeep);
    img.RadialGlow(256, 230, 240, Rgba8{60, 30, 100, 255}, 1.5f);
    // A hexagonal badge with a four-pointed star.
    std::vector<std::array<float, 2>> hex;
    // The kPi / 6 offset turns the hexagon so that it stands on a corner, with points at the top
    // and bottom.
    for (int i = 0; i < 6; ++i)
        hex.push_back(
            {256 + 140 * std::cos(i * kPi / 3 + kPi / 6), 210 + 140 * std::sin(i * kPi / 3 + kPi / 6)});
    Mask badge(512, 512);
    FillPolygon(badge, hex);
    Mask hole(512, 512);
    std::vector<std::array<float, 2>> innerHex;
    // Shrinks each corner towards the badge's centre (256, 210), from 140 to 126, which leaves a
    // rim 14 pixels deep at the corners.
    for (const auto& p : hex) innerHex.push_back({256 + (p[0] - 256) * 0.9f, 210 + (p[1] - 210) * 0.9f});
    FillPolygon(hole, innerHex);
    // Cuts the hole out of the mask, not the image, so the background shows through and the glow
    // follows both edges of the rim. Matching by index requires the two masks to have the same
    // size.
    for (size_t i = 0; i < badge.v.size(); ++i) badge.v[i] = std::max(0.0f, badge.v[i] - hole.v[i]);
    PaintGlowing(img, badge, kCyan, kCyan, 6, 1.2f);
    Mask star(512, 512);
    FillPolygon(
        star,
        {{256, 110}, {276, 190}, {356, 210}, {276, 230}, {256, 310}, {236, 230}, {156, 210}, {236, 190}});
    PaintGlowing(img, star, kIce, kMagenta, 8, 1.4f);
    Title(img, "BUILT ON", 24, 256, 395, kCyan, kCyan, 6.0f, 3, 0.5f);
    Title(img, "SDL  OPENGL  FREETYPE", 30, 256, 440, kIce, kCyan, 2.0f, 4, 0.9f);
    return img;
}

Image GameLogo()
{
    Image img(512, 512, kDeep);
    Space(img, 3, Rgba8{40, 90, 200, 255}, Rgba8{150, 50, 170, 255}, 0.5f, 260);
    Planet(img, 256, 250, 130, Rgba8{70, 160, 210, 255}, Rgba8{20, 40, 90, 255}, 5);
    // A ring around the planet, in front at the bottom.
    Mask ring(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // Scales the ring's ellipse to a unit circle, so d = 1 lies on it. Because the
            // thickness is set in these units, the ring fades over about 9.5 pixels at the sides
            // but 2.4 at the front, which gives it depth.
            const float dx = (x + 0.5f - 256) / 210.0f, dy = (y + 0.5f - 250) / 52.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Skips the upper half of the ring where the planet is, so it seems to pass behind.
            // The centre and radius repeat those given to Planet above and must change with them.
            if (dy < 0 && std::hypot(x + 0.5f - 256, y + 0.5f - 250) < 130) continue;
            ring.Max(x, y, std::clamp(1.0f - std::fabs(d - 1.0f) * 22.0f, 0.0f, 1.0f));
        }
    PaintGlowing(img, ring, Mix(kIce, kMagenta, 0.3f), kMagenta, 4, 0.9f);
    GlowingShip(img, 380, 150, 30, -0.5f);
    Title(img, "STARWAKE", 60, 256, 440, kIce, kCyan, 6.0f, 6, 1.4f);
    return img;
}

Image LoadingStrip(int step)
{
    Image img(428, 128);
    // No word on the strip: the loading screen writes its own "Loading" label beside it.
    Panel(img, 4, 8, 420, 112, 20, Rgba8{14, 30, 62, 220}, Rgba8{5, 10, 26, 230}, kCyan, 2.0f, 0.7f);
    // Six segments, `step` of them lit.
    for (int i = 0; i < 6; ++i) {
        // Segments are 52 wide with a step of 62, so the six run from 34 to 396 inside the panel.
        const float x = 34 + i * 62.0f;
        const bool lit = i < step;
        Panel(img, x, 53, 52, 22, 6, lit ? Rgba8{120, 230, 255, 255} : Rgba8{20, 40, 70, 255},
              lit ? Rgba8{40, 140, 220, 255} : Rgba8{10, 20, 40, 255}, lit ? kIce : Rgba8{60, 100, 140, 255},
              1.5f, lit ? 0.8f : 0.0f);
    }
    // The ship flies just ahead of the last lit segment, level with the segments' middle. For step
    // 1 it is at x = 94, 8 pixels past that segment's end at 86.
    GlowingShip(img, 34 + step * 62.0f - 2, 64, 9, 0.0f);
    return img;
}

void Write(const std::filesystem::path& assets, const std::string& name, const Image& img,
           DdsEncoding encoding = DdsEncoding::Rgba8)
{
    // mipmaps stays at its default of off, so each file holds one level at full size.
    DdsOptions options;
    options.encoding = encoding;
    options.srgb = true;
    WriteDds(assets, kGui + name, img, options);
}

void Generate(const std::filesystem::path& assets)
{
    // Splash and loading images.
    Write(assets, "splash_fmodUpright.DDS", SoundLogo());
    Write(assets, "ZEV_logo.DDS", StudioWordmark());
    Write(assets, "splash_brackwyn.DDS", TechLogo());
    Write(assets, "MirelockLogo.dds", GameLogo());
    // The number in the file name is the count of lit segments, from 1 to 6; there is no strip
    // with none lit.
    for (int i = 1; i <= 6; ++i) Write(assets, "synthload" + std::to_string(i) + ".dds", LoadingStrip(i));

    // Screens. The full-screen pictures are block-compressed: opaque ones as DXT1, the
    // see-through pause overlay as DXT5.
    Write(assets, "titleScreen.dds", TitleScreen(), DdsEncoding::Dxt1);
    Write(assets, "pauseScreen.dds", PauseScreen(), DdsEncoding::Dxt5);
    Write(assets, "optionScreen.dds", OptionScreen(), DdsEncoding::Dxt1);
    Write(assets, "game_over_sprite.dds", GameOver());
    Write(assets, "Help.dds", HelpScreen());

    // Buttons, arrows and the reticle.
    Write(assets, "newGame.dds", Button("NEW GAME", 0));
    Write(assets, "continue.dds", Button("CONTINUE", 1));
    Write(assets, "options.dds", Button("OPTIONS", 2));
    Write(assets, "exit.dds", Button("EXIT", 3));
    Write(assets, "help_button.dds", Button("HELP", 4));
    Write(assets, "try_again.dds", Button("TRY AGAIN", 5));
    {
        Image down(128, 128);
        // A quarter turn points the arrow down. The 70 x 80 shape leaves 24 to 29 pixels around it
        // in the 128 tile, enough for the 15 that its glow can spread.
        Arrow(down, kPi / 2, 70, 80);  // above a main-menu or death-screen button, pointing at it
        Write(assets, "meny_pil.dds", down);
        Image right(128, 128);
        Arrow(right, 0, 70, 80);  // left of a pause-menu button, pointing at it
        Write(assets, "option_pil.dds", right);
        Image left(128, 88);
        Arrow(left, kPi, 56, 60);
        Write(assets, "slider_arrow.dds", left);
        Image rightSlider(128, 88);
        Arrow(rightSlider, 0, 56, 60);
        Write(assets, "slider_arrow_right.dds", rightSlider);
    }
    Write(assets, "cursor.dds", Reticle());
}

}  // namespace

// Adds Generate to the registry while static objects are set up, before main starts. Registry()
// creates its list on first use, so this works whichever source file is initialised first. Nothing
// else in this file calls Generate.
ASSETGEN_REGISTER(GuiArt, Generate);

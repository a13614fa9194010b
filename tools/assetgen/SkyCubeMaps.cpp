// The levels' sky cube maps: a dark field of stars with two-tone nebula clouds and a soft
// glow towards each level's light-ray source. DXT1 with full mips, authored as sRGB
// colour (the game requests them as sRGB). Every value comes from 3D noise over the view
// direction, so faces meet without seams.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "DdsWriter.h"
#include "Generator.h"

namespace {

using assetgen::Image;

// 1024 texels to a face: at 512 a star is a texel or two, and magnified on screen (and cut
// into the compression's 4 x 4 blocks) it shows as a square.
constexpr int kFaceSize = 1024;

struct Colour {
    float r, g, b;
};

struct Sky {
    const char* file;
    uint32_t seed;
    Colour nebulaA, nebulaB;  // the two tones of the clouds
    float nebulaAmount;       // how much of the sky the clouds cover, 0..1
    float sunX, sunY, sunZ;   // towards the light-ray source
    Colour sun;
};

// Each level's sky file and the position its light rays come from.
const Sky kSkies[] = {
    {"level01_skybox_Ruv.dds",
     11,
     {0.55f, 0.20f, 0.45f},
     {0.15f, 0.25f, 0.60f},
     0.55f,
     0,
     0,
     60000,
     {1.0f, 0.85f, 0.6f}},
    {"level02_skybox_RuvTest.dds",
     23,
     {0.15f, 0.45f, 0.55f},
     {0.10f, 0.15f, 0.40f},
     0.45f,
     60000,
     -14000,
     0,
     {0.8f, 0.9f, 1.0f}},
    {"level03_skybox_Ruv.dds",
     37,
     {0.60f, 0.30f, 0.15f},
     {0.35f, 0.10f, 0.20f},
     0.60f,
     60000,
     10000,
     0,
     {1.0f, 0.7f, 0.45f}},
    {"level04_skybox_Ruv.dds",
     41,
     {0.20f, 0.50f, 0.30f},
     {0.10f, 0.20f, 0.35f},
     0.40f,
     -288.1f,
     35000.4f,
     -60000,
     {0.85f, 1.0f, 0.85f}},
    {"level05_skybox_Ruv.dds",
     59,
     {0.50f, 0.15f, 0.15f},
     {0.30f, 0.10f, 0.45f},
     0.65f,
     -61200,
     33000.4f,
     0,
     {1.0f, 0.6f, 0.5f}},
};

// The direction through texel (u, v) in -1..1 of a face, in the cube-map face order and
// orientation the GPU samples (+X, -X, +Y, -Y, +Z, -Z; v grows downwards).
void FaceDirection(int face, float u, float v, float out[3])
{
    float x = 0, y = 0, z = 0;
    switch (face) {
        case 0:
            x = 1, y = -v, z = -u;
            break;
        case 1:
            x = -1, y = -v, z = u;
            break;
        case 2:
            x = u, y = 1, z = v;
            break;
        case 3:
            x = u, y = -1, z = -v;
            break;
        case 4:
            x = u, y = -v, z = 1;
            break;
        default:
            x = -u, y = -v, z = -1;
            break;
    }
    const float len = std::sqrt(x * x + y * y + z * z);
    out[0] = x / len;
    out[1] = y / len;
    out[2] = z / len;
}

// Stars: at most one in each cell of a 3D grid around the unit sphere, at a hashed place
// with a hashed brightness and tint, each a soft round disc at least a texel and a half
// across. No star reaches more than half a cell from its own, so the cell and its nearer
// neighbour on each axis are all that can touch a texel.
Colour Stars(const float d[3], uint32_t seed, uint32_t density)
{
    constexpr float kCells = 70.0f;
    const float p[3] = {d[0] * kCells, d[1] * kCells, d[2] * kCells};
    const int c[3] = {static_cast<int>(std::floor(p[0])), static_cast<int>(std::floor(p[1])),
                      static_cast<int>(std::floor(p[2]))};
    int side[3];
    for (int a = 0; a < 3; ++a) side[a] = p[a] - static_cast<float>(c[a]) < 0.5f ? -1 : 1;
    Colour sum{0, 0, 0};
    for (int dz = 0; dz <= 1; ++dz)
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                const int x = c[0] + dx * side[0], y = c[1] + dy * side[1], z = c[2] + dz * side[2];
                const uint32_t h = assetgen::Hash3(x, y, z, seed);
                if ((h & 0xFF) > density) continue;  // most cells are empty
                const auto frac = [&](int shift) {
                    return static_cast<float>(
                               (assetgen::Hash3(x, y, z, seed + static_cast<uint32_t>(shift)) >> 8)) /
                           static_cast<float>(1u << 24);
                };
                float s[3] = {x + frac(1), y + frac(2), z + frac(3)};
                const float len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
                if (len == 0) continue;
                // Put the star on the sphere of radius kCells so its size is angular.
                for (float& v : s) v = v / len * kCells;
                const float dist = std::sqrt((s[0] - p[0]) * (s[0] - p[0]) + (s[1] - p[1]) * (s[1] - p[1]) +
                                             (s[2] - p[2]) * (s[2] - p[2]));
                const float brightness = std::pow(frac(4), 5.0f) * 2.0f + 0.06f;
                // A texel is about 0.11 of a cell here: the faintest star spans 1.6 texels
                // in radius, the brightest 4.5.
                const float radius = std::min(0.5f, 0.18f + 0.2f * brightness);
                if (dist >= radius) continue;
                const float q = dist / (0.5f * radius);
                const float edge = 1.0f - dist / radius;
                const float v = brightness * std::exp(-q * q) * (edge < 0.2f ? edge / 0.2f : 1.0f) * 1.6f;
                const float tint = frac(5);
                sum.r += v * (0.85f + 0.15f * tint);
                sum.g += v * 0.9f;
                sum.b += v * (1.0f - 0.2f * tint);
            }
    return sum;
}

Image Face(const Sky& sky, int face)
{
    Image image(kFaceSize, kFaceSize);
    const float sunLen = std::sqrt(sky.sunX * sky.sunX + sky.sunY * sky.sunY + sky.sunZ * sky.sunZ);
    const float sun[3] = {sky.sunX / sunLen, sky.sunY / sunLen, sky.sunZ / sunLen};
    for (int y = 0; y < kFaceSize; ++y)
        for (int x = 0; x < kFaceSize; ++x) {
            float d[3];
            FaceDirection(face, 2.0f * (x + 0.5f) / kFaceSize - 1.0f, 2.0f * (y + 0.5f) / kFaceSize - 1.0f,
                          d);
            // Clouds: a broad mask decides where they are, finer noise gives their texture
            // and which of the two tones shows.
            const float mask =
                assetgen::FractalNoise3(d[0] * 1.6f + 7, d[1] * 1.6f, d[2] * 1.6f, 4, sky.seed);
            const float detail = assetgen::FractalNoise3(d[0] * 5, d[1] * 5, d[2] * 5 + 3, 5, sky.seed + 100);
            const float tone =
                assetgen::FractalNoise3(d[0] * 2.5f, d[1] * 2.5f + 5, d[2] * 2.5f, 3, sky.seed + 200);
            float cloud = std::clamp((mask - (1.0f - sky.nebulaAmount) * 0.75f) * 3.0f, 0.0f, 1.0f);
            cloud *= std::clamp(detail * 1.6f - 0.35f, 0.0f, 1.0f);
            cloud = cloud * cloud * 1.8f;
            const float t = std::clamp(tone * 2 - 0.5f, 0.0f, 1.0f);
            Colour c{0.010f, 0.012f, 0.025f};  // deep space is not quite black
            c.r += cloud * (sky.nebulaA.r * (1 - t) + sky.nebulaB.r * t);
            c.g += cloud * (sky.nebulaA.g * (1 - t) + sky.nebulaB.g * t);
            c.b += cloud * (sky.nebulaA.b * (1 - t) + sky.nebulaB.b * t);
            // Clouds dim the stars behind them a little.
            // A band of denser stars across the sky, like a galaxy seen edge-on.
            const float band = std::exp(-std::pow((d[1] * 0.8f + d[0] * 0.3f) * 3.0f, 2.0f));
            const Colour s = Stars(d, sky.seed + 300, 12 + static_cast<uint32_t>(40 * band));
            const float through = 1.0f - 0.5f * cloud;
            c.r += s.r * through;
            c.g += s.g * through;
            c.b += s.b * through;
            // The glow towards the light source: a tight core and a wide halo.
            const float facing = std::max(0.0f, d[0] * sun[0] + d[1] * sun[1] + d[2] * sun[2]);
            const float glow = std::pow(facing, 900.0f) * 1.5f + std::pow(facing, 40.0f) * 0.25f;
            c.r += glow * sky.sun.r;
            c.g += glow * sky.sun.g;
            c.b += glow * sky.sun.b;
            image.Set(x, y, assetgen::ToRgba8(c.r, c.g, c.b, 1.0f));
        }
    return image;
}

void Generate(const std::filesystem::path& assetsDir)
{
    for (const Sky& sky : kSkies) {
        std::array<Image, 6> faces;
        // One thread a face: the six are independent and the output does not depend on order.
        std::vector<std::thread> workers;
        for (int f = 0; f < 6; ++f) workers.emplace_back([&faces, &sky, f] { faces[f] = Face(sky, f); });
        for (std::thread& t : workers) t.join();
        assetgen::WriteDdsCube(assetsDir, std::string("Graphics/Cube Maps/") + sky.file, faces,
                               {.encoding = assetgen::DdsEncoding::Dxt1, .srgb = false, .mipmaps = true});
    }
}

}  // namespace

ASSETGEN_REGISTER(SkyCubeMaps, Generate);

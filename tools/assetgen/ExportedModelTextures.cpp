// The textures of the models in Graphics/Models/Exported, saved in the files artists'
// tools write: PNG, JPEG, BMP and TGA images and a 24-bit DDS (an image editor's default
// for an image without alpha). The models themselves are committed COLLADA files.
#include "DdsWriter.h"
#include "Generator.h"
#include "Image.h"
#include "ImageWriters.h"

namespace assetgen {

namespace {

// Panels of base colour with darker seams and a little noise.
Image Panels(int size, const float base[3], uint32_t seed)
{
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool seam = x % 16 == 0 || y % 16 == 0;
            const float shade =
                (seam ? 0.55f : 1.0f) * (0.85f + 0.15f * ValueNoise(x * 0.2f, y * 0.2f, seed));
            image.Set(x, y, ToRgba8(base[0] * shade, base[1] * shade, base[2] * shade));
        }
    return image;
}

// A round glow: bright in the middle, fading to the edge.
Image Glow(int size, const float colour[3])
{
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            const float v = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f, 0.0f, 1.0f);
            image.Set(
                x, y,
                ToRgba8(colour[0] * v + 0.1f, colour[1] * v + 0.1f, colour[2] * v + 0.1f, 0.5f + 0.5f * v));
        }
    return image;
}

void Generate(const std::filesystem::path& assets)
{
    const std::string folder = "Graphics/Models/Exported/";
    const float hull[3] = {0.62f, 0.64f, 0.68f}, canopy[3] = {0.25f, 0.45f, 0.85f};
    const float pod[3] = {0.7f, 0.55f, 0.35f}, glow[3] = {0.3f, 1.0f, 0.6f}, light[3] = {1.0f, 0.85f, 0.3f};
    WriteImage(assets, folder + "dart_hull.png", Panels(64, hull, 11));
    WriteDds(assets, folder + "dart_canopy.dds", Panels(32, canopy, 12),
             {.encoding = DdsEncoding::Bgr24, .srgb = true, .mipmaps = true});
    WriteImage(assets, folder + "beacon_light.tga", Glow(32, light));
    WriteImage(assets, folder + "pod_hull.jpg", Panels(64, pod, 13));
    WriteImage(assets, folder + "pod_glow.bmp", Glow(32, glow));
}

}  // namespace

ASSETGEN_REGISTER(ExportedModelTextures, Generate);

}  // namespace assetgen

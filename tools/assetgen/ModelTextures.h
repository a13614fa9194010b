// The material textures of the generated models: diffuse, normal, ambient occlusion,
// roughness and substance maps of the main material, and the accent material's diffuse.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

enum class SurfaceStyle { Panels, Rock, Glow };

// The colours a model's textures are painted in.
struct ModelLook {
    float base[3];
    float accent[3];
    float metal;
    float roughness;
    SurfaceStyle style;
};

// Writes folder + name + "_diffuse.dds", "_normal.dds", "_ao.dds", "_roughness.dds",
// "_substance.dds" and "_accent.dds".
void WriteModelTextures(const std::filesystem::path& assets, const std::string& folder,
                        const std::string& name, const ModelLook& look);

}  // namespace assetgen

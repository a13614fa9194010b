// One draw range of a model node's mesh with the material textures bound for it: each
// texture sits beside the effect variable it is bound to before the range is drawn.
#pragma once

#include <string>

#include "platform/gpu/Device.h"
#include "platform/gpu/FxEffect.h"
#include "shell/GrowingArray.h"

class Effect;
class Texture;
class TextureManager;

class MeshSubset {
public:
    MeshSubset();

    // Loads the texture through the cache and appends it with the effect's variable of
    // that name. False, nothing added, when the texture cannot be loaded or the subset
    // has no effect to bind it on.
    bool AddTexture(TextureManager& textureManager, const std::string& variableName, const std::string& path,
                    bool sRGB);

    GrowingArray<Texture*> textures;
    GrowingArray<gpu::FxVariable> textureVariables;  // same index as textures
    gpu::Topology topology = gpu::Topology::TriangleList;
    int vertexStart = 0;  // base vertex of the draw
    int vertexCount = 0;  // for information; the draw does not use it
    int indexStart = 0;
    int indexCount = 0;
    Effect* effect = nullptr;  // the node's effect
};

// Material textures of a mesh subset.
#include "render/MeshSubset.h"

#include "render/Effect.h"
#include "render/TextureManager.h"

// Fills the two parallel lists of a mesh subset: AddTexture makes its checks before the first
// append, so a failure leaves both lists at the same length.
MeshSubset::MeshSubset()
{
    textures.Init(1);
    textureVariables.Init(1);
}

bool MeshSubset::AddTexture(TextureManager& textureManager, const std::string& variableName,
                            const std::string& path, bool sRGB)
{
    if (!effect || path.empty()) return false;
    Texture* texture = textureManager.Get(path, sRGB);
    if (!texture) return false;
    textures.Add(texture);
    textureVariables.Add(effect->GetVariableByName(variableName));
    return true;
}

// The texture cache.
#include "render/TextureManager.h"

TextureManager::TextureManager(gpu::Device* device_) : device(device_)
{
    textures.Init(1);
}

TextureManager::~TextureManager()
{
    Clear();
}

void TextureManager::Clear()
{
    for (Texture* texture : textures) delete texture;
    textures.count = 0;
}

Texture* TextureManager::Get(const std::string& name, bool sRGB)
{
    for (Texture* texture : textures)
        if (texture->name == name) return texture;
    return Load(name, sRGB);
}

Texture* TextureManager::Load(const std::string& name, bool sRGB)
{
    Texture* texture = new Texture(device ? device : gpu::GetDevice());
    texture->name = "empty";
    if (!texture->Load(name, sRGB)) {
        delete texture;
        return nullptr;
    }
    texture->name = name;
    textures.Add(texture);
    return texture;
}

bool TextureManager::Remove(Texture* texture)
{
    if (!texture || textures.Find(texture) < 0) return false;
    // Keep load order for the textures that stay: the scan finds the first of a name.
    const int index = textures.Find(texture);
    for (int i = index; i + 1 < textures.count; ++i) textures[i] = textures[i + 1];
    --textures.count;
    delete texture;
    return true;
}

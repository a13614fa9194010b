// The texture cache.
#include "render/TextureManager.h"

#include <cstdio>

#include "platform/DdsImage.h"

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
        // A missing picture would otherwise only show as a black screen or a missing
        // sprite; the reason is read again from the file (the failure path only).
        if (reported.insert(name).second) {
            DdsImage probe;
            std::string error;
            if (probe.Load(name, &error)) error = "the GPU refused the texture";
            std::fprintf(stderr, "texture \"%s\": %s; not drawn\n", name.c_str(), error.c_str());
        }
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

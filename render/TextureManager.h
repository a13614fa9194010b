// Every texture loaded from a file, cached by the exact name it was requested by and owned
// here. The first request for a name decides whether it is viewed as sRGB.
#pragma once

#include <set>
#include <string>

#include "render/Texture.h"
#include "shell/GrowingArray.h"

class TextureManager {
public:
    // A null device means the process's current device (gpu::GetDevice()) at each load.
    explicit TextureManager(gpu::Device* device = nullptr);
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The cached texture of exactly this name, else Load. Null when the file cannot be
    // loaded; a failed name is not remembered, so a later request tries again. Each name
    // that fails is reported once on stderr (as missing sounds are), with the reason.
    Texture* Get(const std::string& name, bool sRGB);
    // Loads and caches a new texture without looking at the cache first.
    Texture* Load(const std::string& name, bool sRGB);
    // Takes a texture out of the cache and deletes it (a level frees its sky this way).
    // False, and nothing deleted, for a texture this manager does not hold.
    bool Remove(Texture* texture);

    int GetCount() const { return textures.count; }
    // Deletes every texture; used when the device they live on goes away.
    void Clear();

private:
    gpu::Device* device;
    GrowingArray<Texture*> textures;  // in load order
    std::set<std::string> reported;   // names whose failure was already said
};

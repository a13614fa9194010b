// The engine's cache of model trees by the name id of the path they were requested by:
// each model file is loaded once and the same tree goes to every entity that shows it.
// The manager owns the cached trees; a tree from a direct Load belongs to its caller
// until it is handed to the cache with Insert.
#pragma once

#include <map>
#include <string>

#include "render/DaeLoader.h"
#include "render/SdkMeshLoader.h"

class EffectManager;
class Model;
class RenderQueue;
class TextureManager;

class ModelManager {
public:
    // The loaders take effects and textures from the two managers; ReleaseAll empties the
    // render queue (any may be null: no effects, no textures, no queue to reset).
    ModelManager(EffectManager* effects, TextureManager* textures, RenderQueue* queue);
    ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // The cached tree for the name's id, loaded and cached on first use; null (nothing
    // cached, a later request tries again) when it cannot be loaded.
    Model* Get(const std::string& name);
    // A new tree by the name's extension: ".dae" anywhere in the name goes to the COLLADA
    // loader, else ".sdkmesh" anywhere to the .sdkmesh loader, else null. The cache is not
    // touched.
    Model* Load(const std::string& name);

    // The cached tree for the name's id (or the id itself), without loading; null when none.
    Model* Find(const std::string& name) const;
    Model* Find(int id) const;
    // Caches a tree under the name's id, the manager taking it over. False, and the tree
    // left with the caller, when that id already has a tree (or the tree is null).
    bool Insert(const std::string& name, Model* model);

    // Every node of every cached tree gets batch index -1, and the render queue lets go of
    // the batches they had (each node gets a new one with the current scene's camera
    // block when it is next drawn).
    void ResetBatchIndices();
    // Destroys every cached tree, empties the cache and resets the render queue.
    void ReleaseAll();

    int GetCount() const { return static_cast<int>(cache.size()); }

private:
    std::map<int, Model*> cache;
    SdkMeshLoader sdkMeshLoader;
    DaeLoader daeLoader;
    RenderQueue* queue;
};

// The model cache and the choice of loader by file name.
#include "render/ModelManager.h"

#include "render/Model.h"
#include "render/RenderQueue.h"
#include "shell/NameId.h"

ModelManager::ModelManager(EffectManager* effects, TextureManager* textures, RenderQueue* queue)
    : sdkMeshLoader(effects, textures), daeLoader(effects, textures), queue(queue)
{
}

ModelManager::~ModelManager()
{
    ReleaseAll();
}

Model* ModelManager::Get(const std::string& name)
{
    const int id = NameToId(name);
    if (Model* cached = Find(id)) return cached;
    Model* model = Load(name);
    if (model) cache[id] = model;
    return model;
}

Model* ModelManager::Load(const std::string& name)
{
    if (name.rfind(".dae") != std::string::npos) return daeLoader.Load(name);
    if (name.rfind(".sdkmesh") != std::string::npos) return sdkMeshLoader.Load(name);
    return nullptr;
}

Model* ModelManager::Find(const std::string& name) const
{
    return Find(NameToId(name));
}

Model* ModelManager::Find(int id) const
{
    const auto it = cache.find(id);
    return it == cache.end() ? nullptr : it->second;
}

bool ModelManager::Insert(const std::string& name, Model* model)
{
    if (!model) return false;
    return cache.emplace(NameToId(name), model).second;
}

void ModelManager::ResetBatchIndices()
{
    // Every node gets a new batch the next time it is drawn, so the old ones would never
    // be drawn again: a level rebuilt again and again (every retry) would pile up their
    // instance buffers and layouts. They go now.
    for (auto& [id, model] : cache) model->SetBatchIndex(-1);
    if (queue) queue->Reset();
}

void ModelManager::ReleaseAll()
{
    // The queue's batches point at the nodes about to go.
    if (queue) queue->Reset();
    for (auto& [id, model] : cache) delete model;
    cache.clear();
}

// Model trees: GPU objects of a leaf's mesh and queuing a tree for one pass.
#include "render/Model.h"

#include <cstring>

#include "render/Effect.h"
#include "render/InstanceBatch.h"
#include "render/Light.h"
#include "render/RenderQueue.h"

// Builds, owns and queues a tree of nodes. SetEffect goes down the tree and makes each leaf's
// layout and buffers from the data kept in memory. Render later walks the same tree, multiplying
// matrices on the way, and adds one record per drawable leaf to that leaf's batch. The batch index
// ties a node to its batch in the queue.
Model::Model()
{
    children.Init(1);
    localMatrices.Init(1);
    subsets.Init(1);
}

// Children are deleted here, so a node must not hang under two parents.
Model::~Model()
{
    ReleaseBuffers();
    for (Model* child : children) delete child;
}

void Model::ReleaseBuffers()
{
    // Both create methods set device before they make anything, so without one there is nothing to
    // destroy.
    if (!device) return;
    device->DestroyBuffer(vertexBuffer);
    device->DestroyBuffer(indexBuffer);
    device->DestroyLayout(inputLayout);
    vertexBuffer = {};
    indexBuffer = {};
    inputLayout = {};
}

// Both arrays grow together because Render pairs child i with matrix i.
void Model::AddChild(Model* child, const Matrix44& local)
{
    children.Add(child);
    localMatrices.Add(local);
}

bool Model::IsDrawable() const
{
    return !group && effect && vertexBuffer.IsValid() && indexBuffer.IsValid();
}

void Model::SetEffect(Effect* newEffect)
{
    effect = newEffect;
    if (effect) name = effect->GetPath();
    CreateVertexBuffer();
    CreateIndexBuffer();
    for (Model* child : children) child->SetEffect(newEffect);
}

Effect* Model::GetFirstEffect()
{
    Model* node = this;
    while (node->group) {
        if (node->children.count == 0) return nullptr;
        node = node->children[0];
    }
    return node->effect;
}

bool Model::CreateVertexBuffer()
{
    gpu::Device* target = gpu::GetDevice();
    if (!target || !effect || group) return false;
    const gpu::FxPass dummy = effect->GetTechnique(4).GetPassByIndex(0);
    if (!dummy.IsValid()) return false;
    // GPU objects must be destroyed by the device that made them, so they go before device is
    // replaced.
    if (device && device != target) ReleaseBuffers();
    device = target;
    device->DestroyLayout(inputLayout);
    device->DestroyBuffer(vertexBuffer);
    vertexBuffer = {};
    std::string error;
    inputLayout = device->CreateLayout(inputElements, dummy.GetInputSignature(), &error);
    if (!inputLayout.IsValid() || vertexData.empty()) return false;
    vertexBuffer =
        device->CreateBuffer({gpu::BufferKind::Vertex, vertexData.size(), false}, vertexData.data());
    return vertexBuffer.IsValid();
}

bool Model::CreateIndexBuffer()
{
    gpu::Device* target = gpu::GetDevice();
    if (!target || group || indexData.empty()) return false;
    if (device && device != target) ReleaseBuffers();
    device = target;
    device->DestroyBuffer(indexBuffer);
    indexBuffer = device->CreateBuffer({gpu::BufferKind::Index, indexData.size(), false}, indexData.data());
    return indexBuffer.IsValid();
}

// An index other than -1 stays on this node, since a batch belongs to one node.
void Model::SetBatchIndex(int index)
{
    batchIndex = index;
    if (index != -1) return;
    for (Model* child : children) child->SetBatchIndex(-1);
}

void Model::Render(RenderQueue& queue, const Matrix44& world, int techniqueId, int shadowTechniqueId,
                   const PointLightSlot lights[4])
{
    // A leaf without an effect or buffers (a scene node that instanced no loadable mesh)
    // has nothing to draw with: it is not queued, its children still are.
    if (IsDrawable()) {
        // Zeroed, so entries past the count stay 0: lights with upload indexes 5, -1 and 2 and one
        // empty slot give {5, 2, 0, 0} and a count of 2.
        InstanceData record{};
        std::memcpy(record.world, world.m, sizeof record.world);
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) {
            const Light* light = lights[i].light;
            if (light && light->uploadIndex != -1)
                record.pointLightIndexes[n++] = static_cast<uint32_t>(light->uploadIndex);
        }
        record.nrOfPointLights = n;
        InstanceBatch* batch = queue.GetBatch(batchIndex);
        // The index may be stale and name another node's batch, hence the comparison. If the
        // second lookup still finds no batch, the leaf is skipped.
        if (!batch || batch->node != this) {
            queue.AddBatch(this, techniqueId, shadowTechniqueId);
            batch = queue.GetBatch(batchIndex);
        }
        if (batch) {
            batch->instances.Add(record);
            // Techniques belong to the batch, not the record: the last call decides for every
            // instance queued in it.
            batch->techniqueId = techniqueId;
            batch->shadowTechniqueId = shadowTechniqueId;
        }
    }
    // Row vectors: a child's point is placed by its local matrix first, then by the
    // parent's world.
    for (int i = 0; i < children.count; ++i)
        children[i]->Render(queue, localMatrices[i] * world, techniqueId, shadowTechniqueId, lights);
}

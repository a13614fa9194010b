// A node of a model tree loaded from one model file: group nodes carry child nodes with
// their local matrices; leaf nodes carry one mesh (vertex and index data kept in memory
// and copied to the GPU, the effect of the mesh's vertex type, and the mesh subsets with
// their material textures). A node owns its children. Models are never drawn directly:
// Render queues one instance record per drawable leaf into the render queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/Device.h"
#include "render/MeshSubset.h"
#include "render/PointLightSlot.h"
#include "render/VertexType.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"

class Effect;
class RenderQueue;

class Model {
public:
    Model();
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Queues this tree for one pass: a record with world and the lights' upload indexes
    // into the batch of every drawable leaf (a batch is made on first use), the batch's
    // techniques set to t and s; then every child with its local matrix × world.
    void Render(RenderQueue& queue, const Matrix44& world, int techniqueId, int shadowTechniqueId,
                const PointLightSlot lights[4]);

    // Sets the effect and the name, creates the GPU objects, then the same for every child.
    void SetEffect(Effect* effect);
    // The effect of the first leaf reached by always taking child 0; null when none.
    Effect* GetFirstEffect();
    // The input layout against the effect's "Render_Dummy" inputs, then the vertex buffer;
    // false (no buffer made) when the layout does not pass.
    bool CreateVertexBuffer();
    bool CreateIndexBuffer();
    // Sets the batch index; -1 is passed on to every child.
    void SetBatchIndex(int index);
    // Appends a child (now owned by this node) with its local matrix.
    void AddChild(Model* child, const Matrix44& local);
    // A leaf that can be drawn: it has an effect and both buffers.
    bool IsDrawable() const;

    bool group = false;
    std::string name;
    GrowingArray<Model*> children;
    GrowingArray<Matrix44> localMatrices;  // one per child, same index
    Effect* effect = nullptr;
    int vertexType = VERTEX_TYPE_POS_NORM_UV;
    GrowingArray<MeshSubset> subsets;

    // The vertices in memory, kept after the buffer is made.
    int vertexDataType = VERTEX_TYPE_POS_NORM_UV;
    std::vector<uint8_t> vertexData;
    int vertexCount = 0;
    int vertexStride = 0;
    // The indices in memory: 16 or 32 bits each.
    std::vector<uint8_t> indexData;
    int indexCount = 0;
    gpu::IndexFormat indexFormat = gpu::IndexFormat::UInt32;

    gpu::BufferHandle vertexBuffer;
    gpu::BufferHandle indexBuffer;
    gpu::LayoutHandle inputLayout;  // the node's own (not instanced) layout
    std::vector<gpu::VertexElement> inputElements;

    int batchIndex = -1;  // the node's batch in the render queue, -1 for none

private:
    void ReleaseBuffers();

    gpu::Device* device = nullptr;  // where the GPU objects were made
};

// The instances of one leaf node queued in one pass, drawn with one instanced draw per
// subset and effect pass: the records, their GPU copy (input slot 1) and the instanced
// input layout (the node's own elements, then the six per-instance ones). A batch owns
// its record list, its instance buffer and its layout; the node is not owned.
#pragma once

#include <vector>

#include "platform/gpu/Device.h"
#include "render/InstanceData.h"
#include "shell/GrowingArray.h"

class Model;
struct CameraConstants;

class InstanceBatch {
public:
    static constexpr int kInstanceStride = static_cast<int>(sizeof(InstanceData));

    // Builds the instanced layout against the inputs of pass 0 of the node effect's
    // "Render"; a layout that does not pass stays invalid (not reported).
    InstanceBatch(Model* node, int index, int techniqueId, int shadowTechniqueId,
                  CameraConstants* cameraConstants);
    ~InstanceBatch();
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;

    // (Re)creates the instance buffer for bufferCapacity records from the record list.
    void CreateInstanceBuffer();

    Model* node;
    int index;
    GrowingArray<InstanceData> instances;
    CameraConstants* cameraConstants;
    gpu::BufferHandle instanceBuffer;
    int instanceStride = kInstanceStride;
    int instanceOffset = 0;
    int bufferCapacity = 0;  // records the instance buffer holds
    std::vector<gpu::VertexElement> instancedElements;
    gpu::LayoutHandle inputLayout;
    int techniqueId;
    int shadowTechniqueId;
    bool shadowPass = false;

private:
    gpu::Device* device;
};

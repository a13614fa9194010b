// Instanced batches: the instanced input layout and the instance buffer.
#include "render/InstanceBatch.h"

#include "render/Effect.h"
#include "render/Model.h"

// Extends a model's vertex layout with per-instance data and creates the buffer that holds those
// records. The constructor makes the layout from the node's elements and its effect, so both have
// to be set on the node beforehand; without a device, an effect or a valid pass the batch keeps an
// invalid layout. CreateInstanceBuffer can be called again whenever bufferCapacity changes.
InstanceBatch::InstanceBatch(Model* node, int index, int techniqueId, int shadowTechniqueId,
                             CameraConstants* cameraConstants)
    : node(node),
      index(index),
      cameraConstants(cameraConstants),
      techniqueId(techniqueId),
      shadowTechniqueId(shadowTechniqueId),
      device(gpu::GetDevice())
{
    instances.Init(2);
    instancedElements.reserve(node->inputElements.size() + 6);
    instancedElements = node->inputElements;
    using gpu::Format;
    // A matrix does not fit one element, so its rows take four, at bytes 0, 16, 32 and 48 of slot
    // 1. The light indices follow at 64 and their count at 80, so the fields end at byte 84 and
    // the instance record must match that.
    for (int row = 0; row < 4; ++row)
        instancedElements.push_back({"WORLD", row, Format::R32G32B32A32_FLOAT, 16 * row, 1, true, 1});
    instancedElements.push_back({"POINT_LIGHT_INDEXES", 0, Format::R32G32B32A32_UINT, 64, 1, true, 1});
    instancedElements.push_back({"NR_OF_POINT_LIGHTS", 0, Format::R32_UINT, 80, 1, true, 1});

    if (!device || !node->effect) return;
    const gpu::FxPass pass = node->effect->GetDefaultTechnique().GetPassByIndex(0);
    if (!pass.IsValid()) return;
    std::string error;
    inputLayout = device->CreateLayout(instancedElements, pass.GetInputSignature(), &error);
}

InstanceBatch::~InstanceBatch()
{
    if (!device) return;
    device->DestroyBuffer(instanceBuffer);
    device->DestroyLayout(inputLayout);
}

void InstanceBatch::CreateInstanceBuffer()
{
    if (!device) return;
    device->DestroyBuffer(instanceBuffer);
    // Reset at once, because with a capacity of zero the method returns here and the destructor
    // would otherwise destroy the old buffer again.
    instanceBuffer = {};
    if (bufferCapacity <= 0) return;
    const size_t bytes = static_cast<size_t>(bufferCapacity) * kInstanceStride;
    // The list holds at least bufferCapacity records when the buffer grows; a smaller
    // list leaves the rest undefined until the next upload.
    instanceBuffer = device->CreateBuffer({gpu::BufferKind::Vertex, bytes, false},
                                          instances.count >= bufferCapacity ? instances.items : nullptr);
    instanceStride = kInstanceStride;
    instanceOffset = 0;
}

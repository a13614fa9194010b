// The instanced render queue: batches per leaf node, drawn once per pass.
#include "render/RenderQueue.h"

#include "platform/MessageBox.h"
#include "platform/gpu/Device.h"
#include "render/CameraConstants.h"
#include "render/Effect.h"
#include "render/InstanceBatch.h"
#include "render/Model.h"
#include "render/Texture.h"
#include "shell/NameRegistry.h"

namespace {

// Entry `pass` of the effect's technique table for -1, else the technique named by the
// registry for the id.
gpu::FxTechnique TechniqueOf(const Effect& effect, int id, int pass)
{
    if (id == -1) return effect.GetTechnique(pass);
    return effect.GetTechniqueByName(NameRegistry::Get()[id]);
}

}  // namespace

RenderQueue::RenderQueue()
{
    batches.Init(2);
}

RenderQueue::~RenderQueue()
{
    Reset();
}

// List and counter are reset together: with the counter back at -1, the next AddBatch numbers its
// batch 0, which is also its place in the emptied list.
void RenderQueue::Reset()
{
    for (InstanceBatch* batch : batches) delete batch;
    batches.count = 0;
    batchCounter = -1;
}

InstanceBatch* RenderQueue::GetBatch(int index) const
{
    if (index < 0 || index >= batches.count) return nullptr;
    return batches[index];
}

void RenderQueue::AddBatch(Model* node, int techniqueId, int shadowTechniqueId)
{
    // Raised before use, so the first batch gets 0. Batches are added only here and removed only
    // all at once, which keeps the counter equal to the index of the newest batch.
    ++batchCounter;
    node->SetBatchIndex(batchCounter);
    batches.Add(new InstanceBatch(node, batchCounter, techniqueId, shadowTechniqueId, cameraConstants));
}

void RenderQueue::Render(int pass)
{
    for (InstanceBatch* batch : batches) {
        if (batch->instances.count == 0) continue;
        RenderBatch(*batch, pass);
        // Only the records go; the batch and its GPU buffer stay for the next pass. This also runs
        // when RenderBatch returned early, so records that could not be drawn do not pile up.
        batch->instances.count = 0;
    }
}

void RenderQueue::RenderBatch(InstanceBatch& batch, int pass)
{
    Model& node = *batch.node;
    gpu::Device* device = gpu::GetDevice();
    // A node that lost its effect or buffers has nothing to draw with.
    if (!device || !node.IsDrawable()) return;
    Effect& effect = *node.effect;

    // The view matrix comes from the camera block the batch was made with, not from the one the
    // queue holds now.
    if ((pass == 1 || pass == 3) && batch.cameraConstants) {
        if (Effect* first = node.GetFirstEffect())
            first->GetVariableByName("LastFrameView")
                .SetMatrix(batch.cameraConstants->matrices[CameraConstants::kLastView].m);
    }
    // True for pass 2 alone; passes 0, 1 and 3 draw with techniqueId.
    batch.shadowPass = pass == 2;

    // The buffer grows to the exact count and is not shrunk here: capacity 8 with 11 records is
    // remade for 11, and 5 records later still use that one. This has to come before the buffer is
    // bound and filled below.
    if (batch.instances.count > batch.bufferCapacity) {
        batch.bufferCapacity = batch.instances.count;
        batch.CreateInstanceBuffer();
    }

    device->SetVertexBuffer(0, node.vertexBuffer, node.vertexStride, 0);
    device->SetVertexBuffer(1, batch.instanceBuffer, batch.instanceStride, batch.instanceOffset);
    device->SetLayout(batch.inputLayout);
    device->SetIndexBuffer(node.indexBuffer, node.indexFormat, 0);
    // The count is widened to size_t before the multiplication, so the byte size is not computed
    // in int.
    device->UpdateBuffer(batch.instanceBuffer, 0, batch.instances.items,
                         static_cast<size_t>(batch.instances.count) * InstanceBatch::kInstanceStride);

    const int id = batch.shadowPass ? batch.shadowTechniqueId : batch.techniqueId;
    const gpu::FxTechnique technique = TechniqueOf(effect, id, pass);
    if (!technique.IsValid()) {
        MessageBox::Show("GetDesc failed", "Error");
        return;
    }
    const int passCount = technique.PassCount();

    for (const MeshSubset& subset : node.subsets) {
        device->SetTopology(subset.topology);
        // Stops at the shorter of the two lists: three textures with two variables bind two.
        for (int k = 0; k < subset.textures.count && k < subset.textureVariables.count; ++k) {
            gpu::FxVariable variable = subset.textureVariables[k];
            // Textures are set before the passes are applied, so each Apply works with those of
            // this subset.
            variable.SetResource(subset.textures[k]->shaderResourceView);
        }
        for (int p = 0; p < passCount; ++p) {
            const gpu::FxPass effectPass = TechniqueOf(effect, id, pass).GetPassByIndex(p);
            if (!effectPass.Apply()) MessageBox::Show("Render failed", "Error");
            // One call draws every queued instance of the subset, which is why Render clears the
            // count only after this method returns.
            device->DrawIndexedInstanced(subset.indexCount, batch.instances.count, subset.indexStart,
                                         subset.vertexStart, 0);
        }
    }
}

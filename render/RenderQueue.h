// The one queue all model geometry of a scene is drawn through. Every drawn leaf node gets
// one instanced batch the first time it is drawn; during a pass model instances append
// their records to their leaves' batches, then Render draws each batch that received
// records with one instanced draw per subset and effect pass, and empties it.
// The queue owns its batches and holds them by pointer, so growing the list never copies
// a batch (and its GPU objects).
#pragma once

#include "shell/GrowingArray.h"

class InstanceBatch;
class Model;
struct CameraConstants;

class RenderQueue {
public:
    RenderQueue();
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // A new batch for the node, with the queue's camera constants; the node's batch index
    // becomes the batch's place in the queue.
    void AddBatch(Model* node, int techniqueId, int shadowTechniqueId);
    // Draws and empties every batch with queued records. Passes: 0 plain, 1 with
    // velocities, 2 shadow map, 3 shadow map and velocities.
    void Render(int pass);
    // Destroys every batch; the next node drawn starts the queue again at index 0.
    void Reset();

    // The camera block of the most recently constructed scene (every scene registers its
    // own); batches made from now on read "LastFrameView" from it.
    void SetCameraConstants(CameraConstants* constants) { cameraConstants = constants; }
    CameraConstants* GetCameraConstants() const { return cameraConstants; }

    int GetBatchCount() const { return batches.count; }
    // The batch at index, or null outside the queue.
    InstanceBatch* GetBatch(int index) const;
    int GetBatchCounter() const { return batchCounter; }

private:
    void RenderBatch(InstanceBatch& batch, int pass);

    GrowingArray<InstanceBatch*> batches;
    CameraConstants* cameraConstants = nullptr;
    int batchCounter = -1;  // moves with the batch count
};

// The instanced render queue on the recording device: one instanced draw per leaf,
// subset and effect pass whatever the number of instances, the instance records and
// their buffer, techniques by pass, "LastFrameView", the failures with their message
// boxes, leaves that cannot be drawn, batches that survive the queue's growth and those that
// go when a level build resets the indices.
#include "render/RenderQueue.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/MessageBox.h"
#include "platform/gpu/NullDevice.h"
#include "render/CameraConstants.h"
#include "render/EffectManager.h"
#include "render/InstanceBatch.h"
#include "render/Light.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/ModelTestSupport.h"
#include "render/TextureManager.h"
#include "shell/NameId.h"

namespace {

// Each test queues leaves with ModelInstance::Render, then draws and empties their batches with
// queue.Render for the same pass, and reads the outcome from the device's log and buffer contents.
// Members are declared so that each manager follows what it is given, and so is destroyed before
// it.
class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made current first, so that the models loaded below already find this device.
        gpu::SetDevice(&device);
        // Boxes are kept as "caption: text", so a test can compare a failure with one string. The
        // former sink is kept for TearDown.
        previous = MessageBox::SetSink([this](const std::string& text, const std::string& caption) {
            boxes.push_back(caption + ": " + text);
        });
        folder.Write("Ship\\ship.dae", QuadDae(QuadNode("hull")));
        folder.Write("Ship\\pair.dae", QuadDae(QuadNode("a") + QuadNode("b")));
        folder.WriteTexture("Ship\\hull.dds");
        queue.SetCameraConstants(&camera);
        ship = manager.Get("Ship\\ship.dae");
        ASSERT_NE(ship, nullptr);
        // The mesh sits in the root's child. That leaf owns the effect and the batch index, so the
        // tests look at hull and not at ship.
        hull = ship->children[0];
        ASSERT_TRUE(hull->IsDrawable());
    }
    void TearDown() override
    {
        // Models and batches give up their GPU objects while the device is still the current one.
        manager.ReleaseAll();
        // The sink's lambda captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        MessageBox::SetSink(previous);
        gpu::SetDevice(nullptr);
    }

    std::vector<std::string> Draws() const { return device.LogLines("DrawIndexedInstanced"); }

    gpu::NullDevice device;
    ModelTestFolder folder{"ModelUnit.fx"};
    EffectManager effects;
    TextureManager textures{&device};
    RenderQueue queue;
    ModelManager manager{&effects, &textures, &queue};
    CameraConstants camera;
    Model* ship = nullptr;
    Model* hull = nullptr;
    std::vector<std::string> boxes;
    MessageBox::Sink previous;
};

TEST_F(RenderQueueTest, InstancesOfOneModelGiveOneInstancedDraw)
{
    std::vector<ModelInstance> instances(3, ModelInstance(ship));
    for (size_t i = 0; i < instances.size(); ++i) {
        Matrix44 m;
        // Element 12 is the x translation. Giving instance i the value i makes its record
        // recognisable in the buffer later.
        m.m[12] = static_cast<float>(i);
        instances[i].SetWorld(m);
        instances[i].Render(queue, 0);
    }
    EXPECT_EQ(queue.GetBatchCount(), 1);
    InstanceBatch* batch = queue.GetBatch(0);
    ASSERT_EQ(batch->instances.count, 3);
    device.ClearLog();
    queue.Render(0);
    // The quad has one subset (6 indices) and "Render" one pass.
    ASSERT_EQ(Draws(), std::vector<std::string>{"DrawIndexedInstanced 6 3 0 0 0"});
    // Drawing empties the records but keeps the batch and its buffer, so the batch pointer stays
    // usable here.
    EXPECT_EQ(batch->instances.count, 0);
    const std::vector<uint8_t>& data = device.BufferData(batch->instanceBuffer);
    // A record takes 84 bytes: 64 for the world matrix, 16 for the four light indices and 4 for
    // the light count.
    ASSERT_EQ(data.size(), 3 * 84u);
    for (int i = 0; i < 3; ++i) {  // in the order the instances were rendered
        float x;
        // Byte 48 of a record is float 12 of its matrix (12 * 4), the x set above.
        std::memcpy(&x, data.data() + 84 * i + 48, 4);
        EXPECT_FLOAT_EQ(x, static_cast<float>(i));
    }

    device.ClearLog();
    queue.Render(0);  // nothing queued: nothing bound, uploaded or drawn
    EXPECT_TRUE(device.Log().empty());
}

TEST_F(RenderQueueTest, InstanceBufferGrowsToExactlyTheCountAndNeverShrinks)
{
    ModelInstance instance(ship);
    // One ModelInstance serves for all n records, because rendering copies its world matrix at
    // that moment. The y value 10 * n + i tells the rounds apart: the round of five writes 50 to
    // 54, the round of two writes 20 and 21.
    auto queueN = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Matrix44 m;
            m.m[13] = static_cast<float>(10 * n + i);
            instance.SetWorld(m);
            instance.Render(queue, 0);
        }
        queue.Render(0);
    };
    queueN(3);
    InstanceBatch* batch = queue.GetBatch(0);
    EXPECT_EQ(batch->bufferCapacity, 3);
    queueN(5);
    // Five is the exact need; a buffer that doubled would hold six.
    EXPECT_EQ(batch->bufferCapacity, 5);
    const gpu::BufferHandle buffer = batch->instanceBuffer;
    // Two records fit into the room for five, so the handle stays and the size remains 5 * 84 =
    // 420 bytes, with the new records at the front.
    queueN(2);
    EXPECT_EQ(batch->bufferCapacity, 5);
    EXPECT_EQ(batch->instanceBuffer, buffer);
    const std::vector<uint8_t>& data = device.BufferData(buffer);
    ASSERT_EQ(data.size(), 5 * 84u);
    float y0, y1;
    // Float 13 of the matrix, the y translation, lies at 13 * 4 = 52; the second record starts 84
    // bytes further on.
    std::memcpy(&y0, data.data() + 52, 4);
    std::memcpy(&y1, data.data() + 84 + 52, 4);
    EXPECT_FLOAT_EQ(y0, 20.0f);
    EXPECT_FLOAT_EQ(y1, 21.0f);
}

TEST_F(RenderQueueTest, RecordsCarryTheUploadedPointLights)
{
    Light a(Light::kPoint), b(Light::kPoint), unlisted(Light::kPoint);
    a.uploadIndex = 7;
    b.uploadIndex = 12;
    ModelInstance instance(ship);
    // The lights sit in slots 1 and 3 with gaps before them. The record closes the gaps: indices
    // 7, 12, 0, 0 and a count of 2.
    instance.pointLights[1] = {&a, 0.5f};
    instance.pointLights[3] = {&b, 0.9f};
    instance.Render(queue, 0);
    instance.pointLights[0] = {&unlisted, 0.1f};  // upload index -1: not counted
    instance.Render(queue, 0);
    InstanceBatch* batch = queue.GetBatch(0);
    ASSERT_EQ(batch->instances.count, 2);
    // Both records must be equal, although the second was queued with the unlisted light in slot
    // 0. That light is skipped and takes no place in the index list.
    for (int i = 0; i < 2; ++i) {
        const InstanceData& r = batch->instances[i];
        EXPECT_EQ(r.nrOfPointLights, 2u);
        EXPECT_EQ(r.pointLightIndexes[0], 7u);
        EXPECT_EQ(r.pointLightIndexes[1], 12u);
        EXPECT_EQ(r.pointLightIndexes[2], 0u);
        EXPECT_EQ(r.pointLightIndexes[3], 0u);
    }
}

TEST_F(RenderQueueTest, InstancedLayoutAddsTheSixInstanceElements)
{
    ModelInstance(ship).Render(queue, 0);
    const InstanceBatch* batch = queue.GetBatch(0);
    // The six are the four rows of the world matrix, the light indices and the light count,
    // appended after the mesh's own elements.
    ASSERT_EQ(batch->instancedElements.size(), hull->inputElements.size() + 6);
    const gpu::VertexElement& world3 = batch->instancedElements[hull->inputElements.size() + 3];
    EXPECT_EQ(world3.semantic, "WORLD");
    EXPECT_EQ(world3.semanticIndex, 3);
    // Row 3 starts after three rows of 16 bytes: 3 * 16 = 48. Offsets count from the start of the
    // instance record, not from the vertex.
    EXPECT_EQ(world3.offset, 48);
    EXPECT_EQ(world3.slot, 1);
    EXPECT_TRUE(world3.perInstance);
    const gpu::VertexElement& count = batch->instancedElements.back();
    EXPECT_EQ(count.semantic, "NR_OF_POINT_LIGHTS");
    EXPECT_EQ(count.format, gpu::Format::R32_UINT);
    EXPECT_EQ(count.offset, 80);
    EXPECT_TRUE(batch->inputLayout.IsValid());
}

TEST_F(RenderQueueTest, TwoTechniquesGiveTwoDrawsWithTheirPrograms)
{
    Model* pair = manager.Get("Ship\\pair.dae");
    ASSERT_NE(pair, nullptr);
    ModelInstance plain(ship), red(pair);
    red.SetTechnique("RenderProjectileRed");
    plain.Render(queue, 0);
    red.Render(queue, 0);
    device.ClearLog();
    queue.Render(0);
    EXPECT_EQ(Draws().size(), 3u);  // the ship's leaf and the pair's two leaves

    // Applying a pass directly shows which program belongs to each technique, for comparison with
    // what the queue leaves bound.
    Effect* effect = hull->effect;
    const gpu::ProgramHandle renderProgram = [&] {
        device.ClearLog();
        effect->GetTechnique(0).GetPassByIndex(0).Apply();
        return device.BoundProgram();
    }();
    const gpu::ProgramHandle redProgram = [&] {
        effect->GetTechniqueByName("RenderProjectileRed").GetPassByIndex(0).Apply();
        return device.BoundProgram();
    }();
    // If both techniques shared a program, the last check of this test would prove nothing.
    EXPECT_NE(renderProgram, redProgram);

    // Two instances of one leaf in a pass: the last one queued decides the technique.
    ModelInstance first(ship), last(ship);
    last.SetTechnique("RenderProjectileRed");
    first.Render(queue, 0);
    last.Render(queue, 0);
    device.ClearLog();
    queue.Render(0);
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawIndexedInstanced 6 2 0 0 0"});
    EXPECT_EQ(device.BoundProgram(), redProgram);
}

TEST_F(RenderQueueTest, ShadowPassUsesTheShadowTechniqueAndEffectPassesAreEachDrawn)
{
    ModelInstance instance(ship);
    instance.SetTechnique("RenderProjectileRed");
    instance.Render(queue, 2);
    // The shadow technique's name is the instance's technique plus "_CreateShadow", and its id is
    // already in the batch before the queue renders.
    EXPECT_EQ(queue.GetBatch(0)->shadowTechniqueId, NameToId("RenderProjectileRed_CreateShadow"));
    queue.Render(2);
    EXPECT_TRUE(queue.GetBatch(0)->shadowPass);

    // The effect's own "Render_DrawShadowMB" has two passes: two draws.
    ModelInstance own(ship);
    // The same leaf uses batch 0 again, so this pass also has to clear the shadowPass flag that
    // pass 2 set.
    own.Render(queue, 3);
    device.ClearLog();
    queue.Render(3);
    EXPECT_EQ(Draws().size(), 2u);
    EXPECT_FALSE(queue.GetBatch(0)->shadowPass);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RenderQueueTest, LastFrameViewIsSetInPassesOneAndThreeOnly)
{
    // 42 in the x translation marks the camera block's last view, so a copy of it is easy to
    // recognise in the effect.
    camera.matrices[CameraConstants::kLastView].m[12] = 42.0f;
    gpu::FxVariable last = hull->effect->GetVariableByName("LastFrameView");
    ASSERT_TRUE(last.IsValid());
    const int passes[] = {0, 1, 3};
    for (int pass : passes) {
        float zero[16] = {};
        // Cleared before each pass; otherwise the 42 written in pass 1 would still be there in
        // pass 3 and hide a missing write.
        last.SetMatrix(zero);
        ModelInstance(ship).Render(queue, pass);
        queue.Render(pass);
        float m[16];
        last.GetRawValue(m, 0, sizeof m);
        EXPECT_FLOAT_EQ(m[12], pass == 0 ? 0.0f : 42.0f) << pass;
    }
}

TEST_F(RenderQueueTest, AMissingTechniqueReportsGetDescFailedAndDrawsNothing)
{
    ModelInstance instance(ship);
    instance.SetTechnique("RenderNothing");
    instance.Render(queue, 0);
    device.ClearLog();
    queue.Render(0);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: GetDesc failed"});
    // Records left behind would be added to the instance count of the next frame.
    EXPECT_EQ(queue.GetBatch(0)->instances.count, 0);  // the records are discarded
}

TEST_F(RenderQueueTest, LeavesWithoutEffectOrBuffersAreNotQueued)
{
    Model root;
    root.group = true;
    // It gets the hull's geometry and subset, so that what it lacks is the effect and the GPU
    // buffers, not the mesh data.
    Model* bare = new Model();  // a leaf that never got an effect
    bare->inputElements = hull->inputElements;
    bare->vertexData = hull->vertexData;
    bare->indexData = hull->indexData;
    bare->indexCount = hull->indexCount;
    bare->subsets.Add(hull->subsets[0]);
    root.AddChild(bare, Matrix44());
    ModelInstance instance(&root);
    instance.Render(queue, 0);
    EXPECT_EQ(queue.GetBatchCount(), 0);
    queue.Render(0);
    EXPECT_TRUE(Draws().empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RenderQueueTest, BatchesSurviveTheQueueGrowingAndReleaseAllStartsAgainAtZero)
{
    std::vector<Model*> models;
    for (int i = 0; i < 9; ++i) {
        // Load gives a separate model on each call, so every copy has a leaf, and therefore a
        // batch, of its own. The names given to Insert keep them apart from the ship.
        Model* m = manager.Load("Ship\\ship.dae");
        manager.Insert("copy" + std::to_string(i), m);
        ModelInstance(m).Render(queue, 0);
        models.push_back(m);
    }
    ModelInstance(ship).Render(queue, 0);
    ASSERT_EQ(queue.GetBatchCount(), 10);
    // Indices follow the order of first rendering. The ship, rendered last, makes the tenth batch.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(models[static_cast<size_t>(i)]->children[0]->batchIndex, i);
    device.ClearLog();
    queue.Render(0);
    EXPECT_EQ(Draws().size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(queue.GetBatch(i)->instanceBuffer.IsValid());

    const int before = device.LiveObjects();
    // The model pointers taken before this call must not be used afterwards, which is why the ship
    // is fetched again below. With the counter back at -1, the next batch gets index 0.
    manager.ReleaseAll();
    EXPECT_EQ(queue.GetBatchCount(), 0);
    EXPECT_EQ(queue.GetBatchCounter(), -1);
    EXPECT_LT(device.LiveObjects(), before);
    Model* again = manager.Get("Ship\\ship.dae");
    ASSERT_NE(again, nullptr);
    ModelInstance(again).Render(queue, 0);
    EXPECT_EQ(again->children[0]->batchIndex, 0);
}

TEST_F(RenderQueueTest, ResetBatchIndicesDropsTheOldBatchesAndTheirGpuObjects)
{
    // Each level build resets the indices; the batches of the level before are never drawn
    // again, so they go with their instance buffers and layouts, build after build.
    ModelInstance instance(ship);
    CameraConstants next;
    gpu::ObjectCounts afterFirstBuild;
    for (int build = 0; build < 4; ++build) {
        SCOPED_TRACE(build);
        // In the first round this creates the batch. In later rounds it adds to the one made at
        // the end of the round before, so the count stays at 1.
        instance.Render(queue, 0);
        queue.Render(0);
        ASSERT_EQ(queue.GetBatchCount(), 1);
        const InstanceBatch* old = queue.GetBatch(0);
        // The handles are copied out because the reset destroys the batch, after which old must
        // not be read.
        const gpu::BufferHandle oldBuffer = old->instanceBuffer;
        const gpu::LayoutHandle oldLayout = old->inputLayout;
        ASSERT_TRUE(oldBuffer.IsValid());
        // The counts of the first round are the yardstick: one buffer or layout left over per
        // build would show in the next round.
        if (build == 0) afterFirstBuild = device.CountObjects();
        EXPECT_EQ(device.CountObjects(), afterFirstBuild);

        device.ClearLog();
        manager.ResetBatchIndices();
        // -1 marks the leaf as having no batch, so its next rendering creates a new one.
        EXPECT_EQ(hull->batchIndex, -1);
        EXPECT_EQ(queue.GetBatchCount(), 0);
        EXPECT_EQ(queue.GetBatchCounter(), -1);
        EXPECT_EQ(device.LogLines("DestroyBuffer buffer#" + std::to_string(oldBuffer.id)).size(), 1u);
        EXPECT_EQ(device.LogLines("DestroyLayout layout#" + std::to_string(oldLayout.id)).size(), 1u);

        // The next scene's block is the one the new batch reads "LastFrameView" from.
        queue.SetCameraConstants(&next);
        instance.Render(queue, 0);
        EXPECT_EQ(hull->batchIndex, 0);
        ASSERT_EQ(queue.GetBatchCount(), 1);
        EXPECT_EQ(queue.GetBatch(0)->cameraConstants, &next);
        EXPECT_EQ(queue.GetBatch(0)->instances.count, 1);
        queue.Render(0);
        EXPECT_EQ(Draws().size(), 1u);
    }
}

}  // namespace

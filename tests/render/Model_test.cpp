// Models, the model cache and model instances on the recording device: sharing and
// reloading trees, the choice of loader by name, GPU objects only for layouts that pass
// "Render_Dummy", the order of child placement, the four point-light slots and the
// techniques of each pass.
#include "render/Model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/MessageBox.h"
#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"
#include "render/InstanceBatch.h"
#include "render/Light.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/ModelTestSupport.h"
#include "render/RenderQueue.h"
#include "render/TextureManager.h"
#include "shell/NameId.h"

namespace {

// The member order carries a rule. The folder is built before the managers, so its temporary
// directory is already the working directory when they look up relative game paths. Destruction
// runs in reverse, so the manager goes before the effects, textures and queue it points to, and
// the old working directory returns after them.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        // SetSink hands back the sink it replaces, and TearDown puts that one back. Until then
        // each message box ends up as "caption: text" in boxes.
        previous = MessageBox::SetSink([this](const std::string& text, const std::string& caption) {
            boxes.push_back(caption + ": " + text);
        });
        // The material in this document names hull.dds, so the texture is written beside the
        // model. Tests that ask for ship.dae rely on both files being there.
        folder.Write("Ship\\ship.dae", QuadDae(QuadNode("hull")));
        folder.WriteTexture("Ship\\hull.dds");
    }
    void TearDown() override
    {
        // The trees hold buffers created on the device, so they are released while it is still the
        // current one. Clearing the device comes last.
        manager.ReleaseAll();
        MessageBox::SetSink(previous);
        gpu::SetDevice(nullptr);
    }

    gpu::NullDevice device;
    ModelTestFolder folder{"ModelUnit.fx"};
    EffectManager effects;
    TextureManager textures{&device};
    RenderQueue queue;
    ModelManager manager{&effects, &textures, &queue};
    std::vector<std::string> boxes;
    MessageBox::Sink previous;
};

TEST_F(ModelTest, RequestsOfOneFileShareATreeUntilReleaseAll)
{
    Model* a = manager.Get("Ship\\ship.dae");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.Get("Ship\\ship.dae"), a);
    EXPECT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(manager.Find("Ship\\ship.dae"), a);
    // The cache can be asked by name or by the id NameToId makes from it, and both must reach the
    // same entry.
    EXPECT_EQ(manager.Find(NameToId("Ship\\ship.dae")), a);

    manager.ReleaseAll();
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_EQ(manager.Find("Ship\\ship.dae"), nullptr);
    // The new pointer is not compared with the old one: the allocator may hand out the same
    // address again, so equality would prove nothing. From ReleaseAll on, the old pointer must not
    // be followed.
    Model* again = manager.Get("Ship\\ship.dae");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(manager.GetCount(), 1);
}

TEST_F(ModelTest, LoaderIsChosenByTheNameAndFailuresAreNotCached)
{
    // ".dae" in a folder name wins over ".sdkmesh" at the end: the COLLADA reader rejects
    // the binary file, so the load fails.
    folder.Write("Models.dae\\rock.sdkmesh", "not a mesh");
    EXPECT_EQ(manager.Get("Models.dae\\rock.sdkmesh"), nullptr);
    EXPECT_EQ(manager.Get("Ship\\ship.obj"), nullptr);
    EXPECT_EQ(manager.Get("Ship\\missing.dae"), nullptr);
    // A file its reader rejects, a name with neither extension and a missing file have each
    // returned null, and none of them may leave an entry behind.
    EXPECT_EQ(manager.GetCount(), 0);

    // A failed name is tried again once the file exists.
    folder.Write("Ship\\late.dae", QuadDae(QuadNode("hull")));
    EXPECT_NE(manager.Get("Ship\\late.dae"), nullptr);
}

TEST_F(ModelTest, LoadLeavesTheCacheAloneAndInsertHandsATreeOver)
{
    // Load gives the caller a tree that the manager does not know about. Ownership moves only when
    // Insert returns true, which is why the first tree is never deleted here while the refused
    // second one is.
    Model* loaded = manager.Load("Ship\\ship.dae");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_TRUE(manager.Insert("Ship\\ship.dae", loaded));
    EXPECT_EQ(manager.Get("Ship\\ship.dae"), loaded);

    Model* second = manager.Load("Ship\\ship.dae");
    EXPECT_FALSE(manager.Insert("Ship\\ship.dae", second));  // the id is taken: still ours
    delete second;
    EXPECT_FALSE(manager.Insert("other", nullptr));
}

TEST_F(ModelTest, GpuObjectsOnlyForALayoutThatPassesTheDummyInputs)
{
    Model* model = manager.Get("Ship\\ship.dae");
    ASSERT_NE(model, nullptr);
    // The one scene node of the document becomes child 0 of the returned root, and that child
    // carries the mesh.
    ASSERT_EQ(model->children.count, 1);
    Model* hull = model->children[0];
    EXPECT_TRUE(hull->IsDrawable());
    // A leaf is named after the effect path of its vertex type. The quad has position, normal and
    // texture coordinate, which is type 2, the only type whose effect this folder writes by
    // default.
    EXPECT_EQ(hull->name, VertexTypeShaderPaths[2]);
    EXPECT_EQ(device.BufferData(hull->vertexBuffer).size(), hull->vertexData.size());

    // Without a NORMAL element the layout lacks an input "Render_Dummy" reads.
    Model leaf;
    // The position takes bytes 0 to 11 and the texture coordinate bytes 12 to 19, so the stride is
    // 20 and the 60 bytes of vertex data make three vertices.
    leaf.inputElements = {{"POSITION", 0, gpu::Format::R32G32B32_FLOAT, 0, 0, false, 0},
                          {"TEXCOORD", 0, gpu::Format::R32G32_FLOAT, 12, 0, false, 0}};
    leaf.vertexData.assign(60, 0);
    leaf.vertexStride = 20;
    leaf.indexData.assign(12, 0);
    leaf.indexCount = 3;
    // SetEffect is the step that creates the GPU objects, so the data and layout must be filled in
    // before it. The index buffer does not depend on the layout and is made even when the layout
    // is refused.
    leaf.SetEffect(hull->effect);
    EXPECT_FALSE(leaf.vertexBuffer.IsValid());
    EXPECT_FALSE(leaf.inputLayout.IsValid());
    EXPECT_TRUE(leaf.indexBuffer.IsValid());
    EXPECT_FALSE(leaf.IsDrawable());
}

TEST_F(ModelTest, GetFirstEffectFollowsChildZeroAndBatchIndexResetReachesEveryNode)
{
    Model* model = manager.Get("Ship\\ship.dae");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetFirstEffect(), model->children[0]->effect);
    Model empty;
    // A group without children has no child 0 to ask, so the answer is null.
    empty.group = true;
    EXPECT_EQ(empty.GetFirstEffect(), nullptr);

    ModelInstance instance(model);
    // Rendering into an empty queue opens the first batch, and the leaf remembers its index, 0.
    instance.Render(queue, 0);
    EXPECT_EQ(model->children[0]->batchIndex, 0);
    model->SetBatchIndex(5);
    EXPECT_EQ(model->children[0]->batchIndex, 0);  // only -1 goes down the tree
    // The reset starts from the cached roots and passes -1 down, clearing both the 5 on the root
    // and the 0 on the child.
    manager.ResetBatchIndices();
    EXPECT_EQ(model->batchIndex, -1);
    EXPECT_EQ(model->children[0]->batchIndex, -1);
}

Matrix44 Translation(float x, float y, float z)
{
    // A default matrix is the identity. With row vectors the translation sits in the fourth row,
    // elements 12 to 14.
    Matrix44 m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

Matrix44 RotationZ90()
{
    Matrix44 m;  // row vectors: x axis -> y axis
    m.m[0] = 0;
    m.m[1] = 1;
    m.m[4] = -1;
    m.m[5] = 0;
    return m;
}

TEST_F(ModelTest, ChildrenArePlacedByTheirLocalMatricesFirstThenByTheParentWorld)
{
    // Ship at (100, 0, 0) turned 90 degrees about z; its child sits 2 units along the
    // ship's x axis and its grandchild 1 more: both must turn with the ship.
    Model* model = manager.Get("Ship\\ship.dae");
    ASSERT_NE(model, nullptr);
    Model* hull = model->children[0];
    Model* child = new Model();
    child->group = true;
    // Load is needed here because Get would return the cached ship itself, and hanging that below
    // its own hull would make the tree a cycle.
    Model* grandchild = manager.Load("Ship\\ship.dae");
    child->AddChild(grandchild, Translation(1, 0, 0));
    hull->AddChild(child, Translation(2, 0, 0));

    ModelInstance instance(model);
    // With row vectors the left factor acts first: the ship turns in place and then moves. The
    // other order would swing the 100 units onto the y axis.
    instance.SetWorld(RotationZ90() * Translation(100, 0, 0));
    instance.Render(queue, 0);
    InstanceBatch* hullBatch = queue.GetBatch(hull->batchIndex);
    // The grandchild is a root returned by Load, so the mesh and its batch index belong to its
    // child 0. It is a separate tree from the cached one and gets a batch of its own.
    InstanceBatch* deepBatch = queue.GetBatch(grandchild->children[0]->batchIndex);
    ASSERT_NE(hullBatch, nullptr);
    ASSERT_NE(deepBatch, nullptr);
    ASSERT_EQ(deepBatch->instances.count, 1);
    // The local offsets add up to (3, 0, 0), the turn makes that (0, 3, 0) and the move gives
    // (100, 3, 0). Offsets applied after the ship's world would give (103, 0, 0) instead.
    const float* w = deepBatch->instances[0].world;
    EXPECT_FLOAT_EQ(w[12], 100.0f);  // (3, 0, 0) turned onto the y axis, then moved
    EXPECT_FLOAT_EQ(w[13], 3.0f);
    EXPECT_FLOAT_EQ(w[1], 1.0f);  // and still turned
    EXPECT_FLOAT_EQ(hullBatch->instances[0].world[12], 100.0f);
    EXPECT_FLOAT_EQ(hullBatch->instances[0].world[13], 0.0f);
}

Light* PointLight(float intensity, float range, Vector3 at)
{
    // The caller owns the light. Its intensity travels in the w component of the colour.
    Light* l = new Light(Light::kPoint);
    l->colour = Vector4(1, 1, 1, intensity);
    l->range = range;
    l->position = at;
    return l;
}

TEST(ModelInstance, FourStrongestLightsWithTheStrongestInSlotThree)
{
    // The light slots need no model, so a null one will do. The instance stands at the origin,
    // which makes a light's x its distance.
    ModelInstance instance(nullptr);
    // Intensity 1, range 0: influence = 1 - distance.
    const float influences[] = {0.2f, 0.9f, 0.5f, 0.1f, 0.7f, 0.15f};
    std::vector<std::unique_ptr<Light>> lights;
    for (float f : influences) {
        lights.emplace_back(PointLight(1.0f, 0.0f, {1.0f - f, 0, 0}));
        instance.AddPointLight(lights.back().get());
    }
    // The first four lights fill the slots, 0.7 then pushes out 0.1, and 0.15 is turned away
    // because the weakest light held is 0.2.
    const float expected[4] = {0.2f, 0.5f, 0.7f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(instance.pointLights[i].light, nullptr) << i;
        EXPECT_NEAR(instance.pointLights[i].influence, expected[i], 1e-5f) << i;
    }

    instance.AddPointLight(lights[1].get());  // offered again: still one slot
    int held = 0;
    for (const PointLightSlot& s : instance.pointLights) held += s.light == lights[1].get();
    EXPECT_EQ(held, 1);

    instance.ClearPointLights();
    // Comparing the bits demands the exact cleared value with no tolerance, and memcpy is the
    // well-defined way to read them from a float.
    uint32_t bits;
    std::memcpy(&bits, &instance.pointLights[2].influence, 4);
    EXPECT_EQ(bits, 0xC97423FEu);
    EXPECT_EQ(instance.pointLights[2].light, nullptr);
}

TEST(ModelInstance, InfluenceEdges)
{
    ModelInstance instance(nullptr);
    std::unique_ptr<Light> dark(PointLight(0.0f, 10.0f, {0, 0, 0}));
    instance.AddPointLight(dark.get());
    // The first light accepted goes to slot 3, so an empty slot 3 shows that a light of zero
    // intensity was not taken at all.
    EXPECT_EQ(instance.pointLights[3].light, nullptr);

    std::unique_ptr<Light> atRange(PointLight(2.0f, 5.0f, {5, 0, 0}));
    instance.AddPointLight(atRange.get());
    // At a distance equal to its range the light counts 1, not its intensity of 2.
    EXPECT_FLOAT_EQ(instance.pointLights[3].influence, 1.0f);

    std::unique_ptr<Light> far(PointLight(2.0f, 5.0f, {50, 0, 0}));
    instance.AddPointLight(far.get());
    // Far beyond the range the influence stops at 0 instead of turning negative, and the light
    // still takes the next free slot below the stronger one.
    EXPECT_FLOAT_EQ(instance.pointLights[2].influence, 0.0f);
}

TEST(ModelInstance, TechniquesOfEachPass)
{
    ModelInstance instance(nullptr);
    for (int id : instance.techniqueIds) EXPECT_EQ(id, -1);
    instance.SetTechnique("RenderProjectileRed");
    // One base name yields four ids, indexed by render pass: the plain name, then the suffixes for
    // motion blur, shadow creation and shadowed drawing.
    EXPECT_EQ(instance.techniqueIds[0], NameToId("RenderProjectileRed"));
    EXPECT_EQ(instance.techniqueIds[1], NameToId("RenderProjectileRed_MB"));
    EXPECT_EQ(instance.techniqueIds[2], NameToId("RenderProjectileRed_CreateShadow"));
    EXPECT_EQ(instance.techniqueIds[3], NameToId("RenderProjectileRed_DrawShadowMB"));

    Matrix44 m = Translation(4, 5, 6);
    instance.SetWorld(m);
    EXPECT_FLOAT_EQ(instance.position.y, 5.0f);
}

TEST_F(ModelTest, PassDecidesTheTechniqueIdsOfTheBatch)
{
    Model* model = manager.Get("Ship\\ship.dae");
    ASSERT_NE(model, nullptr);
    ModelInstance instance(model);
    instance.SetTechnique("RenderProjectileRed");
    struct Case {
        int pass, t, s;
    };
    // Passes 0 to 3 pick the id at their own index, while the shadow id is always the one at index
    // 2. A pass outside that range yields -1 for both.
    const Case cases[] = {
        {0, instance.techniqueIds[0], instance.techniqueIds[2]},
        {1, instance.techniqueIds[1], instance.techniqueIds[2]},
        {2, instance.techniqueIds[2], instance.techniqueIds[2]},
        {3, instance.techniqueIds[3], instance.techniqueIds[2]},
        {5, -1, -1},
    };
    for (const Case& c : cases) {
        instance.Render(queue, c.pass);
        InstanceBatch* batch = queue.GetBatch(model->children[0]->batchIndex);
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->techniqueId, c.t) << c.pass;
        EXPECT_EQ(batch->shadowTechniqueId, c.s) << c.pass;
        // The queue is neither drawn nor reset in this loop, so the batch is emptied by hand
        // before the next pass adds its instance.
        batch->instances.count = 0;
    }
}

}  // namespace

namespace {

// The leaves of a tree, depth first.
void Leaves(Model* node, std::vector<Model*>& out)
{
    if (!node) return;
    if (!node->group) out.push_back(node);
    // Drawable nodes are searched too, since a node with a mesh can also have children.
    for (int i = 0; i < node->children.count; ++i) Leaves(node->children[i], out);
}

// The game's own model effects declare the per-instance inputs beside the vertex inputs;
// the models' layouts are checked against "Render_Dummy" (no instance inputs) and the
// batches' against "Render" (both). Every sample model must pass both on the recording
// device, as it does on the GPU, or unit tests would see models without buffers.
TEST(GameModelEffects, SampleModelsGetBuffersAndInstancedLayouts)
{
    // This test does without the fixture, whose temporary folder would hide the game's own assets
    // behind a test effect. The inner block ends the life of managers and models before the device
    // is cleared.
    gpu::NullDevice device;
    gpu::SetDevice(&device);
    {
        EffectManager effects;
        TextureManager textures(&device);
        RenderQueue queue;
        ModelManager models(&effects, &textures, &queue);
        const char* paths[] = {
            "Assets\\Graphics\\Models\\Ships\\Player\\playerShip.dae",
            "Assets\\Graphics\\Models\\Ships\\Enemies\\Interceptor\\interceptor.dae",
            "Assets\\Graphics\\Models\\Ships\\Enemies\\Bomber\\bomber.dae",
            "Assets\\Graphics\\Models\\Props\\Station\\stationModule.dae",
            "Assets\\Graphics\\Models\\Props\\Asteroid\\asteroid.dae",
            "Assets\\Graphics\\Models\\Props\\Asteroid\\asteroid.sdkmesh",
            "Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh",
            "Assets\\Graphics\\Models\\PickUps\\Resource\\resourceCrystal.dae",
            "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae",
            "Assets\\Graphics\\Models\\Props\\Buoy\\navBuoy.dae",
        };
        for (const char* path : paths) {
            SCOPED_TRACE(path);
            Model* model = models.Get(path);
            ASSERT_NE(model, nullptr);
            std::vector<Model*> leaves;
            Leaves(model, leaves);
            // Without this check a tree with no leaves would pass, as the loops below would have
            // nothing to test.
            ASSERT_FALSE(leaves.empty());
            for (Model* leaf : leaves) {
                ASSERT_NE(leaf->effect, nullptr);
                // A real game effect, not a test fixture.
                EXPECT_NE(leaf->effect->GetPath().find("Assets\\Graphics\\Shaders\\"), std::string::npos);
                EXPECT_TRUE(leaf->inputLayout.IsValid());
                EXPECT_TRUE(leaf->IsDrawable());
            }
            ModelInstance instance(model);
            for (int pass = 1; pass <= 3; ++pass) {
                // The log is emptied so that the counts below belong to this pass alone.
                device.ClearLog();
                instance.Render(queue, pass);
                queue.Render(pass);
                EXPECT_EQ(device.LogLines("CreateLayout failed").size(), 0u) << "pass " << pass;
                // Each leaf needs at least one draw. The bound is not exact because a leaf with
                // several subsets takes one draw for each.
                EXPECT_GE(device.LogLines("DrawIndexedInstanced").size(), leaves.size()) << "pass " << pass;
            }
            for (Model* leaf : leaves) {
                // The queue has not been reset, so the batch indices left by the last pass still
                // lead to live batches.
                InstanceBatch* batch = queue.GetBatch(leaf->batchIndex);
                ASSERT_NE(batch, nullptr);
                EXPECT_TRUE(batch->inputLayout.IsValid());
            }
        }
    }
    gpu::SetDevice(nullptr);
}

}  // namespace

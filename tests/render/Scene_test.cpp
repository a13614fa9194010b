// The scene on the recording device: which point lights reach the shaders and in which
// slots, what a shadow pass leaves alone, trails that run out of points, removing lights,
// the camera block, and what each pass of the effects-only render draws.
#include "render/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ManualClock.h"
#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/CameraConstants.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Light.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/RenderQueue.h"
#include "render/StreakTrail.h"
#include "render/StreakType.h"
#include "render/TextureManager.h"
#include "shell/MasterTimer.h"
#include "shell/TimerManager.h"

namespace {

constexpr const char* kCrate = "Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh";
constexpr float kUnsent = -7.0f;  // what the light arrays hold before an upload

// Each test builds its own Scene on the shared managers, fills the scene's lists directly and then
// checks the device's log, the effect's variables or the listed objects. Time moves only through
// Tick or the seconds handed to Update. A scene local to a test is gone before TearDown removes
// the timers and the device.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        // The timers read the manual clock, so a frame lasts exactly as long as a test says.
        CreateTimers(&clock);
        camera.SetPerspective(0.8f, 640, 360);
        // Element 14 is the z translation. Moving the camera 50 units back keeps its view from
        // being the identity, so a copied view can be told from an untouched matrix.
        camera.world.m[14] = -50.0f;
    }
    void TearDown() override
    {
        // The timers were given the address of the clock, so they go before the fixture's members
        // do.
        DestroyTimers();
        gpu::SetDevice(nullptr);
    }

    // One game-timer frame of the given length.
    void Tick(double seconds)
    {
        clock.AdvanceSeconds(seconds);
        // The new clock time becomes a frame time when the master timer updates: after Tick(0.25),
        // GetFrameTime() gives 0.25.
        GetTimerManager()->master->Update();
    }
    // Fetched from the same manager the scenes use, so this is the effect object they upload to.
    Effect* PointLightEffect() { return effects.Get(Scene::kPointLightEffect); }
    // Element i of a vector-array variable of the point-light effect.
    Vector4 Element(const char* variable, int i)
    {
        Vector4 v;
        // An element is four floats, 16 bytes, so element 2 starts at byte 32.
        PointLightEffect()->GetVariableByName(variable).GetRawValue(&v.x, i * 16, 16);
        return v;
    }
    // Marks every slot of both arrays with a value no light in these tests has, so a slot that was
    // not sent can be recognised.
    void FillArrays(float value)
    {
        std::vector<float> fill(Scene::kMaxPointLights * 4, value);
        for (const char* name : {"PointLightColors", "PointLightPositionsAndRanges"})
            PointLightEffect()->GetVariableByName(name).SetFloatVectorArray(fill.data(), 0,
                                                                            Scene::kMaxPointLights);
    }
    int Draws()
    {
        int n = 0;
        for (const std::string& line : device.Log())
            if (line.rfind("Draw", 0) == 0) ++n;
        return n;
    }

    gpu::NullDevice device;
    ManualClock clock;
    EffectManager effects;
    RenderQueue queue;
    TextureManager textures{&device};
    ModelManager models{&effects, &textures, &queue};
    Camera camera;
};

TEST_F(SceneTest, TheFirst750PointLightsByIdFillTheSlotsAndTheRestGetNone)
{
    // The counts lie on both sides of the limit. The effect outlives each round's scene, so the
    // arrays are marked anew every time.
    for (const int count : {0, 1, 749, 750, 751, 760}) {
        SCOPED_TRACE(count);
        Scene scene(&effects, &queue);
        std::vector<std::unique_ptr<Light>> lights;
        for (int i = 0; i < count; ++i) {
            lights.push_back(std::make_unique<Light>(1));
            // The loop index goes into the colour, the position and the range: light 5 has colour
            // x 5, position x 5 and range 15. Ids rise in order of creation, so light i belongs in
            // slot i.
            lights.back()->SetColour(Vector4(static_cast<float>(i), 0.5f, 0.25f, 1.0f));
            lights.back()->SetPosition(Vector3(static_cast<float>(i), 2.0f, 3.0f));
            lights.back()->SetRange(10.0f + static_cast<float>(i));
        }
        // Inserted from the highest id down: the map's id order decides, not the order of arrival.
        for (int i = count - 1; i >= 0; --i) scene.pointLights[lights[i]->GetId()] = lights[i].get();
        ASSERT_NE(PointLightEffect(), nullptr);
        FillArrays(kUnsent);
        scene.UploadPointLights();

        const int sent = std::min(count, Scene::kMaxPointLights);
        // With 760 lights, the first 750 get their own slot number and the last ten get -1, the
        // value that keeps a light out of the instance records.
        for (int i = 0; i < count; ++i) EXPECT_EQ(lights[i]->uploadIndex, i < sent ? i : -1) << i;
        for (int i = 0; i < sent; ++i) {
            const Vector4 colour = Element("PointLightColors", i);
            const Vector4 placed = Element("PointLightPositionsAndRanges", i);
            EXPECT_EQ(colour.x, static_cast<float>(i));
            EXPECT_EQ(colour.w, 1.0f);
            EXPECT_EQ(placed.x, static_cast<float>(i));
            // The position takes x, y and z of the element and the range takes w.
            EXPECT_EQ(placed.w, 10.0f + static_cast<float>(i));
        }
        // Slots past the lights are not sent: they keep what they held.
        for (int i = sent; i < Scene::kMaxPointLights; ++i) {
            ASSERT_EQ(Element("PointLightColors", i).x, kUnsent) << i;
            ASSERT_EQ(Element("PointLightPositionsAndRanges", i).w, kUnsent) << i;
        }
    }
}

TEST_F(SceneTest, AShadowPassKeepsTheEffectsTimeAndTheLightSlotsAndTheMainPassMovesThem)
{
    Scene scene(&effects, &queue);
    Model* crate = models.Get(kCrate);
    ASSERT_NE(crate, nullptr);
    Effect* effect = crate->GetFirstEffect();
    ASSERT_NE(effect, nullptr);
    ModelInstance instance(crate);
    scene.modelInstances.Add(&instance);
    Light lamp(1);
    lamp.SetColour(Vector4(1, 1, 1, 1));
    lamp.SetRange(100.0f);
    scene.pointLights[lamp.GetId()] = &lamp;

    Tick(0.25);
    ASSERT_FLOAT_EQ(GetFrameTime(), 0.25f);
    // From 3.0 the shadow pass leaves the time alone, the velocity pass moves it to 3.25 and the
    // shadow velocity pass to 3.5.
    effect->SetAccumulatedTime(3.0f);
    instance.AddPointLight(&lamp);
    // The first light added to an empty list lands in the last slot.
    ASSERT_EQ(instance.pointLights[3].light, &lamp);

    scene.Render(&camera, Scene::kPassShadow);
    EXPECT_FLOAT_EQ(effect->GetAccumulatedTime(), 3.0f);
    // The light slots have to last through the shadow pass, because the main pass after it still
    // needs them.
    EXPECT_EQ(instance.pointLights[3].light, &lamp);
    // The shadow pass hands the light camera to the model's effect.
    Matrix44 lightView;
    effect->GetVariableByName("LightView").GetRawValue(lightView.m, 0, 64);
    const Matrix44 expected = camera.GetView();
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(lightView.m[k], expected.m[k]) << k;

    for (const int pass : {Scene::kPassVelocity, Scene::kPassShadowVelocity}) {
        SCOPED_TRACE(pass);
        const float before = effect->GetAccumulatedTime();
        // A main pass empties the slots, so the lamp is added again; otherwise the second round
        // would find them empty from the start.
        instance.AddPointLight(&lamp);
        scene.Render(&camera, pass);
        EXPECT_FLOAT_EQ(effect->GetAccumulatedTime(), before + 0.25f);
        for (const PointLightSlot& slot : instance.pointLights) {
            EXPECT_EQ(slot.light, nullptr);
            EXPECT_EQ(slot.influence, PointLightSlot::kEmptyInfluence);
        }
    }

    // Without instances the effects' time stands still, in every pass.
    scene.modelInstances.count = 0;
    const float still = effect->GetAccumulatedTime();
    scene.Render(&camera, Scene::kPassVelocity);
    // The frame time is still 0.25, so an effect that was moved would stand at 3.75 here.
    EXPECT_FLOAT_EQ(effect->GetAccumulatedTime(), still);
}

TEST_F(SceneTest, ATrailThatStopsEmittingRunsOutAndIsDroppedByTheNextMainPass)
{
    StreakType type;
    ASSERT_TRUE(type.Load("", &effects));
    StreakTrail fading(&type), lasting(&type);
    Scene scene(&effects, &queue);
    for (StreakTrail* trail : {&fading, &lasting}) {
        scene.streakTrails.Add(trail);
        // The flag goes with membership of the scene's list. It is set by hand here because the
        // trail is added to the list directly.
        trail->listed = true;
    }
    for (int i = 0; i < 4; ++i) {
        // Both trails follow the same path, so they differ later only in that one stops emitting.
        lasting.head = fading.head = Vector3(0, 0, static_cast<float>(i));
        scene.Update(0.06f);
    }
    ASSERT_GT(fading.points.count, 1);

    // Stopped, its points age away one by one down to the head, which then goes in the
    // same update; a trail without points stays without.
    fading.emitting = false;
    int frames = 0, last = fading.points.count;
    // The limit of 200 ends the loop even if the points never run out; the check after it then
    // fails.
    while (fading.points.count > 0 && frames < 200) {
        scene.Update(0.1f);
        EXPECT_LE(fading.points.count, last);
        last = fading.points.count;
        ++frames;
    }
    ASSERT_EQ(fading.points.count, 0);
    // Two seconds in steps of 0.1 are 20 updates, with one more allowed for rounding.
    EXPECT_LE(frames, 21) << "no point outlives its lifetime of 2 s";
    scene.Update(0.1f);
    EXPECT_EQ(fading.points.count, 0);
    // A stopped trail left with its head alone loses it at the next update.
    StreakTrail fresh(&type);
    // A new trail starts with one point, its head.
    ASSERT_EQ(fresh.points.count, 1);
    fresh.emitting = false;
    fresh.Update(0.01f);
    EXPECT_EQ(fresh.points.count, 0);

    // The shadow pass keeps it listed; the next main pass drops it without drawing it.
    scene.Render(&camera, Scene::kPassShadow);
    ASSERT_EQ(scene.streakTrails.count, 2);
    device.ClearLog();
    scene.RenderEffects(&camera, Scene::kPassVelocity);
    // Dropping the first trail moves the other one to index 0, and the dropped trail's flag is
    // cleared with it.
    ASSERT_EQ(scene.streakTrails.count, 1);
    EXPECT_EQ(scene.streakTrails[0], &lasting);
    EXPECT_FALSE(fading.listed);
    EXPECT_TRUE(lasting.listed);
    EXPECT_EQ(Draws(), 1) << "only the trail with points is drawn";
}

TEST_F(SceneTest, EmptyTrailsNextToEachOtherAreAllDropped)
{
    // The last trail moves into a dropped one's place and is looked at in turn.
    StreakType type;
    ASSERT_TRUE(type.Load("", &effects));
    StreakTrail a(&type), b(&type), c(&type), d(&type);
    a.points.count = 0;
    c.points.count = 0;
    d.points.count = 0;
    Scene scene(&effects, &queue);
    // Traced through: a goes and d takes its place, d goes and c takes its place, c goes and b
    // takes its place. A loop that stepped on after a drop would miss d.
    for (StreakTrail* trail : {&a, &b, &c, &d}) scene.streakTrails.Add(trail);
    device.ClearLog();
    scene.RenderEffects(&camera, Scene::kPassShadowVelocity);
    ASSERT_EQ(scene.streakTrails.count, 1);
    EXPECT_EQ(scene.streakTrails[0], &b);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(SceneTest, RenderEffectsDrawsTheTrailsInEveryPassButTheShadowPassAndNeverTheModels)
{
    StreakType type;
    ASSERT_TRUE(type.Load("", &effects));
    StreakTrail trail(&type);
    Model* crate = models.Get(kCrate);
    ASSERT_NE(crate, nullptr);
    ModelInstance instance(crate);
    Scene scene(&effects, &queue);
    scene.modelInstances.Add(&instance);
    // The trail still has its starting point, so it is drawn and stays listed in every pass.
    scene.streakTrails.Add(&trail);
    struct Case {
        int pass;
        int draws;
    } cases[] = {{Scene::kPassPlain, 1},
                 {Scene::kPassVelocity, 1},
                 {Scene::kPassShadow, 0},
                 {Scene::kPassShadowVelocity, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        device.ClearLog();
        scene.RenderEffects(&camera, c.pass);
        EXPECT_EQ(Draws(), c.draws);
        if (c.draws == 0) {
            // The log must be empty altogether: the shadow pass binds and uploads nothing either.
            EXPECT_TRUE(device.Log().empty());
        }
        EXPECT_EQ(scene.streakTrails.count, 1);
    }
    // The whole render of a main pass draws the crate besides the trail.
    device.ClearLog();
    scene.Render(&camera, Scene::kPassVelocity);
    // One draw belongs to the trail, so more than one shows that the crate was drawn too.
    EXPECT_GT(Draws(), 1);
}

TEST_F(SceneTest, RemovingALightTakesOutOnlyThatLight)
{
    Scene scene(&effects, &queue);
    Light a(1), b(1), absent(1);
    scene.pointLights[a.GetId()] = &a;
    scene.pointLights[b.GetId()] = &b;
    scene.RemovePointLight(&absent);
    scene.RemovePointLight(nullptr);
    // The size is checked before the lookups, because operator[] on a map inserts an entry for an
    // id it does not find.
    ASSERT_EQ(scene.pointLights.size(), 2u);
    EXPECT_EQ(scene.pointLights[a.GetId()], &a);
    EXPECT_EQ(scene.pointLights[b.GetId()], &b);
    scene.RemovePointLight(&a);
    ASSERT_EQ(scene.pointLights.size(), 1u);
    EXPECT_EQ(scene.pointLights.begin()->second, &b);
    scene.RemovePointLight(&a);  // twice changes nothing more
    EXPECT_EQ(scene.pointLights.size(), 1u);
}

TEST_F(SceneTest, TheCameraBlockTakesTheCamerasProjectionAndViewAndNoCameraChangesNothing)
{
    Scene scene(&effects, &queue);
    ASSERT_NE(scene.cameraConstants, nullptr);
    // The scene's constructor hands its block to the queue; the test makes no call for it.
    EXPECT_EQ(queue.GetCameraConstants(), scene.cameraConstants) << "the newest scene's block is current";
    CameraConstants& block = *scene.cameraConstants;
    // block refers to the scene's live data, so the comparison needs a copy taken before the
    // update.
    const CameraConstants before = block;
    scene.UpdateCameraConstants(nullptr);
    for (int m = 0; m < 4; ++m)
        for (int k = 0; k < 16; ++k) ASSERT_EQ(block.matrices[m].m[k], before.matrices[m].m[k]);

    camera.world.m[12] = 7.0f;
    // Set to the identity so that it differs from the world matrix, which now has x 7 and z -50;
    // the update must overwrite it.
    camera.previousWorld = Matrix44();
    scene.UpdateCameraConstants(&camera);
    const Matrix44 view = camera.GetView();
    for (int k = 0; k < 16; ++k) {
        // The update writes to the camera as well: its current world matrix becomes the previous
        // one.
        EXPECT_EQ(camera.previousWorld.m[k], camera.world.m[k]) << k;
        EXPECT_EQ(block.matrices[CameraConstants::kLastProjection].m[k], camera.projection.m[k]) << k;
        EXPECT_EQ(block.matrices[CameraConstants::kLastView].m[k], view.m[k]) << k;
        // The first two matrices stay at the identity; the update fills the last projection and
        // last view.
        EXPECT_EQ(block.matrices[0].m[k], Matrix44().m[k]) << k;
        EXPECT_EQ(block.matrices[1].m[k], Matrix44().m[k]) << k;
    }
}

}  // namespace

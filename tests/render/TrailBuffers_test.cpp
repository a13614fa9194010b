// The GPU buffers of ribbon trails on the recording device: a trail holds one while it is
// drawn, and gives it back when the scene drops it for having run out of points, so a pool
// of shots that take turns in flight holds buffers only for those in flight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/RenderQueue.h"
#include "render/Scene.h"
#include "render/StreakTrail.h"
#include "render/StreakType.h"

namespace {

class TrailBuffersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        type.Load("", &effects);
        ASSERT_NE(type.effect, nullptr);
    }
    void TearDown() override { gpu::SetDevice(nullptr); }

    // A shot's turn: listed, drawn while it flies, then left to fade until the scene
    // drops it.
    void Fly(StreakTrail& trail, int frames)
    {
        trail.emitting = true;
        scene.streakTrails.Add(&trail);
        trail.listed = true;
        for (int i = 0; i < frames; ++i) {
            trail.head = Vector3(static_cast<float>(i), 0, 0);
            scene.Update(0.06f);
            scene.RenderEffects(&camera, 1);
        }
        trail.emitting = false;
    }
    void FadeOut()
    {
        for (int i = 0; i < 4 && scene.streakTrails.count > 0; ++i) {
            scene.Update(3.0f);
            scene.RenderEffects(&camera, 1);
        }
    }
    int Buffers() const { return device.CountObjects().buffers; }

    gpu::NullDevice device;
    EffectManager effects;
    RenderQueue queue;
    Scene scene{&effects, &queue};
    Camera camera;
    StreakType type;
};

TEST_F(TrailBuffersTest, ATrailHoldsItsBufferWhileDrawnAndGivesItBackWhenDropped)
{
    const int idle = Buffers();
    StreakTrail trail(&type);
    Fly(trail, 5);
    EXPECT_TRUE(trail.vertexBuffer.IsValid());
    EXPECT_EQ(Buffers(), idle + 1);
    const gpu::BufferHandle first = trail.vertexBuffer;

    FadeOut();
    EXPECT_EQ(scene.streakTrails.count, 0);
    EXPECT_FALSE(trail.listed);
    EXPECT_FALSE(trail.vertexBuffer.IsValid());
    EXPECT_EQ(Buffers(), idle);
    EXPECT_EQ(device.LogLines("DestroyBuffer buffer#" + std::to_string(first.id)).size(), 1u);

    // Restarted, it draws again with a new buffer of the full size.
    trail.points.count = 0;
    trail.AddPoint();
    Fly(trail, 3);
    ASSERT_TRUE(trail.vertexBuffer.IsValid());
    EXPECT_EQ(device.BufferData(trail.vertexBuffer).size(), 200u * sizeof(StreakVertex));
    EXPECT_EQ(Buffers(), idle + 1);
}

TEST_F(TrailBuffersTest, APoolWhoseShotsTakeTurnsHoldsBuffersOnlyForThoseInFlight)
{
    const int idle = Buffers();
    std::vector<std::unique_ptr<StreakTrail>> pool;
    for (int i = 0; i < 64; ++i) pool.push_back(std::make_unique<StreakTrail>(&type));
    // Two in flight at a time, every slot of the pool used in turn.
    for (size_t i = 0; i + 1 < pool.size(); i += 2) {
        Fly(*pool[i], 2);
        Fly(*pool[i + 1], 2);
        EXPECT_EQ(Buffers(), idle + 2) << "slots " << i << " and " << i + 1;
        FadeOut();
        EXPECT_EQ(Buffers(), idle);
    }
}

}  // namespace

// Sprite placement and sizing, rotation, the effect-wide aspect ratio, bars, the batch's
// snapshots and order, and the release of rebuilt quads, on the recording device.
#include "render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "OverlayFixture.h"
#include "render/Effect.h"

namespace {

float AspectOf(Effect* effect)
{
    float v = 0;
    effect->GetVariableByName("AspectRatio").GetRawValue(&v, 0, 4);
    return v;
}

}  // namespace

class SpriteTest : public OverlayFixture {};

TEST_F(SpriteTest, SizeAndPixelPositionOnA1280By720Client)
{
    Sprite s;
    s.Initialize();
    ASSERT_NE(s.effect, nullptr);
    EXPECT_FLOAT_EQ(s.aspectRatio, 0.5625f);
    s.SetSize(Vector2(512, 512));
    EXPECT_NEAR(s.minimumCorner.x, -0.7111f, 1e-4f);
    EXPECT_NEAR(s.minimumCorner.y, -0.7111f, 1e-4f);
    EXPECT_NEAR(s.minimumCorner.x + s.size.x, 0.7111f, 1e-4f);
    // Covers 512 pixels after the effect's x scaling: width in clip units times w/2.
    EXPECT_NEAR(s.size.x * s.aspectRatio * 640.0f, 512.0f, 1e-3f);
    EXPECT_NEAR(s.size.y * 360.0f, 512.0f, 1e-3f);
    // Vertex table: corners, texture coordinates, normal and the index order.
    const SpriteVertex* v = s.vertexData;
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[1].position[0], s.minimumCorner.x + s.size.x);
    EXPECT_FLOAT_EQ(v[1].position[1], s.minimumCorner.y);
    EXPECT_FLOAT_EQ(v[3].texcoord[1], 1.0f);
    EXPECT_FLOAT_EQ(v[2].normal[2], -1.0f);
    const uint32_t order[6] = {3, 1, 0, 2, 1, 3};
    EXPECT_EQ(std::memcmp(s.indexData, order, sizeof order), 0);
    EXPECT_EQ(s.vertexBufferSize, 128);
    EXPECT_EQ(s.indexBufferSize, 24);

    struct Case {
        Vector2 pixel;
        float x, y;
    } cases[] = {
        {{640, 360}, 0.0f, 0.0f},
        {{0, 0}, -1.7778f, 1.0f},
        {{1280, 720}, 1.7778f, -1.0f},
        {{960, 540}, 0.8889f, -0.5f},
    };
    for (const Case& c : cases) {
        s.SetPixelPosition(c.pixel);
        EXPECT_NEAR(s.GetPosition().x, c.x, 1e-4f);
        EXPECT_NEAR(s.GetPosition().y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(s.GetPosition().z, 0.0f);
        EXPECT_FLOAT_EQ(s.GetPixelPosition().x, c.pixel.x);
    }
}

TEST_F(SpriteTest, RotationsAddUpAndSetRotationStartsAgain)
{
    Sprite s;
    s.SetPixelPosition(Vector2(0, 0));
    const float tx = s.world(3, 0);
    s.SetRotation(3.14159265f / 2);
    s.Rotate(3.14159265f / 2);
    EXPECT_NEAR(s.world(0, 0), -1.0f, 1e-5f);
    EXPECT_NEAR(s.world(1, 1), -1.0f, 1e-5f);
    EXPECT_NEAR(s.world(0, 1), 0.0f, 1e-5f);
    s.SetRotation(0.3f);
    EXPECT_NEAR(s.world(0, 0), std::cos(0.3f), 1e-5f);
    EXPECT_NEAR(s.world(0, 1), std::sin(0.3f), 1e-5f);
    EXPECT_NEAR(s.world(1, 0), -std::sin(0.3f), 1e-5f);
    EXPECT_FLOAT_EQ(s.world(3, 0), tx);
}

TEST_F(SpriteTest, AspectRatioIsEffectWideAndResizeKeepsThePixelSize)
{
    Texture* texture = reinterpret_cast<Texture*>(&device);  // only tested for null here
    Sprite a, b;
    a.Initialize();
    b.Initialize();
    a.texture = b.texture = texture;
    a.SetSize(Vector2(200, 100));
    b.SetSize(Vector2(64, 64));
    EXPECT_FLOAT_EQ(AspectOf(a.effect), 0.5625f);

    clientSize.width = 1920;
    clientSize.height = 1080;
    a.OnResize();
    EXPECT_FLOAT_EQ(AspectOf(a.effect), 0.5625f);  // 16:9 again
    clientSize.width = 1000;
    clientSize.height = 1000;
    a.OnResize();
    EXPECT_FLOAT_EQ(a.aspectRatio, 1.0f);
    EXPECT_FLOAT_EQ(AspectOf(b.effect), 1.0f);  // the last sprite resized sets it for all
    EXPECT_FLOAT_EQ(b.aspectRatio, 0.5625f);    // but b keeps its own stored value
    EXPECT_NEAR(a.size.x * a.aspectRatio * 500.0f, 200.0f, 1e-3f);
    EXPECT_NEAR(a.size.y * 500.0f, 100.0f, 1e-3f);

    // A sprite without a texture ignores the resize.
    Sprite bare;
    bare.Initialize();
    bare.SetSize(Vector2(10, 10));
    clientSize.width = 500;
    bare.OnResize();
    EXPECT_FLOAT_EQ(bare.aspectRatio, 1.0f);
}

TEST_F(SpriteTest, AlphaBoundariesAreDividedByTheHeight)
{
    Sprite s;
    s.Initialize();
    EXPECT_FLOAT_EQ(s.alphaBoundariesInPixels.x, -1.0f);
    s.SetAlphaBoundaries(s.alphaBoundariesInPixels);
    EXPECT_NEAR(s.alphaBoundaries.x, -1.0f / 720.0f, 1e-7f);
    s.SetAlphaBoundaries(Vector2(36, 72));
    EXPECT_NEAR(s.alphaBoundaries.x, 0.05f, 1e-6f);
    EXPECT_NEAR(s.alphaBoundaries.y, 0.1f, 1e-6f);
}

TEST_F(SpriteTest, TheBatchDrawsSnapshotsInOrderAndBarsWithTheirTechnique)
{
    Sprite s;
    s.Initialize();
    s.SetSize(Vector2(32, 32));
    const float xs[3] = {100, 200, 300};
    for (float x : xs) {
        s.SetPixelPosition(Vector2(x, 100));
        batch.Add(&s);
    }
    s.alpha = 0.25f;  // after the adds: not seen by them
    ASSERT_EQ(batch.instances.count, 3);
    EXPECT_EQ(batch.renderer, &s);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(batch.instances.items[i].alpha, 1.0f);
        EXPECT_NEAR(batch.instances.items[i].world(3, 0), (xs[i] - 640) / 640 / 0.5625f, 1e-5f);
    }
    Sprite bar;
    bar.Initialize();
    bar.SetSize(Vector2(300, 20));
    bar.isBar = true;
    bar.percentageFilled = 0.4f;
    batch.Add(&bar);
    device.ClearLog();
    batch.RenderAll();
    EXPECT_EQ(device.LogLines("DrawIndexed 6 0 0").size(), 4u);
    float filled = 0;
    effects->Get(Sprite::kEffectPath)->GetVariableByName("PercentageFilled").GetRawValue(&filled, 0, 4);
    EXPECT_FLOAT_EQ(filled, 0.4f);
    batch.Clear();
    EXPECT_EQ(batch.instances.count, 0);
    EXPECT_GE(batch.instances.capacity, 20);
}

TEST_F(SpriteTest, ARebuiltQuadIsDrawnWithItsNewBuffersAndTheOldOnesAreReleased)
{
    ASSERT_NE(effects->Get(Sprite::kEffectPath), nullptr);  // the effect's own objects stay
    const int before = device.LiveObjects();
    {
        Sprite s;
        s.Initialize();
        s.SetSize(Vector2(10, 10));
        const int one = device.LiveObjects();
        EXPECT_EQ(one - before, 3);  // vertex buffer, index buffer, layout
        batch.Add(&s);
        const gpu::BufferHandle old = s.vertexBinding.buffer;
        for (int i = 0; i < 50; ++i) s.SetSize(Vector2(20.0f + i, 20));
        EXPECT_EQ(device.LiveObjects(), one);  // every rebuild let the previous quad go
        EXPECT_NE(batch.instances.items[0].vertexBinding->buffer, old);
        EXPECT_EQ(batch.instances.items[0].vertexBinding->buffer, s.vertexBinding.buffer);
        // The queued draw binds the rebuilt quad's layout, not the one released with the old quad.
        device.ClearLog();
        batch.RenderAll();
        const std::string live = "SetLayout layout#" + std::to_string(s.inputLayout.id);
        EXPECT_EQ(device.LogLines("SetLayout ").size(), 1u);
        EXPECT_EQ(device.LogLines(live).size(), 1u);

        // Copies share the quad until one of them builds its own.
        Sprite copy(s);
        EXPECT_EQ(copy.vertexBinding.buffer, s.vertexBinding.buffer);
        EXPECT_EQ(copy.inputElements.count, 3);
        copy.SetSize(Vector2(5, 5));
        EXPECT_NE(copy.vertexBinding.buffer, s.vertexBinding.buffer);
        EXPECT_EQ(copy.inputElements.count, 3);
    }
    batch.Clear();
    // Every sprite buffer and layout is gone.
    EXPECT_EQ(device.LiveObjects(), before);
}

// Particles on the recording GPU device: the game's emitter library with its real
// textures and effect, which technique each batch draws with, what is uploaded and drawn,
// and the batches that must not draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/gpu/NullDevice.h"
#include "render/Camera.h"
#include "render/EffectManager.h"
#include "render/ParticleManager.h"
#include "render/TextureManager.h"
#include "shell/NameId.h"

namespace {

// Runs particle emitters and batches against a recording device, then checks the results through
// live particle counts and the device's log of uploads and draws. Each test obtains descriptions,
// either from the game's library or built by hand, gets a batch for them from the manager, fills
// it by spawning or by adding a particle directly, and reads the log after updating or rendering.
// The global device pointer is set for the lifetime of the fixture. Log counts cover everything
// since the last ClearLog, so a test clears the log just before the step it wants to measure.
class ParticleBatchTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs and destroyed after the destructor's body, so
    // the effect, texture and particle managers are both built and torn down while the global
    // device is not set by this fixture.
    ParticleBatchTest() { gpu::SetDevice(&device); }
    ~ParticleBatchTest() override { gpu::SetDevice(nullptr); }

    int Count(const std::string& prefix) const { return static_cast<int>(device.LogLines(prefix).size()); }

    // Declaration order matters: textures takes the device's address, and manager takes the
    // addresses of textures and effects, so each must be declared before its user and is destroyed
    // after it.
    gpu::NullDevice device;
    EffectManager effects;
    TextureManager textures{&device};
    ParticleManager manager{&textures, &effects};
};

const char* const SampleNames[] = {"Explosion", "HitSparks",       "EngineExhaust", "PickUpGlow",
                                   "ShieldHit", "ProjectileTrail", "PlayerWingTip"};

TEST_F(ParticleBatchTest, GameLibraryLoadsEverySampleWithItsTextures)
{
    Random::Seed(5);
    manager.Load("Assets\\Particles\\ParticleEmitters.xml");
    // A set, because samples that share both textures count once; its size is therefore only a
    // lower bound for the number of batches.
    std::set<std::pair<Texture*, Texture*>> pairs;
    for (const char* name : SampleNames) {
        SCOPED_TRACE(name);
        ParticleEmitterDescription* d = manager.FindDescription(NameToId(name));
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->texture, nullptr);
        ASSERT_NE(d->batch, nullptr);
        EXPECT_GT(d->particles.count, 0);
        pairs.insert({d->texture, d->colourTexture});
        ASSERT_NE(manager.Spawn(d, false), nullptr);
    }
    const ParticleEmitterDescription* explosion = manager.FindDescription(NameToId("Explosion"));
    EXPECT_EQ(explosion->children.count, 3);  // flash, debris, smoke
    // 30 steps of 0.016 s simulate 0.48 s.
    for (int i = 0; i < 30; ++i) manager.Update(0.016f);
    int live = 0;
    for (int i = 0; i < manager.batchPool.live.count; ++i)
        live += manager.batchPool.live.items[i]->particles.count;
    EXPECT_GT(live, 100);
    // One batch per distinct texture pair, children's pairs included.
    EXPECT_GE(manager.batchPool.live.count, static_cast<int>(pairs.size()));
    EXPECT_GT(Count("UpdateBuffer"), 0);
}

TEST_F(ParticleBatchTest, BatchesDrawPointsWithTheTechniqueOfTheirTexturePair)
{
    ParticleEmitterDescription plain, coloured;
    // Both descriptions get the same values here, so the colour texture set afterwards is the only
    // difference that can separate their batches.
    for (ParticleEmitterDescription* d : {&plain, &coloured}) {
        d->library = &manager;
        d->lifeTime = -1.0f;
        d->emissionRate = 100.0f;
        ParticleEmitterDescriptionPart part;
        part.minLife = part.maxLife = 5.0f;
        d->particles.Add(part);
        d->maxParticles = 500;
        d->texture = textures.Get("Assets\\Graphics\\Particles\\Spark.dds", true);
    }
    coloured.colourTexture = textures.Get("Assets\\Graphics\\Particles\\FireRamp.dds", true);
    ASSERT_NE(plain.texture, nullptr);
    ASSERT_NE(coloured.colourTexture, nullptr);
    plain.batch = manager.GetBatch(&plain);
    coloured.batch = manager.GetBatch(&coloured);
    ASSERT_NE(plain.batch, coloured.batch);
    manager.Spawn(&plain, false);
    manager.Spawn(&coloured, false);
    // 100 particles per second over 0.1 s gives 10, far below the limit of 500, and a life of 5 s
    // means none has expired yet.
    manager.Update(0.1f);
    ASSERT_EQ(plain.batch->particles.count, 10);

    device.ClearLog();
    // Updates the batch alone, not the manager, so no emitter adds particles and the upload stays
    // at 10 vertices of 32 bytes, 320 in all.
    plain.batch->Update(0.01f);
    // The live particles' vertices are sent, not the batch's whole storage of 500.
    EXPECT_EQ(device.LogLines("UpdateBuffer").at(0), "UpdateBuffer buffer#" +
                                                         std::to_string(plain.batch->vertexBuffer.id) +
                                                         " 0 " + std::to_string(10 * 32));

    Camera camera;
    device.ClearLog();
    manager.Render(camera);
    EXPECT_EQ(Count("Draw 10 0"), 2);
    EXPECT_EQ(Count("SetTopology 0"), 2);  // point lists
    // The coloured batch was taken last and so drew first; the plain one drew with "Render".
    EXPECT_EQ(plain.batch->effect->GetDefaultTechnique().Name(), "Render");
    device.ClearLog();
    coloured.batch->Render();
    EXPECT_EQ(coloured.batch->effect->GetDefaultTechnique().Name(), "RenderColoured");
    EXPECT_EQ(Count("Draw 10 0"), 1);
}

TEST_F(ParticleBatchTest, MissingTechniqueIsReportedAndTheBatchFallsBackToRender)
{
    std::vector<std::pair<std::string, std::string>> shown;
    MessageBox::Sink previous = MessageBox::SetSink([&](const std::string& text, const std::string& caption) {
        shown.push_back({text, caption});
    });
    ParticleEmitterDescription d;
    d.maxParticles = 10;
    d.texture = textures.Get("Assets\\Graphics\\Particles\\Spark.dds", true);
    d.colourTexture = textures.Get("Assets\\Graphics\\Particles\\FireRamp.dds", true);
    ParticleBatch* batch = manager.GetBatch(&d);
    // Swapped in after GetBatch, while the description keeps its colour texture, so the batch
    // still asks for the coloured technique.
    batch->effect = effects.Get(std::string(STARWAKE_TEST_DIR) + "/fixtures/particles/OnlyRender.fx");
    ASSERT_NE(batch->effect, nullptr);
    Particle p;
    batch->AddParticle(p);
    batch->Render();
    MessageBox::SetSink(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Technique invalid");
    EXPECT_EQ(shown[0].second, "Error");
    EXPECT_EQ(batch->effect->GetDefaultTechnique().Name(), "Render");
    // The log is not cleared in this test, so this is the only one-particle draw since the fixture
    // was built.
    EXPECT_EQ(Count("Draw 1 0"), 1);
}

TEST_F(ParticleBatchTest, BatchWithoutATextureDrawsNothing)
{
    ParticleEmitterDescription d;
    d.maxParticles = 10;
    d.texture = textures.Get("Assets\\Graphics\\Particles\\NoSuchTexture.dds", true);
    EXPECT_EQ(d.texture, nullptr);
    ParticleBatch* batch = manager.GetBatch(&d);
    Particle p;
    // With a particle present, an empty batch cannot be the reason that nothing is drawn.
    batch->AddParticle(p);
    device.ClearLog();
    batch->Render();
    EXPECT_EQ(Count("Draw"), 0);
}

}  // namespace

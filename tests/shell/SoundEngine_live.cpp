// The sound engine over the real OpenAL layer, rendered through the loopback device: a
// music cross-fade moves the level from the old track to the new one in the new track's
// cross-fade time, effects play through the "SoundEffects" group, and 3D effects are heard
// from where they stand relative to the camera the listener follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sound/OpenAlSoundDevice.h"
#include "render/Camera.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "support/TestWav.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;
constexpr int kFrame = kRate / 100;  // 10 ms frames

class EngineLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("sound_engine_live_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto device = std::make_unique<OpenAlSoundDevice>(OpenAlSoundDevice::Output::Loopback, kRate);
        layer = device.get();
        engine.Initialize(std::move(device));
        engine.CreateChannelGroups();
        ASSERT_TRUE(layer->HasOutput());
    }
    void TearDown() override { fs::remove_all(dir); }

    // One frame of the game: the engine's update, then 10 ms of mixed output.
    std::vector<float> Frame()
    {
        engine.Update(0.01f);
        std::vector<float> out(2 * kFrame);
        layer->RenderLoopback(out.data(), kFrame);
        return out;
    }

    fs::path dir;
    Camera camera;  // the listener's, in the tests that give it one
    SoundEngine engine;
    OpenAlSoundDevice* layer = nullptr;
};

TEST_F(EngineLoopbackTest, MusicCrossFadeMovesTheLevelToTheNewTrack)
{
    // The old track sounds only on the left, the new one only on the right.
    const double amplitude = 0.5;
    testwav::Write(dir / "old.wav", 2, kRate, 4 * kRate, [&](int f, int c) {
        return c == 0 ? amplitude * std::sin(2 * M_PI * 300.0 * f / kRate) : 0.0;
    });
    testwav::Write(dir / "new.wav", 2, kRate, 4 * kRate, [&](int f, int c) {
        return c == 1 ? amplitude * std::sin(2 * M_PI * 500.0 * f / kRate) : 0.0;
    });
    std::ofstream(dir / "music.xml") << "<L><Music id=\"Old\" path=\"" << (dir / "old.wav").string()
                                     << "\" volume=\"1\"/><Music id=\"New\" path=\""
                                     << (dir / "new.wav").string() << "\" volume=\"1\" crossFade=\"1\"/></L>";
    engine.library.LoadMusicFile((dir / "music.xml").string());
    MusicInstance* oldTrack = engine.library.CreateMusic(NameToId("Old"));
    MusicInstance* newTrack = engine.library.CreateMusic(NameToId("New"));
    ASSERT_NE(oldTrack, nullptr);
    ASSERT_NE(newTrack, nullptr);

    engine.PlayMusic(oldTrack);
    for (int i = 0; i < 20; ++i) Frame();
    const double full = amplitude / std::sqrt(2.0) * 0.8;  // a sine's RMS, times the group's 0.8
    auto out = Frame();
    EXPECT_NEAR(testwav::Rms(out, 0, 0, kFrame), full, 0.01);
    EXPECT_LT(testwav::Rms(out, 1, 0, kFrame), 0.001);

    engine.PlayMusic(newTrack);
    // Levels at 0.25 s steps of the 1 s cross-fade: old falls from full to nothing, new
    // rises from nothing to full, each within a frame's step of the straight line.
    for (int step = 1; step <= 6; ++step) {
        for (int i = 0; i < 24; ++i) Frame();
        out = Frame();
        const double t = 0.25 * step;
        const double expectOld = full * std::max(0.0, 1.0 - t);
        const double expectNew = full * std::min(1.0, t);
        EXPECT_NEAR(testwav::Rms(out, 0, 0, kFrame), expectOld, 0.03) << "old at " << t << " s";
        EXPECT_NEAR(testwav::Rms(out, 1, 0, kFrame), expectNew, 0.03) << "new at " << t << " s";
    }
    EXPECT_FALSE(engine.IsMusicPlaying(oldTrack));
    EXPECT_TRUE(engine.IsMusicPlaying(newTrack));
}

TEST_F(EngineLoopbackTest, EffectsPlayThroughTheEffectsGroup)
{
    testwav::WriteTone(dir / "tone.wav", 400.0, 0.5, 2.0);
    std::ofstream(dir / "fx.xml") << "<L><SoundEffect id=\"Tone\" path=\"" << (dir / "tone.wav").string()
                                  << "\" is3D=\"false\" volume=\"1\" loop=\"true\"/></L>";
    engine.library.LoadSoundEffects((dir / "fx.xml").string());
    SoundEffectInstance* tone = engine.CreateSoundEffect(NameToId("Tone"));
    ASSERT_NE(tone, nullptr);
    tone->volume = 0.5f;
    tone->Play();
    Frame();
    auto out = Frame();
    const double expected = 0.5 / std::sqrt(2.0) * 0.5 * 0.8;
    EXPECT_NEAR(testwav::Rms(out, 0, 0, kFrame), expected, 0.01);
    engine.SetGroupVolume(engine.effectsGroup, 0.4f);
    Frame();  // the mixer ramps a gain change over its next block
    out = Frame();
    EXPECT_NEAR(testwav::Rms(out, 0, 0, kFrame), expected / 2.0, 0.01);
    engine.PauseAll();
    Frame();
    out = Frame();
    EXPECT_LT(testwav::Rms(out, 0, 0, kFrame), 0.001);
    EXPECT_NE(tone->slot, -1);  // paused, still holding its slot
}

TEST_F(EngineLoopbackTest, ThreeDimensionalEffectsAreHeardFromTheCamerasPointOfView)
{
    testwav::WriteTone(dir / "hum.wav", 300.0, 0.5, 2.0);
    std::ofstream(dir / "fx.xml") << "<L><SoundEffect id=\"Hum\" path=\"" << (dir / "hum.wav").string()
                                  << "\" volume=\"1\" loop=\"true\"/></L>";
    engine.library.LoadSoundEffects((dir / "fx.xml").string());
    engine.listenerCamera = &camera;
    // World rows: right, up, forward, position (the game's left-handed world).
    struct Case {
        const char* name;
        float world[16];
        Vector3 source;
        bool louderLeft;
    } cases[] = {
        {"facing +z, source at -x", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {-50, 0, 0}, true},
        {"facing +z, source at +x", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {50, 0, 0}, false},
        {"turned to face +x, source at +z",
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 50},
         true},
        {"turned to face -x, source at +z",
         {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 50},
         false},
        {"moved to x 100 facing +z, source at x 50",
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1},
         {50, 0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.world.Copy(c.world);
        camera.position = Vector3(c.world[12], c.world[13], c.world[14]);
        SoundEffectInstance* hum = engine.CreateSoundEffect(NameToId("Hum"));
        ASSERT_NE(hum, nullptr);
        hum->position = c.source;
        hum->Play();
        Frame();
        Frame();
        const auto out = Frame();
        const double left = testwav::Rms(out, 0, 0, kFrame), right = testwav::Rms(out, 1, 0, kFrame);
        EXPECT_GT(left + right, 0.05);
        if (c.louderLeft) {
            EXPECT_GT(left, 2.0 * right);
        } else {
            EXPECT_GT(right, 2.0 * left);
        }
        engine.StopSound(hum);
        engine.ReleaseSound(hum);
    }
}

}  // namespace

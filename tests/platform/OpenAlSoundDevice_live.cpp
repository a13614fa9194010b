// The OpenAL Soft sound layer rendered through the loopback device: levels, groups,
// panning, pitch and streaming measured on the mixed samples.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/sound/OpenAlSoundDevice.h"
#include "support/TestWav.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("sound_live_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ASSERT_GT(device.Init(1024), 0);
        ASSERT_EQ(device.SampleRate(), kRate);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Tone(const std::string& name, double frequency, double amplitude, double seconds)
    {
        const fs::path path = dir / name;
        testwav::WriteTone(path, frequency, amplitude, seconds);
        return path.string();
    }
    std::vector<float> Render(int frames)
    {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        device.RenderLoopback(out.data(), frames);
        return out;
    }
    // A 2D sound plays alike on both speakers; check that and give the left's RMS.
    static double Level(const std::vector<float>& s, size_t from, size_t to)
    {
        const double l = testwav::Rms(s, 0, from, to), r = testwav::Rms(s, 1, from, to);
        EXPECT_NEAR(l, r, 1e-4);
        return l;
    }

    fs::path dir;
    OpenAlSoundDevice device{OpenAlSoundDevice::Output::Loopback, kRate};
};

TEST_F(LoopbackTest, GrantsTheVoicesAskedFor)
{
    EXPECT_EQ(device.GrantedChannels(), 1024);
}

TEST_F(LoopbackTest, ToneLevelFollowsVolumeAndGroup)
{
    const SoundHandle tone = device.CreateSound(Tone("tone.wav", 1000.0, 0.5, 2.0), true, false);
    ASSERT_TRUE(tone.IsValid());
    const GroupHandle group = device.CreateGroup("SoundEffects");
    device.SetGroupVolume(group, 0.8f);
    EXPECT_EQ(device.GetGroupVolume(group), 0.8f);  // exactly the value set
    const ChannelHandle channel = device.PlaySound(tone, false, {});
    device.SetChannelGroup(channel, group);
    device.SetVolume(channel, 0.5f);
    const auto full = Render(kRate / 2);
    // A sine of amplitude A has RMS A/sqrt(2): 0.5 * 0.8 * 0.5 / sqrt(2).
    EXPECT_NEAR(Level(full, 2048, full.size() / 2), 0.5 * 0.8 * 0.5 / std::sqrt(2.0), 0.01);

    device.SetGroupVolume(group, 0.4f);
    const auto half = Render(kRate / 2);
    EXPECT_NEAR(Level(half, 2048, half.size() / 2) / Level(full, 2048, full.size() / 2), 0.5, 0.01);
}

TEST_F(LoopbackTest, SourceOnTheListenersLeftIsLouderLeft)
{
    const SoundHandle tone = device.CreateSound(Tone("tone.wav", 500.0, 0.5, 2.0), true, true);
    device.SetSoundMinMaxDistance(tone, 100.0f, 10000.0f);
    struct Case {
        SoundVector forward, source;
    } cases[] = {
        {{0, 0, 1}, {-10, 0, 0}},  // facing +z, left is -x
        {{1, 0, 0}, {0, 0, 10}},   // facing +x in a left-handed world, left is +z
        {{0, 0, -1}, {10, 0, 0}},  // facing -z, left is +x
    };
    for (const auto& c : cases) {
        device.SetListener({0, 0, 0}, c.forward, {0, 1, 0});
        const ChannelHandle channel = device.PlaySound(tone, false, {});
        device.Set3DAttributes(channel, c.source);
        const auto out = Render(kRate / 4);
        device.Stop(channel);
        const double left = testwav::Rms(out, 0, 1024, out.size() / 2);
        const double right = testwav::Rms(out, 1, 1024, out.size() / 2);
        EXPECT_GT(left, 2.0 * right) << "facing " << c.forward.x << "," << c.forward.z;
        EXPECT_GT(left, 0.05);
    }
}

TEST_F(LoopbackTest, PitchTwoDoublesTheFrequency)
{
    const SoundHandle tone = device.CreateSound(Tone("tone.wav", 441.0, 0.5, 2.0), true, false);
    const ChannelHandle channel = device.PlaySound(tone, true, {});
    device.SetPitch(channel, 2.0f);
    device.SetPaused(channel, false);
    const auto out = Render(kRate / 2);
    EXPECT_NEAR(testwav::Frequency(out, 0, 1024, out.size() / 2, kRate), 882.0, 3.0);
}

TEST_F(LoopbackTest, PausedChannelCountsAsPlayingAndKeepsItsVoice)
{
    const SoundHandle tone = device.CreateSound(Tone("tone.wav", 441.0, 0.5, 0.05), false, false);
    const ChannelHandle channel = device.PlaySound(tone, true, {});
    Render(kRate / 4);  // far longer than the sound
    EXPECT_TRUE(device.IsPlaying(channel));
    EXPECT_TRUE(device.GetPaused(channel));
    device.SetPaused(channel, false);
    Render(kRate / 4);
    EXPECT_FALSE(device.IsPlaying(channel));
    // An ended channel's handle stays valid until its voice goes to another sound, so
    // playing through it reuses the voice.
    EXPECT_EQ(device.PlaySound(tone, true, channel), channel);
}

TEST_F(LoopbackTest, AReusedVoiceSoundsAgainAfterItsSoundEndedOrWasStopped)
{
    // The engine starts every sound paused on the voice its slot last used, then unpauses
    // it: the voice must sound again however its last sound finished.
    const SoundHandle shortTone = device.CreateSound(Tone("short.wav", 441.0, 0.5, 0.05), false, false);
    const SoundHandle longTone = device.CreateSound(Tone("long.wav", 441.0, 0.5, 2.0), false, false);
    const SoundHandle stream = device.CreateStream(Tone("stream.wav", 441.0, 0.5, 2.0), false);
    struct Case {
        const char* name;
        SoundHandle first;
        bool stopFirst;  // else it plays to its end
        SoundHandle second;
    } cases[] = {
        {"one-shot after one that ended", shortTone, false, longTone},
        {"one-shot after one that was stopped", longTone, true, longTone},
        {"stream after a one-shot that ended", shortTone, false, stream},
        {"one-shot after a stream that was stopped", stream, true, longTone},
        {"stream after a stream that was stopped", stream, true, stream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelHandle channel = device.PlaySound(c.first, true, {});
        device.SetPaused(channel, false);
        Render(kRate / 10);
        if (c.stopFirst) device.Stop(channel);
        Render(kRate / 10);
        ASSERT_FALSE(device.IsPlaying(channel));
        const ChannelHandle again = device.PlaySound(c.second, true, channel);
        ASSERT_EQ(again, channel);  // the same voice
        device.SetPaused(again, false);
        device.Update();
        const auto out = Render(kRate / 10);
        EXPECT_NEAR(Level(out, 1024, out.size() / 2), 0.5 / std::sqrt(2.0), 0.02);
        device.Stop(again);
    }
    // A one-shot that has ended stays silent when it is unpaused.
    const ChannelHandle ended = device.PlaySound(shortTone, false, {});
    Render(kRate / 10);
    device.SetPaused(ended, false);
    const auto out = Render(kRate / 10);
    EXPECT_LT(Level(out, 0, out.size() / 2), 0.001);
}

TEST_F(LoopbackTest, StreamPlaysToItsEndWhileTheMainThreadIsBlocked)
{
    // Three seconds of a steady tone, streamed; a mixer thread renders at twice real time
    // while this thread does nothing at all.
    const double seconds = 3.0;
    const SoundHandle stream = device.CreateStream(Tone("stream.wav", 300.0, 0.5, seconds), false);
    ASSERT_TRUE(stream.IsValid());
    const ChannelHandle channel = device.PlaySound(stream, false, {});
    ASSERT_TRUE(channel.IsValid());
    const int total = static_cast<int>((seconds + 0.5) * kRate);
    std::vector<float> out(2 * static_cast<size_t>(total));
    std::thread mixer([&] {
        const int chunk = 441;  // 10 ms of audio every 5 ms
        for (int at = 0; at < total; at += chunk) {
            device.RenderLoopback(out.data() + 2 * static_cast<size_t>(at), std::min(chunk, total - at));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    mixer.join();
    EXPECT_EQ(device.StreamUnderruns(), 0);
    // No gap: every 10 ms window of the stream's length carries the tone.
    const int window = 441;
    const int streamFrames = static_cast<int>(seconds * kRate);
    for (int at = 0; at + window <= streamFrames - window; at += window) {
        ASSERT_GT(Level(out, at, at + window), 0.1) << "gap at " << at / double(kRate) << " s";
    }
    // Then it ends and frees its voice.
    EXPECT_LT(Level(out, streamFrames + window, total), 0.001);
    EXPECT_FALSE(device.IsPlaying(channel));
}

}  // namespace

namespace {

TEST(DefaultDeviceTest, NullDriverRunsWithoutACrash)
{
    // CI runs with ALSOFT_DRIVERS=null: a real device that mixes into nothing.
    const auto path =
        std::filesystem::temp_directory_path() / ("sound_null_" + std::to_string(::getpid()) + ".wav");
    testwav::WriteTone(path, 440.0, 0.5, 0.2);
    OpenAlSoundDevice device;
    device.Init(1024);
    const SoundHandle sound = device.CreateSound(path.string(), false, false);
    EXPECT_TRUE(sound.IsValid());
    const ChannelHandle channel = device.PlaySound(sound, false, {});
    EXPECT_EQ(channel.IsValid(), device.HasOutput());
    device.Update();
    std::filesystem::remove(path);
}

}  // namespace

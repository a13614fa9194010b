// The OpenAL sound layer with no device at all: files are still decoded and checked,
// bad ones refused, and every channel call is accepted silently.
#include "platform/sound/OpenAlSoundDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sound/SoundFile.h"
#include "support/TestWav.h"

namespace {

namespace fs = std::filesystem;

// Exercises sound loading and playback calls with Output::None, where Init grants 0 channels. Each
// test generates its WAV files in a temporary folder owned by the fixture, then reads them through
// the device, through DecodeSoundFile or through StreamDecoder. Sounds still get valid handles
// because files are really decoded, but PlaySound gives an invalid channel, and the calls that
// take a channel must accept it.
class SilentDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests of one process share this path, one after another, and TearDown empties it
        // between them.
        dir = fs::temp_directory_path() / ("sound_silent_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string WriteBytes(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before its path is handed out.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(SilentDeviceTest, RefusesMissingAndCorruptFiles)
{
    testwav::WriteTone(dir / "good.wav", 440.0, 0.5, 0.1);
    testwav::WriteTone(dir / "stereo.wav", 440.0, 0.5, 0.1, 22050, 2);
    // Reads the valid file back so that the cut-off cases below can be made from its first bytes.
    std::ifstream in(dir / "good.wav", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testwav::Write(dir / "nodata.wav", 1, 44100, 0, [](int, int) { return 0.0; });

    // The WriteBytes calls run while this array is being built, so the files exist before the
    // device opens them. A file cut to 100 bytes is expected to load with the frames it still has,
    // but one cut to 20 bytes or holding no frames is refused.
    struct Case {
        std::string name;
        std::string path;
        bool loads;
    } cases[] = {
        {"valid mono", (dir / "good.wav").string(), true},
        {"valid stereo", (dir / "stereo.wav").string(), true},
        {"missing", (dir / "absent.wav").string(), false},
        {"empty file", WriteBytes("empty.wav", ""), false},
        {"text", WriteBytes("text.wav", "this is not a sound file at all, just words"), false},
        {"header only", WriteBytes("header.wav", good.substr(0, 20)), false},
        {"no frames", (dir / "nodata.wav").string(), false},
        {"garbage ogg", WriteBytes("junk.ogg", std::string("OggS") + std::string(200, '\x7f')), false},
        {"truncated data", WriteBytes("cut.wav", good.substr(0, 100)), true},
    };
    OpenAlSoundDevice device(OpenAlSoundDevice::Output::None);
    EXPECT_EQ(device.Init(1024), 0);
    for (const auto& c : cases) {
        // The same file goes through all three loading paths, which must agree on whether it is
        // usable.
        EXPECT_EQ(device.CreateSound(c.path, false, true).IsValid(), c.loads) << c.name << " as 3D sound";
        EXPECT_EQ(device.CreateSound(c.path, true, false).IsValid(), c.loads) << c.name << " as 2D sound";
        EXPECT_EQ(device.CreateStream(c.path, true).IsValid(), c.loads) << c.name << " as stream";
    }
}

TEST_F(SilentDeviceTest, DecodesToTheLayoutAsked)
{
    testwav::Write(dir / "lr.wav", 2, 44100, 100, [](int, int c) { return c == 0 ? 0.5 : -0.25; });
    testwav::Write(dir / "quad.wav", 4, 44100, 100, [](int, int c) { return 0.1 * (c + 1); });
    DecodedSound sound;
    std::string error;
    // The second argument is the channel count wanted, so the stereo file is mixed down to one
    // channel by averaging.
    ASSERT_TRUE(DecodeSoundFile((dir / "lr.wav").string(), 1, sound, error));
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.Frames(), 100);
    // Samples are 16-bit, so dividing by 32767 brings them back to the -1 to 1 scale. The
    // tolerance covers rounding on the way.
    EXPECT_NEAR(sound.samples[0] / 32767.0, 0.125, 1e-3);  // (0.5 - 0.25) / 2
    ASSERT_TRUE(DecodeSoundFile((dir / "quad.wav").string(), 2, sound, error));
    EXPECT_EQ(sound.channels, 2);
    // The four channels hold 0.1, 0.2, 0.3 and 0.4, so left is (0.1 + 0.3) / 2 = 0.2 and right is
    // (0.2 + 0.4) / 2 = 0.3.
    EXPECT_NEAR(sound.samples[0] / 32767.0, 0.2, 1e-3);  // channels 0 and 2
    EXPECT_NEAR(sound.samples[1] / 32767.0, 0.3, 1e-3);  // channels 1 and 3
}

TEST_F(SilentDeviceTest, LoopingStreamWrapsAndOneShotEnds)
{
    // Ten frames rising by 0.05 each, so every frame has its own value and a wrong wrap position
    // shows.
    testwav::Write(dir / "ramp.wav", 1, 44100, 10, [](int f, int) { return f / 20.0; });
    int16_t out[2 * 25];
    std::string error;
    StreamDecoder loop;
    ASSERT_TRUE(loop.Open((dir / "ramp.wav").string(), true, error));
    // Counts are in frames, not samples: 25 frames are the ten-frame file twice and then its first
    // five.
    EXPECT_EQ(loop.Read(out, 25), 25);
    EXPECT_EQ(out[2 * 10], out[0]);  // frame 10 is frame 0 again
    // Compares the right side of frame 13 with the left of frame 3, which also shows that a mono
    // file fills both sides.
    EXPECT_EQ(out[2 * 13 + 1], out[2 * 3]);
    StreamDecoder once;
    ASSERT_TRUE(once.Open((dir / "ramp.wav").string(), false, error));
    EXPECT_EQ(once.Read(out, 25), 10);
    // After the short read of 10, a read of 0 marks the end.
    EXPECT_EQ(once.Read(out, 25), 0);
}

TEST_F(SilentDeviceTest, EveryCallIsHarmlessWithoutADevice)
{
    testwav::WriteTone(dir / "good.wav", 440.0, 0.5, 0.1);
    OpenAlSoundDevice device(OpenAlSoundDevice::Output::None);
    EXPECT_EQ(device.Init(1024), 0);
    const GroupHandle group = device.CreateGroup("Music");
    device.SetGroupVolume(group, 0.3f);
    EXPECT_EQ(device.GetGroupVolume(group), 0.3f);
    const SoundHandle sound = device.CreateSound((dir / "good.wav").string(), true, true);
    ASSERT_TRUE(sound.IsValid());
    const ChannelHandle channel = device.PlaySound(sound, false, {});
    // This invalid handle is what the channel calls below receive.
    EXPECT_FALSE(channel.IsValid());
    device.SetVolume(channel, 1.0f);
    device.SetPitch(channel, 2.0f);
    device.Set3DAttributes(channel, {1, 2, 3});
    device.SetPaused(channel, true);
    device.Stop(channel);
    device.SetListener({}, {0, 0, 1}, {0, 1, 0});
    device.Update();
    EXPECT_FALSE(device.IsPlaying(channel));
    EXPECT_FALSE(device.GetPaused(channel));
    // Filled with ones so that silence has to be written: four stereo frames are eight floats, and
    // the last one shows the clearing reached the end.
    float buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    device.RenderLoopback(buffer, 4);
    EXPECT_EQ(buffer[7], 0.0f);
}

}  // namespace

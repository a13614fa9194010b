// The generated sounds, analysed as the game decodes them: the menu clicks, shots and
// signals are short and start and end in silence, the engine hum, the boost and flare
// loops and the "Loading" music loop without a jump at the seam, and the music is about
// 20 s of changing chords, not one steady tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundFile.h"

namespace {

struct Clip {
    DecodedSound sound;
    int Frames() const { return static_cast<int>(sound.Frames()); }
    double Seconds() const { return static_cast<double>(sound.Frames()) / sound.sampleRate; }
    double At(int frame, int channel) const
    {
        return sound.samples[static_cast<size_t>(frame) * sound.channels + channel] / 32768.0;
    }
    double Rms(int from, int to, int channel) const
    {
        double sum = 0.0;
        for (int f = from; f < to; ++f) sum += At(f, channel) * At(f, channel);
        return std::sqrt(sum / std::max(to - from, 1));
    }
    double Peak(int from, int to) const
    {
        double peak = 0.0;
        for (int f = from; f < to; ++f)
            for (int c = 0; c < sound.channels; ++c) peak = std::max(peak, std::fabs(At(f, c)));
        return peak;
    }
    // The largest step between neighbouring samples inside the clip, and the step from its
    // last sample round to its first, as a looping player plays it.
    double LargestStep() const
    {
        double step = 0.0;
        for (int f = 1; f < Frames(); ++f)
            for (int c = 0; c < sound.channels; ++c)
                step = std::max(step, std::fabs(At(f, c) - At(f - 1, c)));
        return step;
    }
    double SeamStep() const
    {
        double step = 0.0;
        for (int c = 0; c < sound.channels; ++c)
            step = std::max(step, std::fabs(At(0, c) - At(Frames() - 1, c)));
        return step;
    }
    // Energy at one frequency (Goertzel) over a stretch of the left channel, per sample.
    double Energy(double frequency, int from, int to) const
    {
        const double w = 2.0 * M_PI * frequency / sound.sampleRate;
        const double k = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (int f = from; f < to; ++f) {
            const double s = At(f, 0) + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        return (s1 * s1 + s2 * s2 - k * s1 * s2) / std::max(to - from, 1);
    }
};

Clip Decode(const std::string& path, int channels)
{
    Clip clip;
    std::string error;
    EXPECT_TRUE(DecodeSoundFile(path, channels, clip.sound, error)) << error;
    return clip;
}

TEST(GeneratedSounds, OneShotEffectsAreShortAndStartAndEndQuiet)
{
    struct Case {
        const char* path;
        double maxSeconds;
    } cases[] = {
        {"Assets\\Sounds\\Effects\\ButtonHover.wav", 0.1},
        {"Assets\\Sounds\\Effects\\ButtonChoose.wav", 0.25},
        {"Assets\\Sounds\\Effects\\LaserShot.wav", 0.5},
        {"Assets\\Sounds\\Effects\\ScatterShot.wav", 0.5},
        {"Assets\\Sounds\\Effects\\BeamShot.wav", 0.8},
        {"Assets\\Sounds\\Effects\\MissileLaunch.wav", 0.9},
        {"Assets\\Sounds\\Effects\\OrbitalStrike.wav", 1.1},
        {"Assets\\Sounds\\Effects\\EnemyShot.wav", 0.5},
        {"Assets\\Sounds\\Effects\\Dodge.wav", 0.4},
        {"Assets\\Sounds\\Effects\\DodgeFail.wav", 0.3},
        {"Assets\\Sounds\\Effects\\LockSound.wav", 0.2},
        {"Assets\\Sounds\\Effects\\EMPBlast.wav", 1.2},
        {"Assets\\Sounds\\Effects\\ShieldShutdown.wav", 1.0},
        // Over within the warning's blink time, so an accepted repeat never overlaps it.
        {"Assets\\Sounds\\Effects\\MissileWarning.wav", 0.3},
        {"Assets\\Sounds\\Effects\\MissionUpdate.wav", 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Clip clip = Decode(c.path, 1);
        ASSERT_GT(clip.Frames(), 0);
        EXPECT_EQ(clip.sound.sampleRate, 44100);
        EXPECT_LE(clip.Seconds(), c.maxSeconds);
        EXPECT_GE(clip.Seconds(), 0.02);
        EXPECT_GT(clip.Peak(0, clip.Frames()), 0.2);                    // clearly audible
        EXPECT_LT(clip.Peak(clip.Frames() - 44, clip.Frames()), 0.05);  // fades out: no click at the end
        EXPECT_LT(std::fabs(clip.At(0, 0)), 0.02);                      // and starts from silence
        EXPECT_LT(clip.Peak(0, clip.Frames()), 1.0);                    // never clipped
    }
}

TEST(GeneratedSounds, EngineHumLoopsWithoutAJumpAtTheSeam)
{
    const Clip hum = Decode("Assets\\Sounds\\Effects\\EngineHum.wav", 1);
    ASSERT_GT(hum.Frames(), 44100);
    EXPECT_LE(hum.SeamStep(), 1.5 * hum.LargestStep());
    // A steady hum: its level at the end of the loop matches its level at the start.
    const int tenth = hum.sound.sampleRate / 10;
    const double start = hum.Rms(0, tenth, 0), end = hum.Rms(hum.Frames() - tenth, hum.Frames(), 0);
    EXPECT_GT(start, 0.1);
    EXPECT_NEAR(end / start, 1.0, 0.25);
}

// The boost's roar and the flare's alarm and roar are played as loops for as long as
// their state lasts: each must wrap without a click, sound through its whole length
// (the alarm pulses, but never falls silent for longer than a short gap) and stay clear
// of clipping.
TEST(GeneratedSounds, LoopingEffectsWrapCleanlyAndKeepSounding)
{
    struct Case {
        const char* path;
        double minSeconds, maxSeconds;
        double longestGap;  // seconds below audibility allowed in a row
    } cases[] = {
        {"Assets\\Sounds\\Effects\\Boost.wav", 1.0, 4.0, 0.0},
        {"Assets\\Sounds\\Effects\\SolarFlareWarning.wav", 0.5, 2.0, 0.1},
        {"Assets\\Sounds\\Effects\\SolarFlare.wav", 1.0, 4.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Clip clip = Decode(c.path, 1);
        ASSERT_GT(clip.Frames(), 0);
        EXPECT_EQ(clip.sound.sampleRate, 44100);
        EXPECT_GE(clip.Seconds(), c.minSeconds);
        EXPECT_LE(clip.Seconds(), c.maxSeconds);
        EXPECT_GT(clip.Peak(0, clip.Frames()), 0.3);
        EXPECT_LT(clip.Peak(0, clip.Frames()), 1.0);
        EXPECT_GT(clip.Rms(0, clip.Frames(), 0), 0.08);
        EXPECT_LE(clip.SeamStep(), 1.5 * clip.LargestStep());
        // 10 ms windows round the loop; the longest run of quiet ones, counted across the
        // seam too.
        const int window = clip.sound.sampleRate / 100;
        const int windows = clip.Frames() / window;
        int run = 0, longest = 0;
        for (int w = 0; w < 2 * windows; ++w) {
            const int from = (w % windows) * window;
            run = clip.Rms(from, from + window, 0) < 0.02 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest * 0.01, c.longestGap + 1e-9);
    }
}

TEST(GeneratedSounds, LoadingMusicIsATwentySecondLoopOfChangingChords)
{
    const Clip music = Decode("Assets\\Sounds\\Music\\Loading.ogg", 2);
    const int rate = music.sound.sampleRate;
    ASSERT_EQ(rate, 44100);
    EXPECT_NEAR(music.Seconds(), 20.0, 0.5);
    EXPECT_LT(music.Peak(0, music.Frames()), 1.0);

    // Seamless: no jump at the wrap larger than the music's own steps, and no silence
    // at either side of it.
    EXPECT_LE(music.SeamStep(), 1.5 * music.LargestStep());
    // 10 ms windows over the half second either side of the wrap: sound in every one
    // (the tails of the last bar ring on into the first).
    const int hundredth = rate / 100;
    for (int k = -50; k < 50; ++k) {
        const int from = (music.Frames() + k * hundredth) % music.Frames();
        EXPECT_GT(music.Rms(from, std::min(from + hundredth, music.Frames()), 0), 0.01) << k * 10 << " ms";
    }

    // Not a steady tone: the level moves with the notes...
    const int window = rate / 8;
    double low = 1.0, high = 0.0;
    for (int from = 0; from + window <= music.Frames(); from += window) {
        const double rms = music.Rms(from, from + window, 0);
        low = std::min(low, rms);
        high = std::max(high, rms);
    }
    EXPECT_GT(high, 1.3 * low);
    EXPECT_GT(low, 0.01);  // ...and it never drops out
    // ...and the harmony changes: the second half of the first bar (A minor) holds E4,
    // that of the second bar (F major) holds F3 instead.
    const double bar = 2.5;
    const auto secondHalf = [&](int b) {
        return std::pair<int, int>(static_cast<int>((b + 0.5) * bar * rate),
                                   static_cast<int>((b + 1.0) * bar * rate));
    };
    const auto [a0, a1] = secondHalf(0);
    const auto [f0, f1] = secondHalf(1);
    const double e4 = 329.63, f3 = 174.61;
    EXPECT_GT(music.Energy(e4, a0, a1), 4.0 * music.Energy(e4, f0, f1));
    EXPECT_GT(music.Energy(f3, f0, f1), 4.0 * music.Energy(f3, a0, a1));
}

// The level's two tracks: half-minute seamless loops; the battle track is beat-driven
// (its level swings far more from one sixteenth to the next than the calm track's).
TEST(GeneratedSounds, LevelTracksAreHalfMinuteLoopsAndTheBattleTrackDrives)
{
    double swing[2] = {0.0, 0.0};
    const char* paths[2] = {"Assets\\Sounds\\Music\\Patrol.ogg", "Assets\\Sounds\\Music\\Battle.ogg"};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(paths[t]);
        const Clip music = Decode(paths[t], 2);
        const int rate = music.sound.sampleRate;
        ASSERT_EQ(rate, 44100);
        EXPECT_NEAR(music.Seconds(), 30.0, 0.5);
        EXPECT_LT(music.Peak(0, music.Frames()), 1.0);
        EXPECT_LE(music.SeamStep(), 1.5 * music.LargestStep());
        const int window = rate / 16;
        double low = 1.0, high = 0.0, moves = 0.0, previous = -1.0;
        int steps = 0;
        for (int from = 0; from + window <= music.Frames(); from += window) {
            const double rms = music.Rms(from, from + window, 0);
            low = std::min(low, rms);
            high = std::max(high, rms);
            if (previous >= 0.0) {
                moves += std::fabs(rms - previous) / std::max(rms, previous);
                ++steps;
            }
            previous = rms;
        }
        EXPECT_GT(low, 0.01);  // never drops out
        EXPECT_GT(high, 1.3 * low);
        swing[t] = moves / steps;
    }
    EXPECT_GT(swing[1], 1.5 * swing[0]);
}

}  // namespace

// Writes small PCM WAV files for sound tests (tones and silence), and measures rendered
// audio: RMS and frequency by zero crossings.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testwav {

// Builds a whole WAV file in memory, low byte first as the format wants, then writes it to disk in
// one go. WriteTone only supplies a sine to Write, which does the header, clamping and conversion
// to 16 bits. Rms and Frequency work on float samples instead and expect two interleaved channels,
// so frame f of a channel sits at 2 * f + channel.
inline void Put32(std::vector<unsigned char>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void Put16(std::vector<unsigned char>& b, uint16_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// sample(frame, channel) in -1..1.
inline void Write(const std::filesystem::path& path, int channels, int rate, int frames,
                  const std::function<double(int, int)>& sample)
{
    std::vector<unsigned char> b;
    const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 are counted. One
    // second of mono at 44100 has 88200 data bytes, so 88236 goes here.
    Put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * 2));
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, data);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Clamped before scaling so that the result fits 16 bits: 1.0 gives 32767 and -1.0
            // gives -32767.
            const double v = std::fmax(-1.0, std::fmin(1.0, sample(f, c)));
            Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
        }
    }
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.string().c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), file);
    std::fclose(file);
}

inline void WriteTone(const std::filesystem::path& path, double frequency, double amplitude, double seconds,
                      int rate = 44100, int channels = 1)
{
    Write(path, channels, rate, static_cast<int>(seconds * rate),
          [&](int f, int) { return amplitude * std::sin(2.0 * M_PI * frequency * f / rate); });
}

// RMS of one channel (0 left, 1 right) of interleaved stereo, frames [from, to).
inline double Rms(const std::vector<float>& stereo, int channel, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t f = from; f < to; ++f)
        sum += static_cast<double>(stereo[2 * f + channel]) * stereo[2 * f + channel];
    // An empty range gives 0 instead of dividing by zero.
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Frequency of one channel from its rising zero crossings.
inline double Frequency(const std::vector<float>& stereo, int channel, size_t from, size_t to, int rate)
{
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t f = from + 1; f < to; ++f) {
        // Strictly below zero, then zero or above: a sample of exactly zero is counted once.
        if (stereo[2 * (f - 1) + channel] < 0.0f && stereo[2 * f + channel] >= 0.0f) {
            if (crossings == 0) first = f;
            last = f;
            ++crossings;
        }
    }
    // n crossings span n - 1 periods. Crossings at frames 100, 200 and 300 at rate 44100 give 2 *
    // 44100 / 200 = 441 Hz.
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first)
                         : 0.0;
}

}  // namespace testwav

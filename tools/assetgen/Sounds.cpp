// Sound family of the asset generator: the menu clicks, a looping engine hum, the weapons'
// fire sounds (laser, scatter, beam, missile launch, orbital strike, enemy bolt), the
// player's side-step, boost, lock and EMP sounds, the HUD's warnings and mission chime, and
// the "Loading" music and the level's "Patrol" and "Battle" tracks, synthesised from fixed
// seeds and written with libsndfile. Vorbis pages get a fixed stream serial so that the
// OGG comes out byte for byte the same on every run.
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Generator.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A small fixed-seed generator for noise; the output must not depend on the run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next()  // -1..1
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

private:
    uint32_t state_;
};

// libsndfile writing into memory.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    sf_count_t position = 0;
};

sf_count_t MemLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->position : MemLength(user);
    m->position = std::max<sf_count_t>(0, base + offset);
    return m->position;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(MemLength(user) - m->position, 0, count);
    std::memcpy(ptr, m->bytes.data() + m->position, static_cast<size_t>(n));
    m->position += n;
    return n;
}
sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    const size_t end = static_cast<size_t>(m->position + count);
    if (m->bytes.size() < end) m->bytes.resize(end);
    std::memcpy(m->bytes.data() + m->position, ptr, static_cast<size_t>(count));
    m->position += count;
    return count;
}
sf_count_t MemTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

uint32_t OggCrc(const unsigned char* data, size_t size)
{
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// libsndfile draws each Ogg stream's serial number from the clock; pin it and fix the
// page checksums.
void PinOggSerial(std::vector<unsigned char>& ogg, uint32_t serial)
{
    size_t at = 0;
    while (at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0) {
        const int segments = ogg[at + 26];
        if (at + 27 + segments > ogg.size()) break;
        size_t body = 0;
        for (int s = 0; s < segments; ++s) body += ogg[at + 27 + s];
        const size_t pageSize = 27 + segments + body;
        if (at + pageSize > ogg.size()) break;
        for (int b = 0; b < 4; ++b) ogg[at + 14 + b] = static_cast<unsigned char>(serial >> (8 * b));
        std::memset(&ogg[at + 22], 0, 4);
        const uint32_t crc = OggCrc(&ogg[at], pageSize);
        for (int b = 0; b < 4; ++b) ogg[at + 22 + b] = static_cast<unsigned char>(crc >> (8 * b));
        at += pageSize;
    }
}

// Interleaved float samples (-1..1) to a file image of the given format.
std::vector<unsigned char> Encode(const std::vector<float>& samples, int channels, int format,
                                  double quality = 0.5)
{
    MemoryFile memory;
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot encode sound: %s\n", sf_strerror(nullptr));
        return {};
    }
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS)
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) PinOggSerial(memory.bytes, 0x53574B31u);
    return memory.bytes;
}

void WriteWav(const std::filesystem::path& dir, const std::string& name, const std::vector<float>& mono)
{
    assetgen::WriteFile(dir, "Sounds/Effects/" + name, Encode(mono, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
}

std::vector<float> Click(double seconds, double frequency, double decay, uint32_t seed)
{
    Noise noise(seed);
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t * decay) * std::min(1.0, t * 2000.0);
        const double tone =
            std::sin(2 * kPi * frequency * t) + 0.3 * std::sin(2 * kPi * frequency * 2.01 * t);
        const double noiseBurst = noise.Next() * std::exp(-t * decay * 4.0) * std::min(1.0, t * 4000.0);
        out[i] = static_cast<float>(0.55 * env * tone + 0.25 * noiseBurst);
    }
    return out;
}

std::vector<float> ChooseChime()
{
    // Two rising notes, a fifth apart.
    const int n = static_cast<int>(0.18 * kRate);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = t < 0.06 ? 880.0 : 1318.5;
        const double local = t < 0.06 ? t : t - 0.06;
        const double env = std::exp(-local * 30.0) * std::min(1.0, local * 1500.0);
        out[i] =
            static_cast<float>(0.5 * env * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t)));
    }
    return out;
}

// Two seconds that loop seamlessly: every partial completes whole cycles over the loop,
// and the rumble is noise low-passed around the loop so its ends meet.
std::vector<float> EngineHum()
{
    const int n = 2 * kRate;
    std::vector<float> out(n, 0.0f);
    const double partials[][2] = {{55.0, 0.45}, {110.0, 0.25}, {165.0, 0.12}, {220.0, 0.08}, {330.0, 0.04}};
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * p[0] * t);
        // A slow throb, one cycle every half second.
        v *= 0.85 + 0.15 * std::sin(2 * kPi * 2.0 * t);
        out[i] = static_cast<float>(v);
    }
    Noise noise(0x1234u);
    std::vector<float> rumble(n);
    for (auto& r : rumble) r = noise.Next();
    float state = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass starts from the loop's own end
        for (int i = 0; i < n; ++i) {
            state += 0.02f * (rumble[i] - state);
            if (pass == 1) out[i] += 0.6f * state;
        }
    }
    return out;
}

std::vector<float> LaserShot()
{
    const int n = static_cast<int>(0.3 * kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 1800.0 * std::exp(-t * 9.0) + 180.0;
        phase += 2 * kPi * f / kRate;
        const double env = std::exp(-t * 11.0) * std::min(1.0, t * 800.0);
        const double square = std::sin(phase) + std::sin(3 * phase) / 3.0 + std::sin(5 * phase) / 5.0;
        out[i] = static_cast<float>(0.5 * env * square);
    }
    return out;
}

// Shared shape of the weapon sounds: a quick rise from silence and an exponential fall
// that is gone by the last sample.
double ShotEnvelope(double t, double length, double decay, double attack)
{
    const double fade = std::min(1.0, (length - t) / 0.01);
    return std::exp(-t * decay) * std::min(1.0, t * attack) * std::max(0.0, fade);
}

// A blast of noise over a falling square tone: many bolts leaving at once.
std::vector<float> ScatterShot()
{
    const double length = 0.35;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    Noise noise(0x5CA7u);
    double phase = 0.0;
    float low = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (900.0 * std::exp(-t * 12.0) + 120.0) / kRate;
        low += 0.25f * (noise.Next() - low);
        const double v = 0.45 * (std::sin(phase) + std::sin(3 * phase) / 3.0) + 0.6 * low;
        out[i] = static_cast<float>(0.6 * ShotEnvelope(t, length, 9.0, 900.0) * v);
    }
    return out;
}

// A deep charged hum that swells briefly and dies away: the piercing beam.
std::vector<float> BeamShot()
{
    const double length = 0.7;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (220.0 + 180.0 * std::exp(-t * 6.0)) / kRate;
        const double v = std::sin(phase) + 0.5 * std::sin(2 * phase + 0.3 * std::sin(2 * kPi * 31.0 * t)) +
                         0.25 * std::sin(4 * phase);
        out[i] = static_cast<float>(0.4 * ShotEnvelope(t, length, 4.5, 300.0) * v);
    }
    return out;
}

// Band-passed noise rising in pitch: a missile leaving its rack.
std::vector<float> MissileLaunch()
{
    const double length = 0.8;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    Noise noise(0x3155u);
    float low = 0.0f, band = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float cut = static_cast<float>(0.02 + 0.15 * t / length);
        low += cut * (noise.Next() - low);
        band += 0.5f * (low - band);
        const double thump = std::sin(2 * kPi * 70.0 * t) * std::exp(-t * 25.0);
        out[i] = static_cast<float>(ShotEnvelope(t, length, 3.5, 200.0) * (2.2 * (low - band) + 0.5 * thump));
    }
    return out;
}

// A long falling whistle: missiles coming down from far out.
std::vector<float> OrbitalStrike()
{
    const double length = 1.0;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (2400.0 * std::exp(-t * 2.2) + 200.0) / kRate;
        const double v = std::sin(phase) + 0.2 * std::sin(2 * phase);
        out[i] = static_cast<float>(0.45 * ShotEnvelope(t, length, 2.5, 150.0) * v);
    }
    return out;
}

// The enemies' bolt: lower and rougher than the player's laser, so the two are told apart.
std::vector<float> EnemyShot()
{
    const double length = 0.28;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (700.0 * std::exp(-t * 10.0) + 110.0) / kRate;
        const double saw = std::sin(phase) + std::sin(2 * phase) / 2.0 + std::sin(3 * phase) / 3.0 +
                           std::sin(4 * phase) / 4.0;
        out[i] = static_cast<float>(0.4 * ShotEnvelope(t, length, 12.0, 800.0) * saw);
    }
    return out;
}

double NoteFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds one note into a circular stereo buffer, so that tails wrap into the loop's start.
void AddNote(std::vector<float>& loop, int frames, double start, double length, int midi, double gain,
             double pan, double attack, double release, int harmonics, double brightness)
{
    const double f = NoteFrequency(midi);
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>((length + release) * kRate);
    const double left = gain * std::cos(pan * kPi / 2), right = gain * std::sin(pan * kPi / 2);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack);
        if (t > length) env *= std::exp(-(t - length) * 5.0 / release);
        double v = 0.0, amp = 1.0;
        for (int h = 1; h <= harmonics; ++h, amp *= brightness) v += amp * std::sin(2 * kPi * f * h * t) / h;
        const int at = (first + i) % frames;
        loop[2 * at] += static_cast<float>(v * env * left);
        loop[2 * at + 1] += static_cast<float>(v * env * right);
    }
}

void AddPluck(std::vector<float>& loop, int frames, double start, int midi, double gain, double pan)
{
    const double f = NoteFrequency(midi);
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(0.9 * kRate);
    const double left = gain * std::cos(pan * kPi / 2), right = gain * std::sin(pan * kPi / 2);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t * 400.0) * std::exp(-t * 6.0);
        const double v = std::sin(2 * kPi * f * t) + 0.35 * std::exp(-t * 12.0) * std::sin(4 * kPi * f * t) +
                         0.12 * std::exp(-t * 20.0) * std::sin(6 * kPi * f * t);
        const int at = (first + i) % frames;
        loop[2 * at] += static_cast<float>(v * env * left);
        loop[2 * at + 1] += static_cast<float>(v * env * right);
    }
}

// 20 s at 96 beats a minute: eight bars of Am F C G, twice, with a pad, a bass and an
// arpeggio over it, and a ping-pong echo on the arpeggio. Every tail wraps around.
std::vector<float> LoadingMusic()
{
    const double beat = 60.0 / 96.0;
    const double bar = 4 * beat;
    const int frames = static_cast<int>(8 * bar * kRate);
    std::vector<float> pads(2 * static_cast<size_t>(frames), 0.0f);
    std::vector<float> arp(2 * static_cast<size_t>(frames), 0.0f);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int b = 0; b < 8; ++b) {
        const auto& chord = chords[b % 4];
        const double start = b * bar;
        for (int k = 0; k < 3; ++k) {
            AddNote(pads, frames, start, bar * 0.92, chord[k], 0.07, 0.3 + 0.2 * k, 0.35, 0.8, 6, 0.55);
        }
        AddNote(pads, frames, start, beat * 1.8, chord[0] - 12, 0.16, 0.5, 0.01, 0.3, 3, 0.4);
        AddNote(pads, frames, start + 2 * beat, beat * 1.8, chord[0] - 12, 0.13, 0.5, 0.01, 0.3, 3, 0.4);
        for (int s = 0; s < 8; ++s) {
            const int note = chord[pattern[s]] + 12 + (b >= 4 && s == 7 ? 12 : 0);
            AddPluck(arp, frames, start + s * beat / 2, note, 0.11, s % 2 ? 0.65 : 0.35);
        }
    }
    // Ping-pong echo, three eighths late, run twice round the loop to reach its steady state.
    const int delay = static_cast<int>(0.75 * beat * kRate);
    std::vector<float> echo(2 * static_cast<size_t>(frames), 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < frames; ++i) {
            const int from = (i - delay + frames) % frames;
            echo[2 * i] = 0.45f * (arp[2 * from + 1] + echo[2 * from + 1]);
            echo[2 * i + 1] = 0.45f * (arp[2 * from] + echo[2 * from]);
        }
    }
    std::vector<float> out(pads.size());
    float peak = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = pads[i] + arp[i] + 0.6f * echo[i];
        peak = std::max(peak, std::fabs(out[i]));
    }
    const float scale = peak > 0.0f ? 0.8f / peak : 1.0f;
    for (auto& v : out) v *= scale;
    return out;
}

// Drum hits for the battle track, into the same circular stereo buffer.
void AddKick(std::vector<float>& loop, int frames, double start, double gain)
{
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(0.35 * kRate);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 45.0 + 110.0 * std::exp(-t * 30.0);  // the pitch drops into the thump
        phase += 2 * kPi * f / kRate;
        const double v = gain * std::sin(phase) * std::exp(-t * 9.0);
        const int at = (first + i) % frames;
        loop[2 * at] += static_cast<float>(v);
        loop[2 * at + 1] += static_cast<float>(v);
    }
}

void AddNoiseHit(std::vector<float>& loop, int frames, double start, double length, double decay, double gain,
                 double pan, double tone, Noise& noise)
{
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    const double left = gain * std::cos(pan * kPi / 2), right = gain * std::sin(pan * kPi / 2);
    double previous = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double white = noise.Next();
        // A first difference brightens the noise for hats; the body tone thickens a snare.
        const double v = (white - 0.6 * previous) * std::exp(-t * decay) +
                         tone * std::sin(2 * kPi * 185.0 * t) * std::exp(-t * 25.0);
        previous = white;
        const int at = (first + i) % frames;
        loop[2 * at] += static_cast<float>(v * left);
        loop[2 * at + 1] += static_cast<float>(v * right);
    }
}

std::vector<float> Normalised(std::vector<float> out, float level)
{
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    const float scale = peak > 0.0f ? level / peak : 1.0f;
    for (auto& v : out) v *= scale;
    return out;
}

// A one-pole low-pass run twice round a loop of noise, so that the filtered noise's end
// leads straight into its start.
std::vector<float> LoopedLowPass(int n, float cut, uint32_t seed)
{
    Noise noise(seed);
    std::vector<float> white(n);
    for (auto& w : white) w = noise.Next();
    std::vector<float> out(n);
    float state = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            state += cut * (white[i] - state);
            out[i] = state;
        }
    }
    return out;
}

// The side-step: noise swept up and back down through a band, swelling and fading like
// air rushing past.
std::vector<float> DodgeWhoosh()
{
    const double length = 0.32;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    Noise noise(0xD0D6u);
    float low = 0.0f, lower = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / length;
        // Two low-passes in a row whose corner rises and falls with the swell.
        const float cut = static_cast<float>(0.02 + 0.16 * std::sin(kPi * x));
        low += cut * (noise.Next() - low);
        lower += cut * (low - lower);
        const double env = std::pow(std::sin(kPi * x), 2.0) * std::exp(-x * 1.5);
        out[i] = static_cast<float>(env * (low - 0.5 * lower));
    }
    return Normalised(std::move(out), 0.7f);
}

// Refused side-step: a short dull buzz, a low square tone with its top rounded off.
std::vector<float> DodgeFailBuzz()
{
    const double length = 0.2;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    float low = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double square = std::sin(2 * kPi * 95.0 * t) >= 0.0 ? 1.0 : -1.0;
        low += 0.08f * (static_cast<float>(square) - low);
        const double fade = std::min(1.0, (length - t) / 0.03);
        out[i] = static_cast<float>(std::min(1.0, t * 300.0) * std::max(0.0, fade) * low);
    }
    return Normalised(std::move(out), 0.6f);
}

// The boost's roar, two seconds that loop: a deep rumble of filtered noise under a
// growling tone whose partials all complete whole cycles over the loop.
std::vector<float> BoostRoar()
{
    const int n = 2 * kRate;
    const std::vector<float> rumble = LoopedLowPass(n, 0.05f, 0xB005u);
    const std::vector<float> hiss = LoopedLowPass(n, 0.4f, 0xB006u);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double growl = 0.35 * std::sin(2 * kPi * 72.0 * t) + 0.2 * std::sin(2 * kPi * 144.5 * t) +
                             0.1 * std::sin(2 * kPi * 217.0 * t);
        const double throb = 0.85 + 0.15 * std::sin(2 * kPi * 6.0 * t);
        out[i] = static_cast<float>(throb * (growl + 1.6 * rumble[i]) + 0.25 * hiss[i]);
    }
    return Normalised(std::move(out), 0.8f);
}

// The solar-flare alarm, a one-second loop: two pulses of a wailing two-tone siren.
// Each pulse rises from and falls back to silence, so the loop meets itself cleanly.
std::vector<float> SolarFlareAlarm()
{
    const int n = kRate;
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double local = std::fmod(t, 0.5);
        const double f = local < 0.2 ? 880.0 : 660.0;
        phase += 2 * kPi * f / kRate;
        const double gate = local < 0.42 ? std::min(1.0, std::min(local, 0.42 - local) / 0.01) : 0.0;
        const double tone = std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.1 * std::sin(5 * phase);
        out[i] = static_cast<float>(gate * tone);
    }
    return Normalised(std::move(out), 0.7f);
}

// The flare striking, a three-second loop: a roaring wash of noise that swells and ebbs,
// with crackles scattered round the loop (their tails wrap into its start).
std::vector<float> SolarFlareRoar()
{
    const int n = 3 * kRate;
    const std::vector<float> roar = LoopedLowPass(n, 0.03f, 0xF1A2u);
    const std::vector<float> fizz = LoopedLowPass(n, 0.5f, 0xF1A3u);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double swell = 0.75 + 0.25 * std::sin(2 * kPi * t / 3.0) * std::sin(2 * kPi * 2.0 * t / 3.0);
        out[i] = static_cast<float>(swell * (2.5 * roar[i] + 0.2 * fizz[i]));
    }
    Noise noise(0xF1A4u);
    for (int c = 0; c < 40; ++c) {
        const int at = static_cast<int>((noise.Next() * 0.5f + 0.5f) * (n - 1));
        const double gain = 0.25 + 0.2 * noise.Next();
        const int count = kRate / 25;
        for (int k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / kRate;
            out[(at + k) % n] += static_cast<float>(gain * noise.Next() * std::exp(-t * 150.0));
        }
    }
    return Normalised(std::move(out), 0.8f);
}

// The shield giving out: a power-down whine falling from high to low under a fizz that
// dies with it.
std::vector<float> ShieldShutdown()
{
    const double length = 0.9;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    Noise noise(0x5417u);
    double phase = 0.0;
    float fizz = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (70.0 + 900.0 * std::exp(-t * 4.0)) / kRate;
        fizz += 0.3f * (noise.Next() - fizz);
        const double saw = std::sin(phase) + std::sin(2 * phase) / 2.0 + std::sin(3 * phase) / 3.0;
        const double v = 0.6 * saw + 0.5 * fizz * std::exp(-t * 5.0);
        out[i] = static_cast<float>(ShotEnvelope(t, length, 2.5, 400.0) * v);
    }
    return Normalised(std::move(out), 0.7f);
}

// A missile locked on: two sharp high beeps, over before the warning can be accepted again.
std::vector<float> MissileWarningBeeps()
{
    const double length = 0.24;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double local = std::fmod(t, 0.12);
        const double gate = local < 0.08 ? std::min(1.0, std::min(local, 0.08 - local) / 0.005) : 0.0;
        const double phase = 2 * kPi * 1320.0 * t;
        out[i] = static_cast<float>(gate * (std::sin(phase) + 0.33 * std::sin(3 * phase)));
    }
    return Normalised(std::move(out), 0.6f);
}

// A mission or objective update: three bell notes rising through a major chord.
std::vector<float> MissionChime()
{
    const double length = 0.7;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n, 0.0f);
    const double starts[3] = {0.0, 0.09, 0.18};
    const int notes[3] = {79, 83, 86};  // G5 B5 D6
    for (int k = 0; k < 3; ++k) {
        const double f = NoteFrequency(notes[k]);
        for (int i = static_cast<int>(starts[k] * kRate); i < n; ++i) {
            const double t = static_cast<double>(i) / kRate - starts[k];
            const double env = std::min(1.0, t * 1200.0) * std::exp(-t * 7.0);
            const double bell =
                std::sin(2 * kPi * f * t) + 0.3 * std::exp(-t * 10.0) * std::sin(2 * kPi * 2.76 * f * t);
            out[i] += static_cast<float>(env * bell);
        }
    }
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] *= static_cast<float>(std::max(0.0, std::min(1.0, (length - t) / 0.05)));
    }
    return Normalised(std::move(out), 0.6f);
}

// A target locked: one short rising blip.
std::vector<float> LockBlip()
{
    const double length = 0.12;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (1500.0 + 900.0 * t / length) / kRate;
        const double fade = std::min(1.0, (length - t) / 0.02);
        out[i] = static_cast<float>(std::min(1.0, t * 1000.0) * std::max(0.0, fade) *
                                    (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    return Normalised(std::move(out), 0.5f);
}

// The EMP going off around the ship: a deep thump, a falling electric zap and a
// crackling discharge.
std::vector<float> EmpBlast()
{
    const double length = 1.1;
    const int n = static_cast<int>(length * kRate);
    std::vector<float> out(n);
    Noise noise(0xE3Bu);
    double zap = 0.0, thump = 0.0;
    float crackle = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        zap += 2 * kPi * (60.0 + 2400.0 * std::exp(-t * 6.0)) / kRate;
        thump += 2 * kPi * (40.0 + 90.0 * std::exp(-t * 20.0)) / kRate;
        const float white = noise.Next();
        crackle += 0.6f * (white * (std::fabs(white) > 0.9f ? 1.0f : 0.15f) - crackle);
        const double v = 0.5 * std::sin(zap) * std::exp(-t * 4.0) +
                         0.8 * std::sin(thump) * std::exp(-t * 7.0) + 0.6 * crackle * std::exp(-t * 3.0);
        out[i] = static_cast<float>(ShotEnvelope(t, length, 0.5, 500.0) * v);
    }
    return Normalised(std::move(out), 0.8f);
}

// The level's normal track: 30 s at 80 beats a minute, ten bars of Dm Bb F C Gm A over a
// slow pad, a walking bass and a sparse bell melody with a long echo. Loops seamlessly.
std::vector<float> PatrolMusic()
{
    const double beat = 60.0 / 80.0;
    const double bar = 4 * beat;
    const int frames = static_cast<int>(10 * bar * kRate);
    std::vector<float> mix(2 * static_cast<size_t>(frames), 0.0f);
    std::vector<float> bells(2 * static_cast<size_t>(frames), 0.0f);
    const int chords[10][3] = {{50, 53, 57}, {46, 50, 53}, {53, 57, 60}, {48, 52, 55}, {50, 53, 57},
                               {46, 50, 53}, {43, 46, 50}, {45, 49, 52}, {50, 53, 57}, {45, 49, 52}};
    const int melody[10][4] = {{69, 67, 65, 64}, {65, 62, -1, 65}, {69, 72, 69, -1}, {67, 64, 67, 72},
                               {74, 72, 69, -1}, {70, 69, 65, 62}, {67, 70, 74, -1}, {73, 69, 64, 61},
                               {62, 65, 69, 74}, {73, -1, 69, -1}};
    for (int b = 0; b < 10; ++b) {
        const double start = b * bar;
        for (int k = 0; k < 3; ++k)
            AddNote(mix, frames, start, bar * 0.95, chords[b][k] + 12, 0.06, 0.25 + 0.25 * k, 0.8, 1.2, 5,
                    0.5);
        for (int q = 0; q < 4; ++q) {
            const int bass = chords[b][q % 2 == 0 ? 0 : 2] - 12;
            AddNote(mix, frames, start + q * beat, beat * 0.85, bass, 0.14, 0.5, 0.02, 0.25, 3, 0.35);
            if (melody[b][q] >= 0)
                AddPluck(bells, frames, start + q * beat, melody[b][q], 0.10, q % 2 ? 0.7 : 0.3);
        }
    }
    const int delay = static_cast<int>(1.5 * beat * kRate);
    std::vector<float> echo(mix.size(), 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < frames; ++i) {
            const int from = (i - delay + frames) % frames;
            echo[2 * i] = 0.5f * (bells[2 * from + 1] + echo[2 * from + 1]);
            echo[2 * i + 1] = 0.5f * (bells[2 * from] + echo[2 * from]);
        }
    }
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += bells[i] + 0.6f * echo[i];
    return Normalised(std::move(mix), 0.8f);
}

// The battle track: 30 s at 128 beats a minute, sixteen bars of Em C D B with a driving
// eighth-note bass, a stab on every off-beat, kick, snare and hats, and a lead in the
// second half.
std::vector<float> BattleMusic()
{
    const double beat = 60.0 / 128.0;
    const double bar = 4 * beat;
    const int frames = static_cast<int>(16 * bar * kRate);
    std::vector<float> mix(2 * static_cast<size_t>(frames), 0.0f);
    Noise noise(0xBA771Eu);
    const int chords[4][3] = {{52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {47, 51, 54}};  // Em C D B
    const int lead[4][8] = {{76, -1, 79, 78, 76, -1, 74, 76},
                            {72, -1, 76, -1, 79, 76, 72, -1},
                            {74, -1, 78, 81, 78, -1, 74, -1},
                            {75, 78, 75, 71, 75, -1, 78, -1}};
    for (int b = 0; b < 16; ++b) {
        const auto& chord = chords[b % 4];
        const double start = b * bar;
        for (int e = 0; e < 8; ++e) {
            const double at = start + e * beat / 2;
            AddNote(mix, frames, at, beat * 0.4, chord[0] - 12 + (e == 7 ? 12 : 0), 0.16, 0.5, 0.005, 0.08, 6,
                    0.7);
            if (e % 2 == 1) {
                for (int k = 0; k < 3; ++k)
                    AddNote(mix, frames, at, beat * 0.25, chord[k] + 12, 0.045, 0.3 + 0.2 * k, 0.005, 0.1, 7,
                            0.75);
            }
            AddNoiseHit(mix, frames, at, 0.06, 80.0, e % 2 ? 0.05 : 0.035, e % 2 ? 0.7 : 0.3, 0.0, noise);
            if (b >= 8 && lead[b % 4][e] >= 0) {
                AddNote(mix, frames, at, beat * 0.45, lead[b % 4][e], 0.07, 0.55, 0.01, 0.15, 5, 0.6);
            }
        }
        for (int q = 0; q < 4; ++q) {
            if (q % 2 == 0)
                AddKick(mix, frames, start + q * beat, 0.5);
            else
                AddNoiseHit(mix, frames, start + q * beat, 0.22, 18.0, 0.22, 0.5, 0.6, noise);
        }
        if (b % 4 == 3) AddKick(mix, frames, start + 3.5 * beat, 0.4);
    }
    return Normalised(std::move(mix), 0.85f);
}

void Generate(const std::filesystem::path& assets)
{
    WriteWav(assets, "ButtonHover.wav", Click(0.05, 2200.0, 90.0, 0xB0u));
    WriteWav(assets, "ButtonChoose.wav", ChooseChime());
    WriteWav(assets, "EngineHum.wav", EngineHum());
    WriteWav(assets, "LaserShot.wav", LaserShot());
    WriteWav(assets, "ScatterShot.wav", ScatterShot());
    WriteWav(assets, "BeamShot.wav", BeamShot());
    WriteWav(assets, "MissileLaunch.wav", MissileLaunch());
    WriteWav(assets, "OrbitalStrike.wav", OrbitalStrike());
    WriteWav(assets, "EnemyShot.wav", EnemyShot());
    WriteWav(assets, "Dodge.wav", DodgeWhoosh());
    WriteWav(assets, "DodgeFail.wav", DodgeFailBuzz());
    WriteWav(assets, "Boost.wav", BoostRoar());
    WriteWav(assets, "SolarFlareWarning.wav", SolarFlareAlarm());
    WriteWav(assets, "SolarFlare.wav", SolarFlareRoar());
    WriteWav(assets, "ShieldShutdown.wav", ShieldShutdown());
    WriteWav(assets, "MissileWarning.wav", MissileWarningBeeps());
    WriteWav(assets, "MissionUpdate.wav", MissionChime());
    WriteWav(assets, "LockSound.wav", LockBlip());
    WriteWav(assets, "EMPBlast.wav", EmpBlast());
    assetgen::WriteFile(assets, "Sounds/Music/Loading.ogg",
                        Encode(LoadingMusic(), 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.4));
    assetgen::WriteFile(assets, "Sounds/Music/Patrol.ogg",
                        Encode(PatrolMusic(), 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.4));
    assetgen::WriteFile(assets, "Sounds/Music/Battle.ogg",
                        Encode(BattleMusic(), 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.4));
}

}  // namespace

ASSETGEN_REGISTER(Sounds, Generate);

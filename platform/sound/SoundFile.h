// Decoding of sound files through libsndfile (WAV, OGG/Vorbis, FLAC, ...): whole files
// for sound effects, and a chunked reader for streamed music. Output is 16-bit PCM, mono
// for positioned sounds (only mono is spatialised) and stereo for the rest, so that a 2D
// sound reaches both speakers at its own level; other layouts are mixed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Decodes the file at a game path into `channels` (1 or 2) channels. False, with a reason
// in `error`, when the file is missing, unreadable, corrupt or empty.
bool DecodeSoundFile(const std::string& gamePath, int channels, DecodedSound& out, std::string& error);

class StreamDecoder {
public:
    StreamDecoder() = default;
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    bool Open(const std::string& gamePath, bool loop, std::string& error);
    // Up to `frames` interleaved stereo frames into out. A looping
    // stream wraps to its start at the end; returns 0 only at the end of a one-shot stream
    // or on a read error.
    int Read(int16_t* out, int frames);
    int Channels() const { return 2; }
    int SampleRate() const { return sampleRate_; }

private:
    int ReadRaw(int16_t* out, int frames);

    void* file_ = nullptr;  // SNDFILE*
    int fileChannels_ = 0;
    int sampleRate_ = 0;
    bool loop_ = false;
    std::vector<int16_t> scratch_;
};

// Decoding of sound files through libsndfile (WAV, OGG/Vorbis, FLAC, ...): whole files
// for sound effects, and a chunked reader for streamed music. Output is 16-bit PCM with
// one or two channels, the layouts the mixer accepts; other layouts are mixed down.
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

// Decodes the file at a game path. `mono` mixes every channel down to one. False, with a
// reason in `error`, when the file is missing, unreadable, corrupt or empty.
bool DecodeSoundFile(const std::string& gamePath, bool mono, DecodedSound& out, std::string& error);

class StreamDecoder {
public:
    StreamDecoder() = default;
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    bool Open(const std::string& gamePath, bool loop, std::string& error);
    // Up to `frames` interleaved frames into out (Channels() samples each). A looping
    // stream wraps to its start at the end; returns 0 only at the end of a one-shot stream
    // or on a read error.
    int Read(int16_t* out, int frames);
    int Channels() const { return outChannels_; }
    int SampleRate() const { return sampleRate_; }

private:
    int ReadRaw(int16_t* out, int frames);

    void* file_ = nullptr;  // SNDFILE*
    int fileChannels_ = 0;
    int outChannels_ = 0;
    int sampleRate_ = 0;
    bool loop_ = false;
    std::vector<int16_t> scratch_;
};

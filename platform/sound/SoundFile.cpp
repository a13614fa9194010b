// libsndfile decoding for the sound layer.
#include "platform/sound/SoundFile.h"

#include <sndfile.h>

#include <algorithm>

#include "platform/FileSystem.h"

namespace {

// Turns whatever libsndfile can open into interleaved 16-bit mono or stereo, by two routes that
// share OpenChecked and MixDown. DecodeSoundFile reads a file to its end in chunks and closes it
// before returning. StreamDecoder keeps its file open between calls: ReadRaw fetches and converts
// one block, while Read fills the request and handles looping. Open must have succeeded before
// Read delivers any frames.
constexpr int kMaxFileChannels = 16;
constexpr int kChunkFrames = 4096;

SNDFILE* OpenChecked(const std::string& gamePath, SF_INFO& info, std::string& error)
{
    // libsndfile expects the format field to be zero when a file is opened for reading.
    info = {};
    const std::string osPath = FileSystem::ResolvePath(gamePath);
    SNDFILE* file = sf_open(osPath.c_str(), SFM_READ, &info);
    if (!file) {
        // There is no handle after a failed open, so the null argument asks for the library's last
        // open error.
        error = "cannot read sound file \"" + gamePath + "\": " + sf_strerror(nullptr);
        return nullptr;
    }
    // The channel limit also protects Open, whose one-frame probe buffer holds exactly
    // kMaxFileChannels samples.
    if (info.channels < 1 || info.channels > kMaxFileChannels || info.samplerate < 1000 ||
        info.samplerate > 384000) {
        error = "unsupported layout in sound file \"" + gamePath + "\"";
        sf_close(file);
        return nullptr;
    }
    return file;
}

// Interleaved frames of `from` channels into `to` (1 or 2) channels.
void MixDown(const int16_t* in, int frames, int from, int to, int16_t* out)
{
    if (from == to) {
        std::copy(in, in + static_cast<size_t>(frames) * from, out);
        return;
    }
    for (int f = 0; f < frames; ++f) {
        const int16_t* frame = in + static_cast<size_t>(f) * from;
        if (to == 1) {
            // An int is wide enough: 16 channels at full scale sum to at most 524288 in magnitude.
            // The division truncates, so 100 and 201 give 150.
            int sum = 0;
            for (int c = 0; c < from; ++c) sum += frame[c];
            out[f] = static_cast<int16_t>(sum / from);
        } else if (from == 1) {
            out[2 * f] = out[2 * f + 1] = frame[0];
        } else {
            // More than two channels: even ones left, odd ones right.
            int left = 0, right = 0, nl = 0, nr = 0;
            // Each side is averaged over its own count: with 5 channels, 0, 2 and 4 go left and
            // are divided by 3, 1 and 3 go right and are divided by 2.
            for (int c = 0; c < from; ++c) {
                if (c % 2 == 0) {
                    left += frame[c];
                    ++nl;
                } else {
                    right += frame[c];
                    ++nr;
                }
            }
            out[2 * f] = static_cast<int16_t>(left / std::max(nl, 1));
            out[2 * f + 1] = static_cast<int16_t>(right / std::max(nr, 1));
        }
    }
}

}  // namespace

bool DecodeSoundFile(const std::string& gamePath, int channels, DecodedSound& out, std::string& error)
{
    SF_INFO info;
    SNDFILE* file = OpenChecked(gamePath, info, error);
    if (!file) return false;
    out = {};
    // Any request other than 1 is treated as stereo.
    out.channels = channels == 1 ? 1 : 2;
    out.sampleRate = info.samplerate;
    // Read in chunks rather than trusting the header's frame count, which a corrupt file
    // may overstate.
    std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames) * info.channels);
    std::vector<int16_t> mixed(static_cast<size_t>(kChunkFrames) * out.channels);
    for (;;) {
        const sf_count_t got = sf_readf_short(file, chunk.data(), kChunkFrames);
        if (got <= 0) break;
        MixDown(chunk.data(), static_cast<int>(got), info.channels, out.channels, mixed.data());
        // Only the frames actually read are appended, since the rest of mixed is left from the
        // previous chunk. A file of 10000 frames arrives as 4096, 4096 and 1808.
        out.samples.insert(out.samples.end(), mixed.begin(), mixed.begin() + got * out.channels);
    }
    // The error has to be fetched while the handle is still open.
    const int err = sf_error(file);
    sf_close(file);
    // A read error after some data is not a failure: the samples decoded up to that point are
    // kept.
    if (err != SF_ERR_NO_ERROR && out.samples.empty()) {
        error = "corrupt sound file \"" + gamePath + "\"";
        return false;
    }
    if (out.samples.empty()) {
        error = "empty sound file \"" + gamePath + "\"";
        return false;
    }
    return true;
}

StreamDecoder::~StreamDecoder()
{
    if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

bool StreamDecoder::Open(const std::string& gamePath, bool loop, std::string& error)
{
    if (file_) sf_close(static_cast<SNDFILE*>(file_));
    // Cleared before the new open, so that if it fails Read returns 0 and the destructor does not
    // close the old handle again.
    file_ = nullptr;
    SF_INFO info;
    SNDFILE* file = OpenChecked(gamePath, info, error);
    if (!file) return false;
    // A stream that yields nothing would spin a looping reader forever.
    int16_t probe[kMaxFileChannels];
    // The seek puts the probed frame back, so playback starts at frame 0, and proves that the
    // rewind a loop relies on works.
    if (sf_readf_short(file, probe, 1) != 1 || sf_seek(file, 0, SEEK_SET) != 0) {
        error = "empty or unseekable stream \"" + gamePath + "\"";
        sf_close(file);
        return false;
    }
    file_ = file;
    fileChannels_ = info.channels;
    sampleRate_ = info.samplerate;
    loop_ = loop;
    return true;
}

int StreamDecoder::ReadRaw(int16_t* out, int frames)
{
    SNDFILE* file = static_cast<SNDFILE*>(file_);
    // Stereo files already have the output layout and are read straight into out, without the
    // scratch copy.
    if (fileChannels_ == 2) return static_cast<int>(sf_readf_short(file, out, frames));
    scratch_.resize(static_cast<size_t>(frames) * fileChannels_);
    const int got = static_cast<int>(sf_readf_short(file, scratch_.data(), frames));
    if (got > 0) MixDown(scratch_.data(), got, fileChannels_, 2, out);
    return std::max(got, 0);
}

int StreamDecoder::Read(int16_t* out, int frames)
{
    if (!file_) return 0;
    int done = 0;
    bool wrapped = false;
    while (done < frames) {
        // Offsets count samples, two per frame, so the next block lands right behind the frames
        // already delivered.
        const int got = ReadRaw(out + static_cast<size_t>(done) * 2, frames - done);
        if (got > 0) {
            done += got;
            wrapped = false;
            continue;
        }
        // End of file (or a read error): a looping stream starts over, once per empty read
        // so that a file that stops yielding data cannot spin here.
        if (!loop_ || wrapped || sf_seek(static_cast<SNDFILE*>(file_), 0, SEEK_SET) != 0) break;
        wrapped = true;
    }
    return done;
}

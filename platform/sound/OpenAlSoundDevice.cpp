// OpenAL Soft backend of the sound layer.
#include "platform/sound/OpenAlSoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/sound/SoundFile.h"

namespace {

// Plays sound files through OpenAL on a fixed pool of voices, each owning one source. Init opens
// the device, creates the voices and starts the refill thread; until it succeeds, sounds can be
// registered but PlaySound returns an empty handle. Short sounds are decoded whole into one buffer
// that voices share, while a stream gets its own decoder per play and a ring of small buffers,
// topped up by both the refill thread and Update. The mutex guards voices, sounds and groups
// between that thread and the callers, and private helpers expect it to be held.
constexpr int kStreamBuffers = 8;
constexpr int kStreamBufferFrames = 4096;  // about 93 ms at 44.1 kHz; 0.75 s queued in all
// Far shorter than the 93 ms one buffer lasts, so a played buffer is normally refilled while the
// others still sound.
constexpr auto kRefillPeriod = std::chrono::milliseconds(5);

ALenum Format(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

void Report(const std::string& text)
{
    std::fprintf(stderr, "sound: %s\n", text.c_str());
}

}  // namespace

// What a handle's index refers to; several voices can play one Sound at once. The buffer stays 0
// for a stream, and also when there was no context at creation.
struct OpenAlSoundDevice::Sound {
    std::string path;
    bool stream = false;
    bool loop = false;
    bool is3D = false;
    int channels = 0;
    ALuint buffer = 0;
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
};

struct OpenAlSoundDevice::Voice {
    ALuint source = 0;
    // Goes up when PlaySound takes the voice for a new handle, which makes handles to its earlier
    // sound stale.
    uint32_t generation = 0;
    bool active = false;  // holds a sound that has not ended or been stopped
    bool paused = false;
    int sound = -1;
    int group = -1;
    float volume = 1.0f;
    // Set for a stream and empty for a buffered sound; Update and the refill loop tell the two
    // apart by it.
    std::unique_ptr<StreamDecoder> decoder;
    ALuint streamBuffers[kStreamBuffers] = {};
    // The buffers are generated at the voice's first stream, then kept for later ones until the
    // device is destroyed.
    bool hasStreamBuffers = false;
    // The file has no more data, though buffers already queued may still be playing.
    bool decoderEnded = false;
    std::vector<int16_t> pcm;
};

OpenAlSoundDevice::OpenAlSoundDevice(Output output, int loopbackRate)
    : output_(output), requestedRate_(loopbackRate)
{
}

// The refill thread has to be gone before anything is freed, since it uses the sources and the
// context. Setting the flag under the mutex keeps the thread from missing it between its test and
// its wait. It is joinable only if Init succeeded.
OpenAlSoundDevice::~OpenAlSoundDevice()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (refillThread_.joinable()) refillThread_.join();
    if (context_) {
        for (auto& voice : voices_) {
            alSourceStop(voice->source);
            // OpenAL refuses to delete a buffer that a source still holds, so sources let go of
            // theirs first and buffers are deleted afterwards.
            alSourcei(voice->source, AL_BUFFER, 0);
            alDeleteSources(1, &voice->source);
            if (voice->hasStreamBuffers) alDeleteBuffers(kStreamBuffers, voice->streamBuffers);
        }
        for (auto& sound : sounds_) {
            if (sound->buffer) alDeleteBuffers(1, &sound->buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Returns how many voices exist, which may be fewer than asked for. A repeated call changes
// nothing and returns the earlier count; a failure leaves the device silent and closes whatever
// was opened.
int OpenAlSoundDevice::Init(int channels)
{
    if (output_ == Output::None || context_ || channels <= 0) return granted_;
    std::vector<ALCint> attrs = {ALC_MONO_SOURCES, channels, ALC_STEREO_SOURCES, 0, ALC_HRTF_SOFT, ALC_FALSE};
    ALCdevice* device = nullptr;
    if (output_ == Output::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Report("loopback device not available; running silent");
            return 0;
        }
        // Loopback is an extension, so its functions are looked up at run time. The render
        // function is kept for RenderLoopback.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderFn_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
        device = open ? open(nullptr) : nullptr;
        // A fixed float stereo output without limiter, so that levels can be measured.
        attrs.insert(attrs.end(),
                     {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, requestedRate_, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    } else {
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        Report("no sound device; running silent");
        return 0;
    }
    // The list is made of key and value pairs and must end in a zero.
    attrs.push_back(0);
    ALCcontext* context = alcCreateContext(device, attrs.data());
    if (!context || !alcMakeContextCurrent(context)) {
        Report("cannot create a sound context; running silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return 0;
    }
    // Stored only after both device and context work, so a non-null context_ tells the other
    // methods that OpenAL can be called.
    device_ = device;
    context_ = context;
    ALCint rate = 0, mono = 0, stereo = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
    sampleRate_ = rate;
    const int offered = std::min(channels, std::max(mono + stereo, 0));
    // Clears any older error, so that the test in the loop speaks for alGenSources alone. The
    // first failure ends the pool at its current size.
    alGetError();
    for (int i = 0; i < offered; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        auto voice = std::make_unique<Voice>();
        voice->source = source;
        voices_.push_back(std::move(voice));
    }
    granted_ = static_cast<int>(voices_.size());
    if (granted_ < channels) {
        Report("asked for " + std::to_string(channels) + " voices, granted " + std::to_string(granted_));
    }
    // Volume falls as the inverse of distance: with a minimum distance of 1 and a rolloff of 1, a
    // source 4 units away plays at a quarter. Beyond the maximum distance it gets no quieter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Started last, because voices_ was filled above without the lock and must not grow while the
    // thread walks it.
    refillThread_ = std::thread([this] { RefillLoop(); });
    return granted_;
}

// The rolloff is remembered even without a context and reaches a 3D sound when PlaySound starts
// it, so sounds already playing keep theirs. The other two go straight to OpenAL and need Init
// first. The floor on distanceFactor keeps the speed of sound positive, as OpenAL demands.
void OpenAlSoundDevice::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    std::lock_guard lock(mutex_);
    rolloffScale_ = rolloffScale;
    if (!context_) return;
    alDopplerFactor(dopplerScale);
    // The speed of sound in world units: 343.3 m/s times units per metre.
    alSpeedOfSound(343.3f * std::max(distanceFactor, 1e-4f));
}

GroupHandle OpenAlSoundDevice::CreateGroup(const std::string& name)
{
    std::lock_guard lock(mutex_);
    groups_.push_back({name, 1.0f});
    return {static_cast<int>(groups_.size()) - 1};
}

void OpenAlSoundDevice::SetGroupVolume(GroupHandle group, float volume)
{
    std::lock_guard lock(mutex_);
    if (group.index < 0 || group.index >= static_cast<int>(groups_.size())) return;
    groups_[group.index].volume = volume;
    for (auto& voice : voices_) {
        // The source holds the product of voice and group volume, so it must be worked out again.
        // Paused voices are still active and are included.
        if (voice->active && voice->group == group.index) ApplyGain(*voice);
    }
}

float OpenAlSoundDevice::GetGroupVolume(GroupHandle group) const
{
    std::lock_guard lock(mutex_);
    if (group.index < 0 || group.index >= static_cast<int>(groups_.size())) return 0.0f;
    return groups_[group.index].volume;
}

SoundHandle OpenAlSoundDevice::CreateSound(const std::string& path, bool loop, bool is3D)
{
    DecodedSound decoded;
    std::string error;
    // Decoding happens before the lock is taken, so a slow file does not hold up the refill
    // thread. A 3D sound is decoded to mono because OpenAL gives a position only to mono buffers.
    if (!DecodeSoundFile(path, is3D ? 1 : 2, decoded, error)) {
        Report(error);
        return {};
    }
    auto sound = std::make_unique<Sound>();
    sound->path = path;
    sound->loop = loop;
    sound->is3D = is3D;
    sound->channels = decoded.channels;
    std::lock_guard lock(mutex_);
    if (context_) {
        alGetError();
        alGenBuffers(1, &sound->buffer);
        alBufferData(sound->buffer, Format(decoded.channels), decoded.samples.data(),
                     static_cast<ALsizei>(decoded.samples.size() * sizeof(int16_t)), decoded.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            if (sound->buffer) alDeleteBuffers(1, &sound->buffer);
            Report("cannot create a buffer for \"" + path + "\"");
            return {};
        }
    }
    sounds_.push_back(std::move(sound));
    return {static_cast<int>(sounds_.size()) - 1};
}

SoundHandle OpenAlSoundDevice::CreateStream(const std::string& path, bool loop)
{
    // Opened just to prove that the file is readable and to learn its channel count. PlaySound
    // opens a decoder of its own, so one stream can run on several voices at different positions.
    StreamDecoder probe;
    std::string error;
    if (!probe.Open(path, loop, error)) {
        Report(error);
        return {};
    }
    auto sound = std::make_unique<Sound>();
    sound->path = path;
    sound->stream = true;
    sound->loop = loop;
    sound->channels = probe.Channels();
    std::lock_guard lock(mutex_);
    sounds_.push_back(std::move(sound));
    return {static_cast<int>(sounds_.size()) - 1};
}

// Taken up by the next PlaySound; voices already playing the sound keep their distances.
void OpenAlSoundDevice::SetSoundMinMaxDistance(SoundHandle sound, float minDistance, float maxDistance)
{
    std::lock_guard lock(mutex_);
    if (sound.index < 0 || sound.index >= static_cast<int>(sounds_.size())) return;
    sounds_[sound.index]->minDistance = minDistance;
    sounds_[sound.index]->maxDistance = maxDistance;
}

// Turns a handle into its voice, or null once the voice has been given to another sound: a handle
// with generation 5 fails when the voice is at 6. The handle of a sound that has ended still works
// until then.
OpenAlSoundDevice::Voice* OpenAlSoundDevice::Lookup(ChannelHandle channel)
{
    if (channel.voice < 0 || channel.voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice* voice = voices_[channel.voice].get();
    return voice->generation == channel.generation ? voice : nullptr;
}

// More than a query: on finding that the sound has ended it clears active, which frees the voice
// for PlaySound.
bool OpenAlSoundDevice::VoiceBusy(Voice& voice)
{
    if (!voice.active) return false;
    // Tested before the source state, since a paused source does not report AL_PLAYING and its
    // voice would be given away.
    if (voice.paused) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
    // A stream that ran dry but still has data is restarted by the refill thread.
    if (sounds_[voice.sound]->stream && !voice.decoderEnded) return true;
    if (sounds_[voice.sound]->stream) {
        // The decoder is done, but buffers not yet played still count: 3 queued with 1 processed
        // is busy, 3 with 3 has ended.
        ALint queued = 0, processed = 0;
        alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
        if (queued > processed) return true;
    }
    voice.active = false;
    return false;
}

void OpenAlSoundDevice::ResetVoice(Voice& voice)
{
    // Rewind, not stop: a stopped source stays stopped, and SetPaused(false) starts only
    // an initial or paused one, so a reused voice would never sound again.
    alSourceRewind(voice.source);
    // Takes the whole queue off the source, so the stream buffers can be filled anew. OpenAL
    // allows this only on a source that is not playing, hence the rewind first.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.decoder.reset();
    voice.decoderEnded = false;
    voice.active = false;
    voice.paused = false;
    // Group and volume do not carry over, so a caller sets them again after each PlaySound, even
    // when it reuses a channel.
    voice.group = -1;
    voice.volume = 1.0f;
}

// Volume 0.5 in a group at 0.8 gives a gain of 0.4; a voice without a group uses its own volume.
// Negative results are raised to 0, because OpenAL rejects them.
void OpenAlSoundDevice::ApplyGain(Voice& voice)
{
    const float group = voice.group >= 0 ? groups_[voice.group].volume : 1.0f;
    alSourcef(voice.source, AL_GAIN, std::max(voice.volume * group, 0.0f));
}

// Decodes the next piece into a buffer that is off the queue and appends it. False means that
// nothing was queued because the data has run out.
bool OpenAlSoundDevice::FillStreamBuffer(Voice& voice, unsigned buffer)
{
    if (voice.decoderEnded) return false;
    const int channels = voice.decoder->Channels();
    voice.pcm.resize(static_cast<size_t>(kStreamBufferFrames) * channels);
    const int got = voice.decoder->Read(voice.pcm.data(), kStreamBufferFrames);
    if (got <= 0) {
        voice.decoderEnded = true;
        return false;
    }
    // A short read is the last piece. It is still queued, at its true length: 1000 stereo frames
    // make 4000 bytes.
    if (got < kStreamBufferFrames) voice.decoderEnded = true;
    alBufferData(buffer, Format(channels), voice.pcm.data(),
                 static_cast<ALsizei>(got * channels * sizeof(int16_t)), voice.decoder->SampleRate());
    alSourceQueueBuffers(voice.source, 1, &buffer);
    return true;
}

// Starts a sound on the voice of a still valid reuse handle, cutting off what it plays and keeping
// the generation, so that handle stays good. Otherwise it takes a free voice; if all are busy it
// returns an empty handle and leaves them playing.
ChannelHandle OpenAlSoundDevice::PlaySound(SoundHandle soundHandle, bool paused, ChannelHandle reuse)
{
    std::lock_guard lock(mutex_);
    if (!context_ || soundHandle.index < 0 || soundHandle.index >= static_cast<int>(sounds_.size()))
        return {};
    const Sound& sound = *sounds_[soundHandle.index];
    int index = -1;
    if (Lookup(reuse)) {
        index = reuse.voice;
    } else {
        const int count = static_cast<int>(voices_.size());
        for (int i = 0; i < count; ++i) {
            // Searching onward from the last voice taken leaves recently used voices alone
            // longest, so their old handles stay valid for a while.
            const int candidate = (searchStart_ + i) % count;
            if (!VoiceBusy(*voices_[candidate])) {
                index = candidate;
                break;
            }
        }
        if (index < 0) return {};
        searchStart_ = (index + 1) % count;
        ++voices_[index]->generation;
    }
    Voice& voice = *voices_[index];
    ResetVoice(voice);
    voice.sound = soundHandle.index;
    const ALuint source = voice.source;
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    // Both branches set the same switches because the source may last have played the other kind
    // of sound.
    if (sound.is3D) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_REFERENCE_DISTANCE, sound.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, sound.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, rolloffScale_);
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_FALSE);
    } else {
        // A 2D sound (stereo data, see SoundFile.h) goes straight to the speakers.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    if (sound.stream) {
        // A looping source would repeat its queue and not release buffers for refilling; repeating
        // the file is left to the decoder.
        alSourcei(source, AL_LOOPING, AL_FALSE);
        voice.decoder = std::make_unique<StreamDecoder>();
        std::string error;
        if (!voice.decoder->Open(sound.path, sound.loop, error)) {
            Report(error);
            voice.decoder.reset();
            return {};
        }
        if (!voice.hasStreamBuffers) {
            alGenBuffers(kStreamBuffers, voice.streamBuffers);
            voice.hasStreamBuffers = true;
        }
        // Fills the queue before playback starts. A file of 10000 frames that does not loop needs
        // three buffers, of 4096, 4096 and 1808 frames, and the fourth call ends the loop.
        for (ALuint buffer : voice.streamBuffers) {
            if (!FillStreamBuffer(voice, buffer)) break;
        }
    } else {
        alSourcei(source, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    }
    voice.active = true;
    voice.paused = paused;
    // A voice started paused stays in the initial state, from which SetPaused(false) can start it.
    if (!paused) alSourcePlay(source);
    return {index, voice.generation};
}

// A paused sound counts as playing, since its voice is still taken.
bool OpenAlSoundDevice::IsPlaying(ChannelHandle channel)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    return voice && VoiceBusy(*voice);
}

bool OpenAlSoundDevice::GetPaused(ChannelHandle channel)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    return voice && voice->active && voice->paused;
}

void OpenAlSoundDevice::SetPaused(ChannelHandle channel, bool paused)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    if (!voice || !voice->active || voice->paused == paused) return;
    voice->paused = paused;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (paused) {
        if (state == AL_PLAYING) alSourcePause(voice->source);
    } else if (state == AL_INITIAL || state == AL_PAUSED) {
        alSourcePlay(voice->source);
    }
}

// A negative index takes the voice out of its group; one past the end is ignored.
void OpenAlSoundDevice::SetChannelGroup(ChannelHandle channel, GroupHandle group)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    if (!voice || group.index >= static_cast<int>(groups_.size())) return;
    voice->group = group.index;
    ApplyGain(*voice);
}

void OpenAlSoundDevice::SetVolume(ChannelHandle channel, float volume)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    if (!voice) return;
    // Kept apart from the source's gain, so that a later change of group volume can be combined
    // with it.
    voice->volume = volume;
    ApplyGain(*voice);
}

void OpenAlSoundDevice::SetPitch(ChannelHandle channel, float pitch)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    // OpenAL refuses a rate of zero or below; keep the sound audible at its slowest.
    if (voice) alSourcef(voice->source, AL_PITCH, std::clamp(pitch, 0.01f, 255.0f));
}

void OpenAlSoundDevice::Set3DAttributes(ChannelHandle channel, const SoundVector& position)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    // A 2D sound has to stay at the listener, so its position is not changed.
    if (!voice || !sounds_[voice->sound]->is3D) return;
    // The game's world is left-handed, OpenAL's right-handed: mirror z.
    alSource3f(voice->source, AL_POSITION, position.x, position.y, -position.z);
}

void OpenAlSoundDevice::Stop(ChannelHandle channel)
{
    std::lock_guard lock(mutex_);
    Voice* voice = Lookup(channel);
    if (!voice) return;
    alSourceStop(voice->source);
    // Without this the refill would take the stopped stream for one that ran dry and start it
    // again. The generation stays, so the handle can still be passed to PlaySound for reuse.
    voice->active = false;
    voice->paused = false;
}

void OpenAlSoundDevice::SetListener(const SoundVector& position, const SoundVector& forward,
                                    const SoundVector& up)
{
    std::lock_guard lock(mutex_);
    if (!context_) return;
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // Forward first, then up, with z mirrored as for the sources: a forward of (0, 0, 1) becomes
    // (0, 0, -1).
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlSoundDevice::Update()
{
    // The refill thread keeps streams fed while the main loop is blocked; topping them up
    // here too keeps them fed when the mixer runs ahead of the thread's period.
    std::lock_guard lock(mutex_);
    if (!context_) return;
    for (auto& voice : voices_) {
        if (voice->active && voice->decoder) RefillStream(*voice);
    }
}

// The output must hold two floats per frame, left and right, so 1024 frames need 2048. Without a
// working loopback device it is filled with silence.
void OpenAlSoundDevice::RenderLoopback(float* out, int frames)
{
    if (output_ != Output::Loopback || !renderFn_ || !device_) {
        std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
        return;
    }
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_)(static_cast<ALCdevice*>(device_), out, frames);
}

// Expects a voice with a decoder. Played buffers are taken off the front, refilled and queued at
// the back; once the decoder has ended they stay off, and the queue drains.
void OpenAlSoundDevice::RefillStream(Voice& voice)
{
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        FillStreamBuffer(voice, buffer);
    }
    // Read after the loop on purpose: all buffers of a stopped source count as processed, so
    // whatever is queued now is new data. A stream that ended normally has an empty queue here and
    // is not restarted.
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && !voice.paused && queued > 0) {
        // The queue ran dry before we refilled it: carry on from what is queued now.
        underruns_.fetch_add(1);
        alSourcePlay(voice.source);
    }
}

void OpenAlSoundDevice::RefillLoop()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        for (auto& voice : voices_) {
            if (voice->active && voice->decoder) RefillStream(*voice);
        }
        // Waiting releases the mutex, which lets callers in between passes. The predicate lets the
        // destructor's notify end the wait at once.
        wake_.wait_for(lock, kRefillPeriod, [this] { return stopping_; });
    }
}

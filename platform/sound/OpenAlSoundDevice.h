// The real sound layer over OpenAL Soft: one AL source per voice, sounds decoded whole
// with libsndfile, music streamed by buffer queueing on a refill thread of this layer so
// that it keeps playing while the main loop is blocked (a long level load).
//
// Pitch is the source's playback rate (AL_PITCH), not the EFX pitch shifter: every
// pitched voice would need an auxiliary effect slot of its own (OpenAL Soft grants few,
// we run up to 1024 voices), the shifter's wet output is not spatialised, so a pitched
// 3D sound would lose its position, and it reaches only one octave. A rate change also
// shortens or lengthens the sound, which for short effects and loops is not heard.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/SoundDevice.h"

class StreamDecoder;

class OpenAlSoundDevice : public SoundDevice {
public:
    enum class Output {
        Default,   // the system's default device (ALSOFT_DRIVERS=null gives a silent mixer)
        Loopback,  // ALC_SOFT_loopback: mixed only when RenderLoopback is called
        None,      // no device at all: sounds are decoded and checked, nothing plays
    };

    explicit OpenAlSoundDevice(Output output = Output::Default, int loopbackRate = 44100);
    ~OpenAlSoundDevice() override;
    OpenAlSoundDevice(const OpenAlSoundDevice&) = delete;
    OpenAlSoundDevice& operator=(const OpenAlSoundDevice&) = delete;

    int Init(int channels) override;
    int GrantedChannels() const override { return granted_; }
    void Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) override;
    GroupHandle CreateGroup(const std::string& name) override;
    void SetGroupVolume(GroupHandle group, float volume) override;
    float GetGroupVolume(GroupHandle group) const override;
    SoundHandle CreateSound(const std::string& path, bool loop, bool is3D) override;
    SoundHandle CreateStream(const std::string& path, bool loop) override;
    void SetSoundMinMaxDistance(SoundHandle sound, float minDistance, float maxDistance) override;
    ChannelHandle PlaySound(SoundHandle sound, bool paused, ChannelHandle reuse) override;
    bool IsPlaying(ChannelHandle channel) override;
    bool GetPaused(ChannelHandle channel) override;
    void SetPaused(ChannelHandle channel, bool paused) override;
    void SetChannelGroup(ChannelHandle channel, GroupHandle group) override;
    void SetVolume(ChannelHandle channel, float volume) override;
    void SetPitch(ChannelHandle channel, float pitch) override;
    void Set3DAttributes(ChannelHandle channel, const SoundVector& position) override;
    void Stop(ChannelHandle channel) override;
    void SetListener(const SoundVector& position, const SoundVector& forward, const SoundVector& up) override;
    void Update() override;

    // True when a device and context are open and voices exist.
    bool HasOutput() const { return granted_ > 0; }
    int SampleRate() const { return sampleRate_; }
    // Loopback output only: mixes `frames` stereo frames of float samples (L, R) into out.
    void RenderLoopback(float* out, int frames);
    // How often a stream ran dry and had to be restarted by the refill thread.
    int StreamUnderruns() const { return underruns_.load(); }

private:
    struct Sound;
    struct Voice;
    struct Group {
        std::string name;
        float volume = 1.0f;
    };

    Voice* Lookup(ChannelHandle channel);
    bool VoiceBusy(Voice& voice);
    void ResetVoice(Voice& voice);
    void ApplyGain(Voice& voice);
    bool FillStreamBuffer(Voice& voice, unsigned buffer);
    void RefillStream(Voice& voice);
    void RefillLoop();

    Output output_;
    int requestedRate_;
    int sampleRate_ = 0;
    int granted_ = 0;
    void* device_ = nullptr;    // ALCdevice*
    void* context_ = nullptr;   // ALCcontext*
    void* renderFn_ = nullptr;  // alcRenderSamplesSOFT
    float rolloffScale_ = 1.0f;

    mutable std::mutex mutex_;  // voices, sounds and groups; the refill thread shares them
    std::vector<std::unique_ptr<Sound>> sounds_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<Group> groups_;
    int searchStart_ = 0;

    std::thread refillThread_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<int> underruns_{0};
};

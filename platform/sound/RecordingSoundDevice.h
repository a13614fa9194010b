// The fake sound layer for tests: plays nothing, keeps the state a mixer would (voices,
// their sound, group, volume, pitch, position, paused), logs every call, and lets a test
// end a voice's sound as if it had reached its end. Every file loads unless marked missing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/SoundDevice.h"

class RecordingSoundDevice : public SoundDevice {
public:
    struct SoundRecord {
        std::string path;
        bool stream = false;
        bool loop = false;
        bool is3D = false;
        float minDistance = 1.0f;
        float maxDistance = 10000.0f;
    };
    struct VoiceRecord {
        uint32_t generation = 0;
        bool active = false;
        bool paused = false;
        int sound = -1;
        int group = -1;
        float volume = 1.0f;
        float pitch = 1.0f;
        int pitchSets = 0;  // SetPitch calls since the voice last started
        SoundVector position;
        int starts = 0;
    };
    struct Call {
        std::string op;
        int voice = -1;
        float value = 0.0f;
    };

    // `voices` caps what Init grants (0: grant everything asked).
    explicit RecordingSoundDevice(int voices = 0) : cap_(voices) {}

    int Init(int channels) override;
    int GrantedChannels() const override { return static_cast<int>(voices_.size()); }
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
    void Update() override { ++updates_; }

    // Test controls.
    void MarkMissing(const std::string& path) { missing_.insert(path); }
    // The sound on this voice reaches its end (a looping sound never does by itself).
    void Finish(ChannelHandle channel);
    void FinishAll();

    // What a test inspects.
    const VoiceRecord* Voice(ChannelHandle channel) const;
    const std::vector<VoiceRecord>& Voices() const { return voices_; }
    const std::vector<SoundRecord>& Sounds() const { return sounds_; }
    const SoundRecord* SoundOf(ChannelHandle channel) const;
    int ActiveVoices() const;
    int PlaySoundCalls() const { return playCalls_; }
    int Updates() const { return updates_; }
    std::vector<Call>& Calls() { return calls_; }
    int CountCalls(const std::string& op) const;
    SoundVector listenerPosition, listenerForward, listenerUp;
    float dopplerScale = 0.0f, distanceFactor = 0.0f, rolloffScale = 0.0f;

private:
    VoiceRecord* Lookup(ChannelHandle channel);
    void Log(const std::string& op, int voice, float value = 0.0f) { calls_.push_back({op, voice, value}); }

    int cap_;
    std::vector<VoiceRecord> voices_;
    std::vector<SoundRecord> sounds_;
    std::vector<std::pair<std::string, float>> groups_;
    std::set<std::string> missing_;
    std::vector<Call> calls_;
    int playCalls_ = 0;
    int updates_ = 0;
    int searchStart_ = 0;
};

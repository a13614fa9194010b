// The sound layer the game's sound engine plays through: decoded sounds and streams,
// channels (one voice each), channel groups as gain multipliers, and the 3D listener.
// OpenAlSoundDevice is the real backend, RecordingSoundDevice the fake that tests drive.
//
// Channel handles behave like reusable channel handles of a mixer: a handle stays valid
// until its voice is handed to another sound; every call on a stale or empty handle does
// nothing and every query on it reports "not playing" / "not paused". A paused channel
// counts as playing, so its voice is never taken by another sound.
//
// Positions are in the game's left-handed world (x right, y up, z forward); the backend
// converts them to its own frame.
#pragma once

#include <cstdint>
#include <string>

struct SoundVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct SoundHandle {
    int index = -1;
    bool IsValid() const { return index >= 0; }
    bool operator==(const SoundHandle&) const = default;
};

struct GroupHandle {
    int index = -1;
    bool IsValid() const { return index >= 0; }
    bool operator==(const GroupHandle&) const = default;
};

struct ChannelHandle {
    int voice = -1;
    uint32_t generation = 0;
    bool IsValid() const { return voice >= 0; }
    bool operator==(const ChannelHandle&) const = default;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Opens the output asking for `channels` voices; returns the number granted, 0 when
    // there is no output (the device then stays silent: every call is accepted).
    virtual int Init(int channels) = 0;
    virtual int GrantedChannels() const = 0;

    // Doppler scale, distance factor (world units per metre) and roll-off scale.
    virtual void Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) = 0;

    virtual GroupHandle CreateGroup(const std::string& name) = 0;
    // The group's gain multiplies every channel in it; the getter returns the value set.
    virtual void SetGroupVolume(GroupHandle group, float volume) = 0;
    virtual float GetGroupVolume(GroupHandle group) const = 0;

    // A sound decoded whole at load; 3D sounds are mixed down to mono. Invalid on failure.
    virtual SoundHandle CreateSound(const std::string& path, bool loop, bool is3D) = 0;
    // A stream decoded while it plays (2D); invalid when the file cannot be read.
    virtual SoundHandle CreateStream(const std::string& path, bool loop) = 0;
    // Inverse-distance roll-off: full level up to min, clamped beyond max.
    virtual void SetSoundMinMaxDistance(SoundHandle sound, float minDistance, float maxDistance) = 0;

    // Starts `sound` on the voice of `reuse` when that handle is still valid, otherwise on
    // a free voice. The channel is at volume 1, pitch 1, no group. Returns an invalid
    // handle when no voice is free (the sound does not start).
    virtual ChannelHandle PlaySound(SoundHandle sound, bool paused, ChannelHandle reuse) = 0;
    virtual bool IsPlaying(ChannelHandle channel) = 0;
    virtual bool GetPaused(ChannelHandle channel) = 0;
    virtual void SetPaused(ChannelHandle channel, bool paused) = 0;
    virtual void SetChannelGroup(ChannelHandle channel, GroupHandle group) = 0;
    virtual void SetVolume(ChannelHandle channel, float volume) = 0;
    // Playback-rate pitch factor: 2 plays an octave up (and twice as fast).
    virtual void SetPitch(ChannelHandle channel, float pitch) = 0;
    virtual void Set3DAttributes(ChannelHandle channel, const SoundVector& position) = 0;
    virtual void Stop(ChannelHandle channel) = 0;

    virtual void SetListener(const SoundVector& position, const SoundVector& forward,
                             const SoundVector& up) = 0;

    // Once per frame on the main thread.
    virtual void Update() = 0;
};

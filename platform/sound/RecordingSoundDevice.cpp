// The recording fake of the sound layer.
#include "platform/sound/RecordingSoundDevice.h"

#include <algorithm>

// Keeps one record per granted voice, and a channel handle names a slot in voices_ plus the
// generation it was issued under. PlaySound advances that generation when it claims a slot for a
// new sound, and the per-channel calls go through Lookup, so older handles find nothing. Sounds
// and groups are only appended, their index serving as the handle. Init has to come first, because
// PlaySound returns an empty handle while there are no voices. With a cap of 32 and 100 channels
// asked for, it grants 32 but logs 100.
int RecordingSoundDevice::Init(int channels)
{
    const int granted = cap_ > 0 ? std::min(cap_, channels) : channels;
    voices_.assign(static_cast<size_t>(std::max(granted, 0)), VoiceRecord{});
    Log("Init", -1, static_cast<float>(channels));
    return granted;
}

void RecordingSoundDevice::Set3DSettings(float doppler, float distance, float rolloff)
{
    dopplerScale = doppler;
    distanceFactor = distance;
    rolloffScale = rolloff;
}

GroupHandle RecordingSoundDevice::CreateGroup(const std::string& name)
{
    // Names are not checked for duplicates: creating the same name twice gives two independent
    // groups.
    groups_.emplace_back(name, 1.0f);
    return {static_cast<int>(groups_.size()) - 1};
}

void RecordingSoundDevice::SetGroupVolume(GroupHandle group, float volume)
{
    if (group.index >= 0 && group.index < static_cast<int>(groups_.size()))
        groups_[group.index].second = volume;
}

float RecordingSoundDevice::GetGroupVolume(GroupHandle group) const
{
    if (group.index < 0 || group.index >= static_cast<int>(groups_.size())) return 0.0f;
    return groups_[group.index].second;
}

SoundHandle RecordingSoundDevice::CreateSound(const std::string& path, bool loop, bool is3D)
{
    // Nothing is appended for a missing path, so handles already given out keep their indices.
    if (missing_.count(path)) return {};
    // The distances are left out and take the record's defaults until SetSoundMinMaxDistance
    // changes them.
    sounds_.push_back({path, false, loop, is3D});
    return {static_cast<int>(sounds_.size()) - 1};
}

SoundHandle RecordingSoundDevice::CreateStream(const std::string& path, bool loop)
{
    if (missing_.count(path)) return {};
    sounds_.push_back({path, true, loop, false});
    return {static_cast<int>(sounds_.size()) - 1};
}

void RecordingSoundDevice::SetSoundMinMaxDistance(SoundHandle sound, float minDistance, float maxDistance)
{
    if (sound.index < 0 || sound.index >= static_cast<int>(sounds_.size())) return;
    sounds_[sound.index].minDistance = minDistance;
    sounds_[sound.index].maxDistance = maxDistance;
}

RecordingSoundDevice::VoiceRecord* RecordingSoundDevice::Lookup(ChannelHandle channel)
{
    if (channel.voice < 0 || channel.voice >= static_cast<int>(voices_.size())) return nullptr;
    VoiceRecord& voice = voices_[channel.voice];
    // A slot number alone is not enough: after voice 2 goes from generation 5 to 6, a handle {2,
    // 5} is in range but must not reach the new sound.
    return voice.generation == channel.generation ? &voice : nullptr;
}

const RecordingSoundDevice::VoiceRecord* RecordingSoundDevice::Voice(ChannelHandle channel) const
{
    // The cast only lets const callers share the handle check; Lookup itself modifies nothing.
    return const_cast<RecordingSoundDevice*>(this)->Lookup(channel);
}

const RecordingSoundDevice::SoundRecord* RecordingSoundDevice::SoundOf(ChannelHandle channel) const
{
    const VoiceRecord* voice = Voice(channel);
    // The pointer leads into sounds_, so a later CreateSound or CreateStream may invalidate it
    // when the vector grows.
    return voice && voice->sound >= 0 ? &sounds_[voice->sound] : nullptr;
}

ChannelHandle RecordingSoundDevice::PlaySound(SoundHandle sound, bool paused, ChannelHandle reuse)
{
    // Counted before the checks, so refused plays are included here, whereas the "PlaySound" log
    // entry below is written only for sounds that start.
    ++playCalls_;
    if (sound.index < 0 || sound.index >= static_cast<int>(sounds_.size()) || voices_.empty()) return {};
    int index = -1;
    // A valid reuse handle takes its own voice even if that is still active, and the generation
    // stays put, so the caller's handle remains good.
    if (Lookup(reuse)) {
        index = reuse.voice;
    } else {
        const int count = static_cast<int>(voices_.size());
        for (int i = 0; i < count; ++i) {
            // The search resumes after the last claimed slot and wraps. With 4 voices and
            // searchStart_ at 3 it tries 3, 0, 1, 2; claiming 0 moves the start to 1. Finished
            // voices are thus not refilled at once, and their handles stay valid longer.
            const int candidate = (searchStart_ + i) % count;
            if (!voices_[candidate].active) {
                index = candidate;
                break;
            }
        }
        if (index < 0) return {};
        searchStart_ = (index + 1) % count;
        // From here on, handles to the slot's previous sound are stale.
        ++voices_[index].generation;
    }
    VoiceRecord& voice = voices_[index];
    const uint32_t generation = voice.generation;
    const int starts = voice.starts + 1;
    // Resets volume, pitch, group, position and pitchSets to defaults; only the generation and the
    // start count are carried over.
    voice = VoiceRecord{};
    voice.generation = generation;
    voice.starts = starts;
    voice.active = true;
    voice.paused = paused;
    voice.sound = sound.index;
    Log("PlaySound", index);
    return {index, generation};
}

bool RecordingSoundDevice::IsPlaying(ChannelHandle channel)
{
    VoiceRecord* voice = Lookup(channel);
    return voice && voice->active;
}

bool RecordingSoundDevice::GetPaused(ChannelHandle channel)
{
    VoiceRecord* voice = Lookup(channel);
    // Checks active too, because Finish leaves the paused flag as it was.
    return voice && voice->active && voice->paused;
}

void RecordingSoundDevice::SetPaused(ChannelHandle channel, bool paused)
{
    if (VoiceRecord* voice = Lookup(channel)) {
        voice->paused = paused;
        // Logged under two names, so CountCalls must be asked for "Pause" or "Unpause", not
        // "SetPaused".
        Log(paused ? "Pause" : "Unpause", channel.voice);
    }
}

void RecordingSoundDevice::SetChannelGroup(ChannelHandle channel, GroupHandle group)
{
    if (VoiceRecord* voice = Lookup(channel)) voice->group = group.index;
}

void RecordingSoundDevice::SetVolume(ChannelHandle channel, float volume)
{
    if (VoiceRecord* voice = Lookup(channel)) {
        voice->volume = volume;
        Log("SetVolume", channel.voice, volume);
    }
}

void RecordingSoundDevice::SetPitch(ChannelHandle channel, float pitch)
{
    if (VoiceRecord* voice = Lookup(channel)) {
        voice->pitch = pitch;
        ++voice->pitchSets;
        Log("SetPitch", channel.voice, pitch);
    }
}

void RecordingSoundDevice::Set3DAttributes(ChannelHandle channel, const SoundVector& position)
{
    if (VoiceRecord* voice = Lookup(channel)) voice->position = position;
}

void RecordingSoundDevice::Stop(ChannelHandle channel)
{
    if (VoiceRecord* voice = Lookup(channel)) {
        voice->active = false;
        voice->paused = false;
        Log("Stop", channel.voice);
    }
}

void RecordingSoundDevice::SetListener(const SoundVector& position, const SoundVector& forward,
                                       const SoundVector& up)
{
    listenerPosition = position;
    listenerForward = forward;
    listenerUp = up;
}

void RecordingSoundDevice::Finish(ChannelHandle channel)
{
    // Unlike Stop this writes no log entry, so an ended sound can be told from one that was
    // stopped. The handle still resolves until the slot is claimed again.
    if (VoiceRecord* voice = Lookup(channel)) voice->active = false;
}

void RecordingSoundDevice::FinishAll()
{
    for (auto& voice : voices_) voice.active = false;
}

int RecordingSoundDevice::ActiveVoices() const
{
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const VoiceRecord& v) { return v.active; }));
}

int RecordingSoundDevice::CountCalls(const std::string& op) const
{
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

// Plays the game's sound effects and music through the platform sound layer: a queue of
// effects started once per frame, 1024 effect slots, two music slots that cross-fade,
// the channel groups "Music" and "SoundEffects", and the 3D listener. Game code takes
// instances from the library, sets them up and plays them; it never touches channels.
//
// One thread: every call is made from the main loop. (The layer streams music on its
// own thread, which this class never sees.)
#pragma once

#include <memory>
#include <set>
#include <string>

#include "shell/ChannelSlot.h"
#include "shell/GrowingArray.h"
#include "shell/SoundLibrary.h"
#include "shell/Vector3.h"

class SoundDevice;

class Camera;

class SoundEngine {
public:
    static constexpr int kChannelCount = 1024;

    SoundLibrary library;
    // The camera the listener follows; null for none (the attributes below then stay).
    Camera* listenerCamera = nullptr;
    // The listener attributes given to the layer at every update.
    Vector3 listenerPosition;
    Vector3 listenerForward{0.0f, 0.0f, 1.0f};
    Vector3 listenerUp{0.0f, 1.0f, 0.0f};
    GroupHandle musicGroup;
    GroupHandle effectsGroup;

    SoundEngine();
    ~SoundEngine();
    // Stops every sound and closes the sound device, leaving a silent layer behind: the
    // audio library's own exit handlers fail on a device still open at process exit.
    void Shutdown();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Opens the OpenAL output (silent, never failing, without a device), or plays through
    // the given layer; either way sets the 3D settings and the listener and hands the
    // layer to the library.
    void Initialize();
    void Initialize(std::unique_ptr<SoundDevice> device);
    // The two groups at volume 0.8 and the effect slots.
    void CreateChannelGroups();
    // Loads the sound list named by "SoundsDirectory" in the given root file.
    void LoadSoundList(const std::string& rootFile);

    void Update(float dt);

    SoundEffectInstance* CreateSoundEffect(int id);
    // Called by SoundEffectInstance::Play.
    void QueueEffect(SoundEffectInstance* instance);
    // Stops the instance's sound now; an instance marked for release goes back to its pool.
    void StopSound(SoundEffectInstance* instance);
    // Hands the instance back: at once when it is silent, else when its slot is released
    // (its sound is heard to its end), or, while queued, after the queue has started it.
    void ReleaseSound(SoundEffectInstance* instance);
    void MarkForRelease(SoundEffectInstance* instance);
    void PauseAll();
    void ResumeAll();
    void StopAll();

    // Cross-fades from the current music to this one; the same track again changes nothing.
    void PlayMusic(MusicInstance* music);
    bool IsMusicPlaying(const MusicInstance* music);

    float GetGroupVolume(GroupHandle group) const;
    void SetGroupVolume(GroupHandle group, float volume);

    void ResetListener();

    // For tests and the live checks: the layer, the slots and the queue.
    SoundDevice* Device() { return device_.get(); }
    const GrowingArray<ChannelSlot>& EffectSlots() const { return effectSlots_; }
    const ChannelSlot& MusicSlot(int i) const { return musicSlots_[i]; }
    int CurrentMusicSlot() const { return currentMusicSlot_; }
    int FirstFreeHint() const { return firstFreeHint_; }
    int QueuedEffects() const { return playQueue_.count; }
    bool IsMarkedForRelease(SoundEffectInstance* instance) const { return releaseSet_.count(instance) != 0; }

private:
    void FlushPlayQueue();
    int FindFreeChannel();
    void PlayEffect(SoundEffectInstance* instance, int slot);
    void UnlinkEndedSound(int slot, SoundEffectInstance* next);
    void UpdateChannels();
    void ReleaseChannel(int slot);
    void UpdateListener();
    void UpdateMusicSlot(int slot, float dt);
    void StartMusicOnSlot(MusicInstance* music, int slot);
    void StopMusic(MusicInstance* music);
    void HandBack(SoundEffectInstance* instance);
    void SettleDeferredRelease(SoundEffectInstance* instance);

    std::unique_ptr<SoundDevice> device_;
    GrowingArray<SoundEffectInstance*> playQueue_;
    GrowingArray<ChannelSlot> effectSlots_;
    ChannelSlot musicSlots_[2];
    std::set<SoundEffectInstance*> releaseSet_;
    int firstFreeHint_ = 0;
    int channelCount_ = kChannelCount;
    int currentMusicSlot_ = 0;
};

// The screens' sound over the sound engine: music and effects by name id through its
// library, its effect channels and its two channel groups.
#pragma once

#include <map>

#include "flow/ScreenServices.h"

class SoundEffectInstance;
class SoundEngine;

class EngineScreenSound : public ScreenSound {
public:
    explicit EngineScreenSound(SoundEngine& engine) : engine(engine) {}
    ~EngineScreenSound() override;
    EngineScreenSound(const EngineScreenSound&) = delete;
    EngineScreenSound& operator=(const EngineScreenSound&) = delete;

    void PlayMusic(int musicId) override;
    bool IsMusicPlaying(int musicId) override;
    void StopAll() override;
    void PauseAll() override;
    void ResumeAll() override;
    float GetGroupVolume(Group group) override;
    void SetGroupVolume(Group group, float volume) override;
    void PlayEffect(int effectId) override;

private:
    SoundEngine& engine;
    // One instance per effect, taken at its first play and kept (the buttons' sounds).
    std::map<int, SoundEffectInstance*> effects;
};

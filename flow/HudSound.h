// One sound effect the HUD plays by name: an instance taken from the sound engine's
// library when loaded and handed back when the owner goes. A name the sound list does not
// know, or a game without sound, leaves it silent; every call is then harmless.
#pragma once

#include <string>

class SoundEffectInstance;

class HudSound {
public:
    HudSound() = default;
    ~HudSound();
    HudSound(const HudSound&) = delete;
    HudSound& operator=(const HudSound&) = delete;

    // Takes an instance of the named effect (an earlier one is handed back first).
    void Create(const std::string& name);
    void Play();
    void Stop();
    // Playing while it holds a channel slot.
    bool IsPlaying() const;
    SoundEffectInstance* Get() const { return instance; }

private:
    void Release();

    SoundEffectInstance* instance = nullptr;
};

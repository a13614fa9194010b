// A HUD sound effect taken from the game's sound engine by name.
#include "flow/HudSound.h"

#include "flow/ScreenServices.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"

HudSound::~HudSound()
{
    Release();
}

void HudSound::Create(const std::string& name)
{
    Release();
    if (ScreenServices::sound) instance = ScreenServices::sound->CreateSoundEffect(NameToId(name));
}

void HudSound::Play()
{
    if (instance) instance->Play();
}

void HudSound::Stop()
{
    if (instance && ScreenServices::sound && instance->owner == ScreenServices::sound)
        ScreenServices::sound->StopSound(instance);
}

bool HudSound::IsPlaying() const
{
    return instance && instance->slot != -1;
}

void HudSound::Release()
{
    // Only the engine that is still the game's takes it back: at shutdown the engine may
    // have been let go of before the HUD, and its pool then holds the instance anyway.
    if (instance && ScreenServices::sound && instance->owner == ScreenServices::sound)
        ScreenServices::sound->ReleaseSound(instance);
    instance = nullptr;
}

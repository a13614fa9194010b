// The screens' sound over the sound engine (see EngineScreenSound.h).
#include "shell/EngineScreenSound.h"

#include "shell/SoundEngine.h"

// Turns the screens' name ids into calls on the sound engine. Music is fetched from the library at
// each call, while effect instances stay in a map from their first play until the destructor hands
// them back, so the engine must outlive this object.
EngineScreenSound::~EngineScreenSound()
{
    for (auto& entry : effects)
        if (entry.second) engine.ReleaseSound(entry.second);
}

void EngineScreenSound::PlayMusic(int musicId)
{
    // A track the music list lacks gives no instance: nothing plays.
    if (MusicInstance* music = engine.library.CreateMusic(musicId)) engine.PlayMusic(music);
}

bool EngineScreenSound::IsMusicPlaying(int musicId)
{
    MusicInstance* music = engine.library.CreateMusic(musicId);
    return music && engine.IsMusicPlaying(music);
}

void EngineScreenSound::StopAll() { engine.StopAll(); }

void EngineScreenSound::PauseAll() { engine.PauseAll(); }

void EngineScreenSound::ResumeAll() { engine.ResumeAll(); }

float EngineScreenSound::GetGroupVolume(Group group)
{
    // Every value other than MUSIC_GROUP selects the effects group.
    return engine.GetGroupVolume(group == MUSIC_GROUP ? engine.musicGroup : engine.effectsGroup);
}

void EngineScreenSound::SetGroupVolume(Group group, float volume)
{
    engine.SetGroupVolume(group == MUSIC_GROUP ? engine.musicGroup : engine.effectsGroup, volume);
}

void EngineScreenSound::PlayEffect(int effectId)
{
    auto found = effects.find(effectId);
    // A null result is stored too, so an effect that gave no instance is not requested again and
    // stays silent.
    if (found == effects.end()) found = effects.emplace(effectId, engine.CreateSoundEffect(effectId)).first;
    if (found->second) found->second->Play();
}

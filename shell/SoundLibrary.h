// The sound lists and what they describe: one decoded sound per effect and one stream per
// music track, kept by name id, and the pools of instances through which they are played.
//
// Music instances are shared: CreateMusic hands out the library's one instance of a track
// every time it is asked for it, and nobody hands it back. Taking a fresh pooled instance
// at every request, never returned, would empty the 24-instance pool after a dozen level
// loads and leave the game silent.
#pragma once

#include <map>
#include <string>

#include "shell/MusicDesc.h"
#include "shell/MusicInstance.h"
#include "shell/ObjectPool.h"
#include "shell/SoundEffectDesc.h"
#include "shell/SoundEffectInstance.h"

class SoundDevice;
class SoundEngine;
class XMLReader;

class SoundLibrary {
public:
    static constexpr int kEffectInstances = 4096;
    static constexpr int kMusicInstances = 24;

    SoundEngine* owner = nullptr;   // given to every instance
    SoundDevice* system = nullptr;  // creates the sounds and streams
    std::map<int, SoundEffectDesc> effects;
    std::map<int, MusicDesc> music;
    ObjectPool<SoundEffectInstance, kEffectInstances> effectPool;
    ObjectPool<MusicInstance, kMusicInstances> musicPool;
    float minDistance = 100.0f;
    float maxDistance = 10000.0f;

    SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Reads the sound list at `path` and every list file it names.
    void Load(const std::string& path);
    void LoadSoundEffects(const std::string& path);
    void LoadSoundEffect(XMLReader& reader);
    void LoadMusicFile(const std::string& path);
    void LoadMusic(XMLReader& reader);

    // Null for an id without a description or when 4096 instances are live. The instance
    // starts at volume 1, pitch 1, the origin, whatever its previous user left.
    SoundEffectInstance* CreateSoundEffect(int id);
    // The track's shared instance (see above); null for an id without a description or
    // when 24 tracks have instances.
    MusicInstance* CreateMusic(int id);

private:
    std::map<int, MusicInstance*> musicById_;
    std::string loadingFile_;  // the list file being read, for reports
};

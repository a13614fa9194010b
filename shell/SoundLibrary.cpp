// Loading the sound lists and handing out sound and music instances.
#include "shell/SoundLibrary.h"

#include <cstdio>

#include "platform/sound/SoundDevice.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& file, const std::string& text)
{
    std::fprintf(stderr, "sound list \"%s\": %s\n", file.c_str(), text.c_str());
}

// Reads an optional attribute into target; a value that does not parse is reported and
// the default kept.
template <typename T>
void ReadOptional(const XMLReader& reader, const std::string& file, const std::string& id, const char* name,
                  T& target)
{
    // Presence is tested first, since a missing optional attribute is normal and must not be
    // reported.
    if (reader.HasAttribute(name) && !reader.ReadAttribute(name, target)) {
        Report(file, "\"" + id + "\": bad value \"" + reader.GetString(name) + "\" for \"" + name + "\"");
    }
}

// The required "id" and "path"; false (reported) when either is missing or empty.
bool ReadRequired(const XMLReader& reader, const std::string& file, const char* element, std::string& id,
                  std::string& path)
{
    id = reader.GetString("id");
    path = reader.GetString("path");
    if (id.empty() || path.empty()) {
        // When both are missing, only "id" is named.
        Report(file, std::string(element) + " \"" + id + "\" without " +
                         (id.empty() ? "\"id\"" : "\"path\"") + "; skipped");
        return false;
    }
    return true;
}

}  // namespace

SoundLibrary::SoundLibrary()
{
    effectPool.Init(SoundEffectInstance{});
    musicPool.Init(MusicInstance{});
}

// Each child of the root names one list file. A bad entry or an unreadable list is reported and
// passed over, so the others still load.
void SoundLibrary::Load(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report(path, "missing or unreadable; no sounds loaded");
        return;
    }
    if (!reader.GoToFirstChild()) return;
    do {
        const std::string name = reader.GetElementName();
        const std::string list = reader.GetString("path");
        if (list.empty()) {
            Report(path, "entry \"" + name + "\" without \"path\"; skipped");
            // In a do-while loop, continue jumps to the condition, so the reader still moves on to
            // the next sibling.
            continue;
        }
        // Entries whose names begin with a capital S are sound-effect lists; all others
        // are music lists.
        if (name[0] == 'S') {
            LoadSoundEffects(list);
        } else {
            LoadMusicFile(list);
        }
    } while (reader.GoToNextSibling());
}

void SoundLibrary::LoadSoundEffects(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report(path, "missing or unreadable; no sound effects loaded");
        return;
    }
    // Set before the first element is read, because LoadSoundEffect takes the file name for its
    // reports from here.
    loadingFile_ = path;
    if (!reader.GoToChild("SoundEffect")) return;
    do {
        LoadSoundEffect(reader);
    } while (reader.GoToNextSibling("SoundEffect"));
}

// An element that fails at any step returns before the store at the end, so an earlier effect of
// the same id stays in force.
void SoundLibrary::LoadSoundEffect(XMLReader& reader)
{
    const std::string& file = loadingFile_;
    std::string name, path;
    if (!ReadRequired(reader, file, "SoundEffect", name, path)) return;
    SoundEffectDesc desc;
    // Effects are looked up by this number, not by name, so callers of CreateSoundEffect need the
    // id that NameToId gives.
    desc.id = NameToId(name);
    desc.path = path;
    desc.minDistance = minDistance;
    desc.maxDistance = maxDistance;
    // The attributes are read before CreateSound, which is given the loop and is3D flags.
    ReadOptional(reader, file, name, "loop", desc.loop);
    ReadOptional(reader, file, name, "volume", desc.volume);
    ReadOptional(reader, file, name, "randomPitch", desc.randomPitch);
    ReadOptional(reader, file, name, "is3D", desc.is3D);
    // Without a layer nothing is stored, and CreateSoundEffect then returns null for a new id.
    if (!system) return;
    desc.sound = system->CreateSound(path, desc.loop, desc.is3D);
    if (!desc.sound.IsValid()) {
        Report(file, "\"" + name + "\": cannot load \"" + path + "\"; skipped");
        return;
    }
    if (desc.is3D) system->SetSoundMinMaxDistance(desc.sound, minDistance, maxDistance);
    // A later element of the same id replaces the earlier one. Live instances point into
    // the map, so the existing description is overwritten in place.
    effects[desc.id] = desc;
}

void SoundLibrary::LoadMusicFile(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report(path, "missing or unreadable; no music loaded");
        return;
    }
    loadingFile_ = path;
    if (!reader.GoToChild("Music")) return;
    do {
        LoadMusic(reader);
    } while (reader.GoToNextSibling("Music"));
}

void SoundLibrary::LoadMusic(XMLReader& reader)
{
    const std::string& file = loadingFile_;
    std::string name, path;
    if (!ReadRequired(reader, file, "Music", name, path)) return;
    MusicDesc desc;
    desc.id = NameToId(name);
    desc.path = path;
    ReadOptional(reader, file, name, "volume", desc.volume);
    ReadOptional(reader, file, name, "crossFade", desc.crossFade);
    // PlayMusic divides by this time, so a negative one would reverse the fades: with -2 the new
    // track would start at fade 0 with speed -0.5, and its first update would stop it.
    if (desc.crossFade < 0.0f) {
        Report(file, "\"" + name + "\": negative \"crossFade\"; the track switches at once");
        desc.crossFade = 0.0f;
    }
    if (!system) return;
    desc.stream = system->CreateStream(path, true);
    if (!desc.stream.IsValid()) {
        Report(file, "\"" + name + "\": cannot load \"" + path + "\"; skipped");
        return;
    }
    // Overwrites in place, as for effects, so the track's shared instance keeps a valid
    // description pointer and sees the new values.
    music[desc.id] = desc;
}

SoundEffectInstance* SoundLibrary::CreateSoundEffect(int id)
{
    auto found = effects.find(id);
    if (found == effects.end()) return nullptr;
    SoundEffectInstance* instance = effectPool.Acquire();
    if (!instance) return nullptr;
    // A pooled instance would otherwise keep its previous user's settings.
    *instance = SoundEffectInstance{};
    instance->owner = owner;
    // A std::map does not move its elements when others are added, so this pointer stays good
    // while further lists are loaded.
    instance->desc = &found->second;
    return instance;
}

MusicInstance* SoundLibrary::CreateMusic(int id)
{
    auto found = music.find(id);
    if (found == music.end()) return nullptr;
    auto shared = musicById_.find(id);
    // The shared instance is returned as it stands, without a reset: it may be playing, and
    // clearing its slot and fade would break its link to the music slot.
    if (shared != musicById_.end()) return shared->second;
    MusicInstance* instance = musicPool.Acquire();
    if (!instance) return nullptr;
    *instance = MusicInstance{};
    instance->owner = owner;
    instance->desc = &found->second;
    // Recorded only after a successful Acquire, so a request that found the pool empty leaves no
    // null entry behind.
    musicById_[id] = instance;
    return instance;
}

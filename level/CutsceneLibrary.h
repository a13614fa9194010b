// The cutscenes that play before levels, by level number, and the number of the level
// whose cutscene runs now. Until the cutscene files can be read the library holds none.
#pragma once

class Scene;

class CutsceneLibrary {
public:
    // The level number of the cutscene being played; -1 = none.
    int current = -1;

    CutsceneLibrary() = default;
    virtual ~CutsceneLibrary() = default;
    CutsceneLibrary(const CutsceneLibrary&) = delete;
    CutsceneLibrary& operator=(const CutsceneLibrary&) = delete;

    // Reads the cutscene list and every cutscene it names.
    virtual void Load();
    virtual bool HasCutscene(int level) const;
    // The cutscene of the level as a scene to draw; null when the level has none.
    virtual Scene* GetCutscene(int level);
    // Restores the playback state of the level's cutscene before it plays.
    virtual void ResetCutscene(int level);
};

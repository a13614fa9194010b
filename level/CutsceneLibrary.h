// Every cutscene of the game, loaded once at start-up and kept by level number, the number
// of the level whose cutscene runs now, and the one letterbox viewport (the largest
// rectangle of the design aspect ratio that fits the window) with the cover sprite drawn
// as bars outside it.
#pragma once

#include <map>

#include "render/Sprite.h"
#include "shell/Vector2.h"

class Cutscene;
class Scene;

class CutsceneLibrary {
public:
    // The level number of the cutscene being played; -1 = none.
    int current = -1;

    CutsceneLibrary();
    virtual ~CutsceneLibrary();
    CutsceneLibrary(const CutsceneLibrary&) = delete;
    CutsceneLibrary& operator=(const CutsceneLibrary&) = delete;

    // Reads the list named by "Cutscenes" in Assets\Root.xml and every cutscene it names,
    // then lays out the viewport.
    virtual void Load();
    // Reads a cutscene list file (what Load does after finding the list's path).
    void LoadList(const std::string& listPath);
    virtual bool HasCutscene(int level) const;
    // The cutscene of the level as a scene to draw; null when the level has none.
    virtual Scene* GetCutscene(int level);
    // The cutscene itself; null when the level has none.
    Cutscene* FindCutscene(int level);
    // Restores the playback state of the level's cutscene before it plays.
    virtual void ResetCutscene(int level);
    // Recomputes the viewport and the bars when the client size has changed and hands them
    // to every cutscene.
    void UpdateViewport();

    const std::map<int, Cutscene>& GetCutscenes() const { return cutscenes; }

    Vector2 designResolution;
    int lastWidth = 0;
    int lastHeight = 0;
    Vector2 viewportSize;
    Vector2 viewportOffset;
    Sprite cover;

private:
    std::map<int, Cutscene> cutscenes;
};

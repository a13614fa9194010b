// A cutscene: a timed two-dimensional slide show of textured layers that glide, fade, grow
// and shake, with music and sounds, drawn inside the letterbox viewport that the library
// computes. It is a scene with no camera, light or model: everything it shows is overlay.
// A loaded cutscene owns its events through plain pointers, so it is never copied.
#pragma once

#include <map>
#include <string>

#include "level/CutsceneEvent.h"
#include "level/CutsceneLayer.h"
#include "level/ShownCutsceneLayer.h"
#include "render/Scene.h"
#include "shell/GrowingArray.h"
#include "shell/Vector2.h"

class MusicInstance;
class Sprite;
class XMLReader;

class Cutscene : public Scene {
public:
    Cutscene();
    ~Cutscene() override;
    Cutscene(const Cutscene&) = delete;
    Cutscene& operator=(const Cutscene&) = delete;

    // Reads one cutscene file; false (after a message on stderr) when it holds no element.
    bool Load(const std::string& path, Sprite* cover, const Vector2& designResolution);
    void LoadLayer(XMLReader& reader, int index);
    void LoadEvent(XMLReader& reader);

    // Prepares a play: time 0, the active layers shown from their starts, every event re-armed.
    void Reset();
    // Music, time, layer motion, then the events in file order. The scene part is not run.
    void Update(float dt) override;
    // The shown layers in index order, the two cover bars, then the frame's sprites and texts.
    void RenderOverlay() override;

    // Shows the layer from its start (an entry already shown starts again).
    void ShowLayer(CutsceneLayer& layer);
    // Removes the first shown layer (in index order) with that layer id.
    void HideLayer(int id);
    ShownCutsceneLayer* FindShownLayer(int id);
    CutsceneLayer* FindLayer(int id);
    void UpdateShownLayer(ShownCutsceneLayer& entry, float offsetX, float offsetY, float width, float height,
                          float dt);
    // Rebuilds every layer sprite for a new window size.
    void UpdateLayerSprites();

    // Ended: it has an end time and the play has reached it.
    bool HasEnded() const { return endTime != -1.0f && elapsed >= endTime; }

    Vector2 designResolution;
    Vector2 viewportSize;
    Vector2 viewportOffset;
    float elapsed = 0.0f;
    float endTime = -1.0f;
    std::map<int, CutsceneLayer> layers;
    std::map<int, ShownCutsceneLayer> shownLayers;
    GrowingArray<CutsceneEvent::CutsceneEventBase*> events;  // owned
    MusicInstance* music = nullptr;
    Sprite* cover = nullptr;  // the library's
    Vector2 barPositions[2] = {Vector2(-1.0f, -1.0f), Vector2(-1.0f, -1.0f)};
};

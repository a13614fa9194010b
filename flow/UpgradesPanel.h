// The HUD's upgrades panel: up to three short lines about upgrades just gained, on a panel
// that slides in from the bottom right corner, stays for its display time and slides out.
#pragma once

#include <string>

#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Vector2.h"

class UpgradesPanel {
public:
    static constexpr int kLineCapacity = 3;

    UpgradesPanel();
    ~UpgradesPanel();
    UpgradesPanel(const UpgradesPanel&) = delete;
    UpgradesPanel& operator=(const UpgradesPanel&) = delete;

    // Reads the settings file at the path for a client of width x height. The four raw
    // offsets of the two positions go to offsets[0..3]; the panel rests at its minimum.
    void Load(const std::string& path, int width, int height, float offsets[4]);

    // One more line; a fourth while three are shown is dropped.
    void AddText(const std::string& line);
    void Update(float dt);
    // The panel and the lines in use.
    void Draw();
    // Tucked away, empty, display timer 0.
    void Reset();
    void Layout(int width, int height, const float offsets[4]);

    // A kept position (a checkpoint's): the panel is put there at once.
    void RestorePosition(const Vector2& at) { Place(at); }

    // Where the linear slide puts the panel after `timer` seconds.
    Vector2 SlidePoint(float timer) const;

    Vector2 position;
    Vector2 size;
    Vector2 minPosition;
    Vector2 maxPosition;
    float scrollingTime = 0.0f;
    Vector2 textOffset;
    Sprite sprite;
    float slideTimer = 0.0f;
    bool opening = false;
    bool sliding = false;
    TextItem lines[kLineCapacity];
    int lineCount = 0;
    float lineOffset = 0.0f;
    float displayTime = 0.0f;
    float displayTimer = 0.0f;

private:
    void StartSlide(bool open);
    // The lines in use at the panel's pixel position + text offset, one line offset apart.
    void PlaceLines();
    void Place(const Vector2& at);
};

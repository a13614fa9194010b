// A four-cornered frame with the number of locks around every enemy the player's weapons
// have locked on to. Corners are one sprite turned a quarter turn after each, so every
// frame ends in the orientation it started with.
#pragma once

#include "flow/MarkerSprite.h"
#include "render/TextItem.h"
#include "shell/GrowingArray.h"

class XMLReader;

struct LockTarget {
    float x = 0.0f;
    float y = 0.0f;
    int locks = 0;
    float size = 0.0f;
};

class EnemyMissileFrame : public MarkerSprite {
public:
    EnemyMissileFrame();

    // The reader's element: "sprite", "size", "scale", "minSize", "radius"; the window's
    // ratio and size are taken now and kept.
    void Load(XMLReader& reader);
    void AddTarget(const LockTarget& target) { targets.Add(target); }
    // Four corners and the lock count per target; the list is emptied.
    void Render() override;
    // The client size changed: refreshed, and the window's ratio and size taken again, so
    // that corners and counts keep their places on the new window.
    void Layout();

    float radius = 0.0f;        // half the frame per unit of target size
    float aspect = 0.0f;        // window height / width
    float scalePerSize = 0.0f;  // the file's "scale"
    float minSize = 0.0f;
    TextItem lockText;
    GrowingArray<LockTarget> targets;
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;

private:
    void TakeWindow();
};

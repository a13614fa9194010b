// The four corner brackets around a mission target on screen, spaced by the target's
// projected size.
#pragma once

#include "flow/MarkerSprite.h"
#include "shell/Vector3.h"

class XMLReader;

class MissionFrame : public MarkerSprite {
public:
    // The reader's element: "sprite" (128 x 128 pixels), "scale", "minSpriteSize".
    void Load(XMLReader& reader);
    // One frame around (x, y) with the size, in screen units; the window's ratio is read
    // now.
    void Render(const Vector3& target);
    // Drawing the corner sprite itself, once, where it stands.
    using MarkerSprite::Render;
    void Layout() { OnResize(); }

    float scalePerSize = 0.0f;  // the file's "scale"
    float minSpriteSize = 0.0f;
};

// The arrow that points from a circle around the screen centre towards a mission target
// away from the centre or behind the camera. The marker driving places and draws it.
#pragma once

#include "flow/MarkerSprite.h"

class XMLReader;

class MissionArrow : public MarkerSprite {
public:
    // The reader's element: "radius", "sprite" (64 x 64 pixels).
    void Load(XMLReader& reader);
    void Layout() { OnResize(); }

    float radius = 0.0f;
    float radiusSquared = 0.0f;
};

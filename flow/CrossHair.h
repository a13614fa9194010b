// The crosshair: a 256 x 256 sprite at the window centre, drawn in every HUD frame.
#pragma once

#include "render/Sprite.h"

class XMLReader;

class CrossHair {
public:
    // Reads "CrossHair" ("sprite", "size" as the scale) under the reader's element and
    // returns the reader there.
    void Load(XMLReader& reader);
    void Render();
    void Layout() { sprite.OnResize(); }

    Sprite sprite;
};

// The sprite the five HUD markers are made of: loaded from its element of the HUD
// elements file (every setting required) and put at a screen point before each queueing.
// Screen points run from -1 to 1 across the window, y up; the sprite's x is divided by its
// own height-to-width ratio, which the sprite effect multiplies back.
#pragma once

#include <initializer_list>
#include <string>

#include "render/Sprite.h"
#include "shell/Vector2.h"

class XMLReader;

class MarkerSprite : public Sprite {
public:
    // The translation at the screen point.
    void PlaceAt(float x, float y);
    // Queues the sprite in the frame's batch as it is now.
    void Queue();

protected:
    // Initialises the sprite with the element's "sprite" texture (sRGB) and the size.
    void LoadSprite(XMLReader& reader, const Vector2& pixelSize);
    // Reports each attribute the element lacks (named by the element's own name).
    static void Require(const XMLReader& reader, const char* element,
                        std::initializer_list<const char*> attributes);
};

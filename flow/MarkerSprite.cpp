// Loading and placing the HUD marker sprites.
#include "flow/MarkerSprite.h"

#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/XMLReader.h"

// Gives the markers their shared loading and placing steps; placing changes only the translation,
// so rotation and scale stay as the marker set them.
void MarkerSprite::PlaceAt(float x, float y)
{
    // With a ratio of 0.5, x = 0.3 is stored as 0.6; a zero ratio leaves x undivided.
    world(3, 0) = aspectRatio != 0.0f ? x / aspectRatio : x;
    world(3, 1) = y;
    world(3, 2) = 0.0f;
}

void MarkerSprite::Queue()
{
    ScreenServices::Draw(*this);
}

void MarkerSprite::LoadSprite(XMLReader& reader, const Vector2& pixels)
{
    ScreenServices::MakeSprite(*this, reader.GetString("sprite"), pixels);
}

void MarkerSprite::Require(const XMLReader& reader, const char* element,
                           std::initializer_list<const char*> attributes)
{
    // A missing attribute is only reported; loading carries on.
    for (const char* attribute : attributes)
        if (!reader.HasAttribute(attribute))
            std::fprintf(stderr, "HUD: %s has no \"%s\"\n", element, attribute);
}

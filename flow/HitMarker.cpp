// The hit marker over the crosshair.
#include "flow/HitMarker.h"

#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/XMLReader.h"

// Loads the marker's sprite and timing, and draws it only while hitTimer is above zero. A missing
// attribute is reported without stopping the load.
void HitMarker::Load(XMLReader& reader)
{
    const bool found = reader.GoToChild("HitMarker");
    for (const char* attribute : {"sprite", "size", "time"})
        if (!reader.HasAttribute(attribute))
            std::fprintf(stderr, "HUD: HitMarker has no \"%s\"\n", attribute);
    ScreenServices::MakeSprite(sprite, reader.GetString("sprite"), Vector2(256.0f, 256.0f));
    reader.ReadAttribute("size", sprite.scale);
    reader.ReadAttribute("time", hitTime);
    // Going up without having gone down would leave the reader above the element it arrived at.
    if (found) reader.GoToParent();
}

void HitMarker::Render()
{
    if (IsShown()) ScreenServices::Draw(sprite);
}

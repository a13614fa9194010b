// The mission arrow's settings.
#include "flow/MissionArrow.h"

#include "shell/XMLReader.h"

// Loads the arrow and keeps its radius squared, so distance tests need no square root.
void MissionArrow::Load(XMLReader& reader)
{
    Require(reader, "MissionArrow", {"radius", "sprite"});
    reader.ReadAttribute("radius", radius);
    radiusSquared = radius * radius;
    LoadSprite(reader, Vector2(64.0f, 64.0f));
}

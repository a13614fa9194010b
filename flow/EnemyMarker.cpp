// Brackets on both sides of engaged enemies on screen.
#include "flow/EnemyMarker.h"

#include <algorithm>

#include "shell/XMLReader.h"

EnemyMarker::EnemyMarker()
{
    targets.Init(4);
}

void EnemyMarker::Load(XMLReader& reader)
{
    Require(reader, "EnemyMarker", {"sprite", "size", "scale", "minSpriteSize", "radius"});
    LoadSprite(reader, reader.GetVector2("size"));
    reader.ReadAttribute("scale", scalePerSize);
    reader.ReadAttribute("minSpriteSize", minSpriteSize);
    reader.ReadAttribute("radius", radius);
}

void EnemyMarker::Render()
{
    for (const Vector3& t : targets) {
        // With scalePerSize 0.01 and minSpriteSize 0.3, a z of 50 gives scale 0.5, while a z of 20
        // gives 0.2 and is raised to 0.3.
        scale = std::max(t.z * scalePerSize, minSpriteSize);
        const float offset = t.z * radius;
        SetRotation(0.0f);
        PlaceAt(t.x - offset, t.y);
        Queue();
        // The right bracket is the same sprite turned by half a circle, moved and queued again.
        SetRotation(3.1415927f);
        PlaceAt(t.x + offset, t.y);
        Queue();
    }
    // The points last one frame, so they must be appended again before the next Render.
    targets.count = 0;
}

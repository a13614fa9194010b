// Arrows towards engaged enemies outside the arrow circle.
#include "flow/EnemyArrow.h"

#include <cmath>

#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

namespace {
float WindowRatio()
{
    return clientSize.width > 0 ? static_cast<float>(clientSize.height) / static_cast<float>(clientSize.width)
                                : 0.0f;
}
}  // namespace

EnemyArrow::EnemyArrow()
{
    directions.Init(16);
}

void EnemyArrow::Load(XMLReader& reader)
{
    Require(reader, "EnemyArrow", {"radius", "sprite"});
    reader.ReadAttribute("radius", radius);
    radiusSquared = radius * radius;
    LoadSprite(reader, Vector2(64.0f, 64.0f));
    aspect = WindowRatio();
}

void EnemyArrow::Render()
{
    for (const Vector2& p : directions) {
        const float lengthSquared = p.x * p.x + p.y * p.y;
        // Inside the circle the enemy can be seen; a zero point has no direction at all.
        if (radiusSquared > lengthSquared || lengthSquared == 0.0f) continue;
        const float length = std::sqrt(lengthSquared);
        Vector2 d(p.x / length, p.y / length);
        d.x *= aspect;
        SetRotation(std::atan2(d.y, d.x));
        PlaceAt(radius * d.x, radius * d.y);
        Queue();
    }
    directions.count = 0;
}

void EnemyArrow::Layout()
{
    OnResize();
    aspect = WindowRatio();
}

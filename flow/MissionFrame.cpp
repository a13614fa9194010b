// Corner brackets around a mission target.
#include "flow/MissionFrame.h"

#include <algorithm>

#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

// Draws one corner sprite four times per target, moving it and turning it a quarter between draws.
void MissionFrame::Load(XMLReader& reader)
{
    Require(reader, "MissionFrame", {"sprite", "scale", "minSpriteSize"});
    LoadSprite(reader, Vector2(128.0f, 128.0f));
    reader.ReadAttribute("scale", scalePerSize);
    reader.ReadAttribute("minSpriteSize", minSpriteSize);
}

void MissionFrame::Render(const Vector3& target)
{
    const float size = target.z;
    // The minimum limits only the sprite's scale; the spacing below uses the real size.
    scale = scalePerSize * std::max(size, minSpriteSize);
    const float a = clientSize.width > 0
                        ? static_cast<float>(clientSize.height) / static_cast<float>(clientSize.width)
                        : 0.0f;
    // At 1280 x 720 a size of 0.2 gives 0.1125 across and 0.2 up, 72 pixels each way.
    const float corners[4][2] = {{target.x - size * a, target.y - size},
                                 {target.x + size * a, target.y - size},
                                 {target.x + size * a, target.y + size},
                                 {target.x - size * a, target.y + size}};
    for (const auto& c : corners) {
        PlaceAt(c[0], c[1]);
        Queue();
        // The corners run in turning order, and the fourth turn brings the sprite back to its
        // starting angle for the next target.
        Rotate(1.5707964f);
    }
}

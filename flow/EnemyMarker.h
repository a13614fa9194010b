// A pair of brackets left and right of every engaged enemy on screen; the same sprite
// twice, the right one turned half a turn. Targets are in screen units (x, y from -1 to 1,
// y up) with a size in the same units.
#pragma once

#include "flow/MarkerSprite.h"
#include "shell/GrowingArray.h"
#include "shell/Vector3.h"

class XMLReader;

class EnemyMarker : public MarkerSprite {
public:
    EnemyMarker();

    // The reader's element: "sprite", "size", "scale", "minSpriteSize", "radius".
    void Load(XMLReader& reader);
    // (x, y, size) of one enemy for this frame.
    void AddTarget(const Vector3& target) { targets.Add(target); }
    // Two brackets per target; the list is emptied.
    void Render() override;
    void Layout() { OnResize(); }

    float minSpriteSize = 0.0f;
    float radius = 0.0f;        // bracket distance per unit of target size
    float scalePerSize = 0.0f;  // the file's "scale": sprite scale per unit of target size
    GrowingArray<Vector3> targets;
};

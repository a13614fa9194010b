// Arrows on a circle around the screen centre pointing towards engaged enemies outside
// that circle. The marker driving appends the enemies' screen points every frame; the
// render draws one arrow per point and empties the list.
#pragma once

#include "flow/MarkerSprite.h"
#include "shell/GrowingArray.h"
#include "shell/Vector2.h"

class XMLReader;

class EnemyArrow : public MarkerSprite {
public:
    EnemyArrow();

    // The reader's element: "radius", "sprite" (64 x 64 pixels).
    void Load(XMLReader& reader);
    // Draws the element in place of the plain sprite: one arrow per direction on or
    // outside the circle; the list is emptied.
    void Render() override;
    // The client size changed: refreshed, and the window's height / width taken again.
    void Layout();

    float radius = 0.0f;
    float radiusSquared = 0.0f;
    float aspect = 0.0f;  // window height / width
    GrowingArray<Vector2> directions;
};

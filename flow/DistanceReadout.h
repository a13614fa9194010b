// The distance readout: "Distance to earth" with the player's distance from a point each
// level fixes, after a long fixed digit string. It slides between two positions with the
// missions panel; an untextured anchor sprite holds its placed position.
#pragma once

#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Vector2.h"
#include "shell/Vector3.h"

class XMLReader;

class DistanceReadout {
public:
    static constexpr int kBaseDistance = 1358051306;

    // Reads "DistanceToEarth" under the reader's element and returns the reader there.
    void Load(XMLReader& reader);
    // A level starts: the distance counts from the reference and shows the base value.
    void ResetDistance(const Vector3& reference);
    // One frame: the text shows the distance of the last frame, then the distance is
    // measured for the next.
    void Update(const Vector3& playerPosition);
    void Render();
    // One step of the missions panel's slide: towards the maximum while it opens, the
    // minimum while it closes, by slideTimer / slideTime of the way left.
    void Slide(bool opening, float slideTimer, float slideTime);
    // The client size changed: the readout keeps its place (its positions count from the
    // left and top edges).
    void Layout();

    // Moves the readout: anchor, current position and text (at + (-130, -20)).
    void MoveTo(const Vector2& point);

    Vector2 currentPosition;
    Vector2 minimumPosition;
    Vector2 maximumPosition;
    Vector3 reference;
    int baseDistance = kBaseDistance;
    int distance = kBaseDistance;
    Sprite anchor;
    TextItem text;
};

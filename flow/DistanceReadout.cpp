// The distance readout and its slide with the missions panel.
#include "flow/DistanceReadout.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/Vector4.h"
#include "shell/XMLReader.h"

namespace {
const Vector2 kSlidTextOffset(-130.0f, -20.0f);
const Vector2 kLoadedTextOffset(-100.0f, -50.0f);
}  // namespace

void DistanceReadout::Load(XMLReader& reader)
{
    if (!reader.GoToChild("DistanceToEarth")) {
        std::fprintf(stderr, "HUD: the HUD elements file has no DistanceToEarth\n");
        return;
    }
    minimumPosition = reader.GetVector2("min_position");
    maximumPosition = reader.GetVector2("max_position");
    // The anchor is never drawn; initialised only so that placing it has a ratio to use.
    anchor.Initialize();
    currentPosition = minimumPosition;
    anchor.SetPixelPosition(currentPosition);
    reader.GoToParent();

    ScreenServices::MakeText(text, "Consolas", "Distance to earth: 326478339", 16.0f);
    text.SetColour(Vector4(255.0f, 255.0f, 255.0f, 255.0f));
    text.SetPosition(minimumPosition + kLoadedTextOffset);
    baseDistance = distance = kBaseDistance;
}

void DistanceReadout::ResetDistance(const Vector3& newReference)
{
    reference = newReference;
    distance = baseDistance;
}

void DistanceReadout::Update(const Vector3& playerPosition)
{
    char line[96];
    std::snprintf(line, sizeof line, "Distance to earth: \n47302645734%i", distance);
    text.SetText(line);
    // Summed wide and held at the top of the int range: a ship far enough out would
    // otherwise overflow the sum.
    const double length = static_cast<double>((reference - playerPosition).Length());
    const double sum = std::trunc(length) + static_cast<double>(baseDistance);
    distance = sum >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(sum);
}

void DistanceReadout::Render()
{
    ScreenServices::Draw(text);
}

void DistanceReadout::MoveTo(const Vector2& point)
{
    anchor.SetPixelPosition(point);
    currentPosition = anchor.GetPixelPosition();
    text.SetPosition(currentPosition + kSlidTextOffset);
}

void DistanceReadout::Slide(bool opening, float slideTimer, float slideTime)
{
    const Vector2 target = opening ? maximumPosition : minimumPosition;
    if (slideTime <= 0.0f) {
        MoveTo(target);
        return;
    }
    MoveTo(currentPosition + (target - currentPosition) / slideTime * slideTimer);
}

void DistanceReadout::Layout()
{
    // Both ends count from the left and top edges, which a resize does not move: the
    // readout stays where it stands, at an end or on its way, and a running slide goes on
    // from there.
    anchor.OnResize();
    MoveTo(currentPosition);
}

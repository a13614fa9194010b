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

void DistanceReadout::Layout(bool panelOpening, float slideTimer, float slideTime)
{
    // Where the readout stands on its way from the minimum to the maximum: at or past
    // either end it rests there. Measured along the way itself, so that it holds whichever
    // side of the minimum the maximum lies (comparing x alone only works for a maximum to
    // the left of the minimum).
    const Vector2 way = maximumPosition - minimumPosition;
    const float wayLengthSquared = way.x * way.x + way.y * way.y;
    const Vector2 gone = currentPosition - minimumPosition;
    const float along = wayLengthSquared > 0.0f ? (gone.x * way.x + gone.y * way.y) / wayLengthSquared : 0.0f;
    Vector2 point;
    if (along >= 1.0f) {
        point = maximumPosition;
    } else if (along <= 0.0f) {
        point = minimumPosition;
    } else {
        const float g =
            slideTime > 0.0f ? (minimumPosition.y - maximumPosition.y) / slideTime * slideTimer : 0.0f;
        point = panelOpening ? Vector2(minimumPosition.x, minimumPosition.y + g)
                             : Vector2(maximumPosition.x, maximumPosition.y - g);
    }
    anchor.OnResize();
    MoveTo(point);
}

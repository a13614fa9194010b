// The resource bar between the last and the next upgrade threshold.
#include "flow/ResourceBar.h"

#include <cstdio>

#include "flow/PlayerGauges.h"
#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/Vector4.h"
#include "shell/XMLReader.h"

// Turns the player's resources into a fill fraction and a number, both counted from the lower
// threshold. Load sets the starting range of 0 to 100, cost messages or a checkpoint's thresholds
// move it, and the fill and the number follow at the next Update.
void ResourceBar::Load(XMLReader& reader, const PlayerGauges& player)
{
    if (!reader.GoToChild("ResourceBar")) {
        std::fprintf(stderr, "HUD: the HUD elements file has no ResourceBar\n");
        return;
    }
    LoadFrame(reader);
    fillSize = reader.GetVector2("resources_dimensions");
    LoadFillSprite(reader, fill, "resources_sprite", fillSize);
    LoadAlphaBoundaries(reader, fill, "alpha_Dimensions");
    LoadPosition(reader);
    reader.GoToParent();
    loaded = true;

    maximum = 100;
    current = Truncate(player.resources);
    minimum = 0;
    costReceived = false;
    MakeNumber();
    number.SetColour(Vector4(10.0f, 60.0f, 150.0f, 255.0f));
}

Vector2 ResourceBar::PositionFromOffset(const Vector2& offset) const
{
    return Vector2(static_cast<float>(clientSize.width) - offset.x,
                   static_cast<float>(clientSize.height) - offset.y);
}

void ResourceBar::Update(float dt, const PlayerGauges& player)
{
    current = Truncate(player.resources);
    // Equal thresholds would divide by zero, so the bar is then either full or empty. With
    // thresholds 150 and 300, resources of 200 fill 50 / 150, a third, and the number reads 50.
    if (maximum != minimum)
        fill.percentageFilled = static_cast<float>(current - minimum) / static_cast<float>(maximum - minimum);
    else
        fill.percentageFilled = current >= maximum ? 1.0f : 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%i", current - minimum);
    number.SetText(text);
    pulse.Step(dt, fill.alpha);
}

void ResourceBar::Render()
{
    ScreenServices::Draw(number);
    ScreenServices::Draw(fill);
    ScreenServices::Draw(frame);
}

// Costs of 150 and then 300 after a load give the ranges 0 to 150 and 150 to 300.
void ResourceBar::OnNextUpgradeCost(int threshold)
{
    // The upgrades announce their first threshold as they load; shifting the loaded upper
    // threshold (100) down to the lower one then would start a new game at -100.
    if (costReceived) minimum = maximum;
    maximum = threshold;
    costReceived = true;
}

void ResourceBar::SetThresholds(int upper, int lower)
{
    maximum = upper;
    minimum = lower;
}

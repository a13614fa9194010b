// The health bar: the hull against its maximum.
#include "flow/HealthBar.h"

#include <cstdio>

#include "flow/PlayerGauges.h"
#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/Vector4.h"
#include "shell/XMLReader.h"

// Sets the bar up from the HUD elements, after which each Update copies the truncated hull into
// the number and the fill fraction and advances the flash that StartDamagePulse began. Without a
// HealthBar element Load returns early and loaded stays false.
void HealthBar::Load(XMLReader& reader, const PlayerGauges& player)
{
    if (!reader.GoToChild("HealthBar")) {
        std::fprintf(stderr, "HUD: the HUD elements file has no HealthBar\n");
        return;
    }
    LoadFrame(reader);
    fillSize = reader.GetVector2("health_dimensions");
    LoadFillSprite(reader, fill, "health_sprite", fillSize);
    LoadAlphaBoundaries(reader, fill, "alpha_Dimensions");
    LoadPosition(reader);
    reader.GoToParent();
    loaded = true;

    maximum = current = Truncate(player.health);
    // Comes after LoadPosition because the number is placed from position.
    MakeNumber();
    number.SetColour(Vector4(50.0f, 150.0f, 50.0f, 255.0f));
    pulseRunning = false;
}

Vector2 HealthBar::PositionFromOffset(const Vector2& offset) const
{
    // The offset counts up from the bottom edge: in a client 720 high, 100 lands at y 620.
    return Vector2(offset.x, static_cast<float>(clientSize.height) - offset.y);
}

void HealthBar::Update(float dt, const PlayerGauges& player)
{
    char text[32];
    std::snprintf(text, sizeof text, "%i", Truncate(player.health));
    number.SetText(text);
    maximum = Truncate(player.maxHealth);
    current = Truncate(player.health);
    // Both values are already truncated, so a hull of 45.9 out of 60 fills 45 / 60 = 0.75.
    fill.percentageFilled = Ratio(static_cast<float>(current), static_cast<float>(maximum));
    // Step still returns true on the step that reaches the end, so that step clears the flag and
    // the next hit can flash.
    if (pulse.Step(dt, fill.alpha) && !pulse.IsRunning()) pulseRunning = false;
}

void HealthBar::Render()
{
    ScreenServices::Draw(number);
    ScreenServices::Draw(fill);
    ScreenServices::Draw(frame);
}

void HealthBar::StartDamagePulse(float newLength)
{
    if (pulseRunning) return;
    pulse.Start(newLength);
    pulseRunning = true;
}

// The shield bar with its over-shield fill, shutdown sound and screen-hit overlay.
#include "flow/ShieldBar.h"

#include <algorithm>
#include <cstdio>

#include "flow/PlayerGauges.h"
#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

void ShieldBar::Load(XMLReader& reader, const PlayerGauges& player)
{
    if (!reader.GoToChild("ShieldBar")) {
        std::fprintf(stderr, "HUD: the HUD elements file has no ShieldBar\n");
        return;
    }
    LoadFrame(reader);
    fillSize = reader.GetVector2("shield_dimensions");
    LoadFillSprite(reader, fill, "shield_sprite", fillSize);
    Require(reader, "ShieldBar", "over_shield_sprite");
    overShieldSize = reader.GetVector2("over_shield_dimensions");
    ScreenServices::MakeSprite(overShieldFill, reader.GetString("over_shield_sprite"), overShieldSize);
    Require(reader, "ShieldBar", "screen_hit_sprite");
    ScreenServices::MakeSprite(
        screenHit, reader.GetString("screen_hit_sprite"),
        Vector2(static_cast<float>(clientSize.width), static_cast<float>(clientSize.height)));
    screenHit.world(3, 0) = screenHit.world(3, 1) = screenHit.world(3, 2) = 0.0f;
    LoadPosition(reader);
    LoadAlphaBoundaries(reader, fill, "alpha_Dimensions");
    LoadAlphaBoundaries(reader, overShieldFill, "over_shield_alpha_Dimensions");
    Require(reader, "ShieldBar", "shutdown_sound");
    shutdownSound.Create(reader.GetString("shutdown_sound"));
    reader.GoToParent();
    loaded = true;

    maximum = 100;
    current = player.hasShield ? Truncate(player.shield) : 0;
    overShieldThreshold = kOverShieldThreshold;
    overShieldAmount = 0;
    MakeNumber();
    pulseRunning = false;
    overlayHold = false;
    overlayHoldTimer = 0.0f;
    overlayHoldLength = 2.0f;
}

Vector2 ShieldBar::PositionFromOffset(const Vector2& offset) const
{
    return Vector2(offset.x, static_cast<float>(clientSize.height) - offset.y);
}

void ShieldBar::PlaceSprites()
{
    HudBar::PlaceSprites();
    overShieldFill.SetPixelPosition(position);
}

void ShieldBar::RefreshSprites()
{
    HudBar::RefreshSprites();
    overShieldFill.OnResize();
}

void ShieldBar::Layout()
{
    // Refreshed as well as sized: the sprite's own height-to-width ratio must follow the
    // window, or the overlay would stop short of the sides of a wider one.
    screenHit.SetSize(Vector2(static_cast<float>(clientSize.width), static_cast<float>(clientSize.height)));
    screenHit.OnResize();
    HudBar::Layout();
}

void ShieldBar::SetShieldText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%i", Truncate(value));
    number.SetText(text);
}

void ShieldBar::Update(float dt, const PlayerGauges& player)
{
    const int previous = current;
    const float value = player.hasShield ? player.shield : 0.0f;
    SetShieldText(value);
    current = Truncate(value);
    // Without a shield there is no maximum to read: the bar keeps the last one and shows
    // itself empty.
    if (player.hasShield) maximum = Truncate(player.maxShield);
    const float ratio = Ratio(static_cast<float>(current), static_cast<float>(maximum));
    fill.percentageFilled = ratio;
    if (previous > 0 && current <= 0) shutdownSound.Play();

    overShieldAmount = current - overShieldThreshold;
    overShieldFill.percentageFilled = maximum != 0 ? ratio - 1.0f : 0.0f;

    float* alphas[2] = {&fill.alpha, &overShieldFill.alpha};
    pulse.Step(dt, alphas, 2);
    if (!pulse.IsRunning()) pulseRunning = false;

    const bool wasHeld = overlayHold;
    if (overlayHold) {
        overlayHoldTimer += dt;
        if (overlayHoldTimer > overlayHoldLength) {
            overlayHoldTimer = 0.0f;
            overlayHold = false;
        }
    }
    // An over-shield would give a negative strength, which the blend would turn into a
    // darkening of the whole screen: the overlay then simply does not show.
    if (wasHeld) screenHit.alpha = std::clamp(1.5f - ratio, 0.0f, 1.0f);
    if (screenHit.alpha > 0.0f && !overlayHold)
        screenHit.alpha = std::min(screenHit.alpha - screenHit.alpha * dt, 1.0f);
}

void ShieldBar::Render()
{
    if (current > 0) ScreenServices::Draw(screenHit);
    ScreenServices::Draw(number);
    ScreenServices::Draw(frame);
    ScreenServices::Draw(fill);
    if (overShieldAmount > 0) ScreenServices::Draw(overShieldFill);
}

void ShieldBar::StartDamagePulse(float newLength)
{
    if (pulseRunning) return;
    pulse.Start(newLength);
    pulseRunning = true;
}

void ShieldBar::FlashScreenHit()
{
    overlayHold = true;
    overlayHoldTimer = overlayHoldLength;
}

// The damaged overlay: flash, hold, fade.
#include "flow/DamagedOverlay.h"

#include <algorithm>
#include <cstdio>

#include "flow/HudBar.h"
#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

namespace {
Vector2 ClientArea()
{
    return Vector2(static_cast<float>(clientSize.width), static_cast<float>(clientSize.height));
}
}  // namespace

void DamagedOverlay::Load(XMLReader& reader)
{
    const bool found = reader.GoToChild("DamagedSprite");
    if (!found || !reader.HasAttribute("sprite"))
        std::fprintf(stderr, "HUD: DamagedSprite has no \"sprite\"\n");
    ScreenServices::MakeSprite(sprite, reader.GetString("sprite"), ClientArea());
    if (found) reader.GoToParent();
    // Clears the translation row of the world matrix, so the full-window sprite carries no offset.
    sprite.world(3, 0) = sprite.world(3, 1) = sprite.world(3, 2) = 0.0f;
    sprite.alpha = 0.0f;
}

void DamagedOverlay::Update(float dt, int healthCurrent, int healthMaximum)
{
    if (shown) {
        holdTimer += dt;
        // The frame that ends the hold clears shown first, so the fade below already takes its
        // first step in that same frame.
        if (holdTimer > holdLength) {
            holdTimer = 0.0f;
            shown = false;
        }
        // A hull above its maximum would give a negative strength; the overlay then
        // stays clear rather than darkening the screen.
        const float ratio =
            HudBar::Ratio(static_cast<float>(healthCurrent), static_cast<float>(healthMaximum));
        sprite.alpha = std::clamp(1.0f - ratio, 0.0f, 1.0f);
    }
    // Each frame removes a share of what is left: with dt 0.1, alpha 0.7 becomes 0.63 and then
    // 0.567. The fade is quick at first and slows as it nears zero.
    if (sprite.alpha > 0.0f && !shown) sprite.alpha = std::min(sprite.alpha - sprite.alpha * dt, 1.0f);
}

void DamagedOverlay::Render()
{
    if (IsDrawn()) ScreenServices::Draw(sprite);
}

// Only arms the hold; the alpha is set by the next Update from the health of that frame. A hit
// during a running hold starts the full length again.
void DamagedOverlay::Flash()
{
    shown = true;
    holdTimer = 0.0f;
}

// Both values must be cleared, as either one alone keeps IsDrawn true. The hold timer can stay,
// because Flash zeroes it.
void DamagedOverlay::Reset()
{
    shown = false;
    sprite.alpha = 0.0f;
}

void DamagedOverlay::Layout()
{
    sprite.SetSize(ClientArea());
    sprite.OnResize();
}

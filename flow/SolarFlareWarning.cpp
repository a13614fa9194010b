// The solar-flare countdown, strike overlay and sounds.
#include "flow/SolarFlareWarning.h"

#include <algorithm>
#include <cstdio>

#include "flow/HudBar.h"
#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/Vector4.h"
#include "shell/XMLReader.h"

namespace {
// With a client width of 1280 the text starts at x = 640 - 370 = 270. Below a width of 740 the
// result is negative and the text starts left of the window.
Vector2 TextPosition()
{
    return Vector2(static_cast<float>(clientSize.width / 2 - 370), 250.0f);
}
Vector2 ClientArea()
{
    return Vector2(static_cast<float>(clientSize.width), static_cast<float>(clientSize.height));
}
}  // namespace

void SolarFlareWarning::Load(XMLReader& reader)
{
    if (reader.GoToChild("SolarFlare")) {
        // A missing shake is reported and loading goes on. The default shakes are assigned only
        // when the whole element is absent.
        for (const char* attribute : {"ShakeDamageWithoutShield", "ShakeDamageWithShield", "ShakeShielded"})
            if (!reader.HasAttribute(attribute))
                std::fprintf(stderr, "HUD: SolarFlare has no \"%s\"\n", attribute);
        reader.ReadAttribute("ShakeDamageWithoutShield", shakeWithoutShield);
        reader.ReadAttribute("ShakeDamageWithShield", shakeWithShield);
        reader.ReadAttribute("ShakeShielded", shakeShielded);
        reader.GoToParent();
    } else {
        shakeWithoutShield = shakeWithShield = shakeShielded = kDefaultShake;
    }
    countdown = 0.0f;
    // Half of the one-second period, so the first countdown starts at the peak of its pulse (38 -
    // 2 * 0.5 = 37). After OnInactivate or Reset the timer is 0 and the pulse starts from 36.
    textPulseTimer = 0.5f;
    textPulsePeriod = 1.0f;
    sheltered = false;

    ScreenServices::MakeText(countdownText, "Consolas", "", 40.0f);
    countdownText.SetColour(Vector4(255.0f, 0.0f, 10.0f, 255.0f));
    countdownText.SetPosition(TextPosition());
    warningRunning = false;
    flareStriking = false;

    warningSound.Create("SolarFlareWarning");
    flareSound.Create("SolarFlare");

    ScreenServices::MakeSprite(overlay, kOverlayTexture, ClientArea());
    overlay.world(3, 0) = overlay.world(3, 1) = overlay.world(3, 2) = 0.0f;
    overlayFade = 0.0f;
}

void SolarFlareWarning::OnWarning(int seconds)
{
    warningSound.Play();
    warningRunning = true;
    // A second warning while one is running restarts the countdown from the new number. The strike
    // itself begins in Update, once this value drops below zero.
    countdown = static_cast<float>(seconds);
}

void SolarFlareWarning::OnInactivate()
{
    flareSound.Stop();
    flareStriking = false;
    warningSound.Stop();
    warningRunning = false;
    textPulseTimer = 0.0f;
    // With flareStriking already cleared, Update uses the fade directly as alpha, so the overlay
    // goes from full to nothing in about a second. A sheltered player keeps whatever fade is
    // already under way.
    if (!sheltered) overlayFade = 1.0f;
}

void SolarFlareWarning::OnShelter(bool nowSheltered)
{
    sheltered = nowSheltered;
    // The same fade from 1 to 0 serves both directions: during a strike, Update shows it as it is
    // for a sheltered player and inverted for an unsheltered one.
    if (warningRunning || flareStriking) overlayFade = 1.0f;
}

void SolarFlareWarning::Update(float dt)
{
    if (overlayFade > 0.0f) overlayFade -= dt;
    // During an unsheltered strike, a fade of 0.7 gives alpha 0.3, rising to 1 as the fade runs
    // out. The last step can take the fade slightly below zero, for example to -0.01, and the
    // upper limit then keeps 1.01 at 1.
    overlay.alpha = std::min(flareStriking && !sheltered ? 1.0f - overlayFade : overlayFade, 1.0f);

    if (!warningRunning) return;
    char text[80];
    // Written before the time step is taken off, so a warning of 5 seconds shows 5 in its first
    // frame. The fraction is cut off, so 0.4 shows as 0.
    std::snprintf(text, sizeof text, "WARNING! SOLAR FLARES INCOMING IN %i!", HudBar::Truncate(countdown));
    countdownText.SetText(text);

    countdown -= dt;
    if (countdown < 0.0f) {
        warningRunning = false;
        flareStriking = true;
        warningSound.Stop();
        flareSound.Play();
        if (!sheltered) overlayFade = 1.0f;
    }

    const float t = textPulseTimer + dt;
    textPulseTimer = t;
    const float p = textPulsePeriod;
    const float rate = 38.0f - 36.0f / p;
    // With a period of 1 the rate is 2: the size grows from 36 to 37 at half the period, then
    // shrinks back to 36.
    countdownText.SetSize(t < p / 2.0f ? 36.0f + rate * t : 38.0f - rate * t);
    if (t >= p) textPulseTimer = 0.0f;
}

void SolarFlareWarning::Render()
{
    if (warningRunning) ScreenServices::Draw(countdownText);
    // The strike is tested as well as the fade because the overlay must stay at full strength
    // after its fade has reached zero.
    if ((flareStriking && !sheltered) || overlayFade > 0.0f) ScreenServices::Draw(overlay);
}

void SolarFlareWarning::Reset()
{
    // Clears only the state of a flare in progress. The shakes, the text item and the overlay
    // sprite made by Load are kept.
    warningRunning = false;
    flareStriking = false;
    countdown = 0.0f;
    textPulseTimer = 0.0f;
    sheltered = false;
    overlayFade = 0.0f;
}

void SolarFlareWarning::Layout()
{
    countdownText.SetPosition(TextPosition());
    overlay.SetSize(ClientArea());
    // Needed after SetSize so that the sprite's own proportions follow the new window.
    overlay.OnResize();
}

// The out-of-bounds sign and its warning sound.
#include "flow/OutOfBoundsWarning.h"

#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"

namespace {
Vector2 Place()
{
    return Vector2(static_cast<float>(clientSize.width) / 2.0f, 250.0f);
}
}  // namespace

void OutOfBoundsWarning::Load()
{
    ScreenServices::MakeSprite(sprite, kTexture, Vector2(508.0f, 108.0f));
    sprite.SetPixelPosition(Place());
    timer = -0.1f;
    shown = false;
    sound.Create("SolarFlareWarning");
}

void OutOfBoundsWarning::OnOutOfBounds(float seconds)
{
    sound.Play();
    shown = true;
    timer = seconds;
}

void OutOfBoundsWarning::Update(float dt)
{
    timer -= dt;
    if (timer < 0.0f) shown = false;
    // Render clears shown after drawing, so the first update without a fresh OnOutOfBounds stops
    // the sound even with time left: after a 2-second message and one 0.016 s step the timer still
    // holds 1.984.
    if (!shown && sound.IsPlaying()) sound.Stop();
}

void OutOfBoundsWarning::Render()
{
    if (shown) ScreenServices::Draw(sprite);
    shown = false;
}

void OutOfBoundsWarning::Layout()
{
    // The sprite takes the new window aspect first, because the pixel position is converted with
    // it.
    sprite.OnResize();
    sprite.SetPixelPosition(Place());
}

// The blinking missile warning.
#include "flow/MissileWarning.h"

#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

namespace {
// Keeps one clock, elapsed, that an accepted alert sets to zero and Update advances; whether the
// sprite is lit follows from it alone.
Vector2 Place()
{
    return Vector2(static_cast<float>(clientSize.width) - 120.0f, 240.0f);
}
}  // namespace

void MissileWarning::Load(XMLReader& reader)
{
    for (const char* attribute : {"sprite", "size", "sound", "blinkTime", "showTime"})
        if (!reader.HasAttribute(attribute))
            std::fprintf(stderr, "HUD: MissileWarning has no \"%s\"\n", attribute);
    ScreenServices::MakeSprite(*this, reader.GetString("sprite"), reader.GetVector2("size"));
    SetPixelPosition(Place());
    sound.Create(reader.GetString("sound"));
    reader.ReadAttribute("blinkTime", blinkTime);
    reader.ReadAttribute("showTime", showTime);
    // Must follow the two times, since the idle value is computed from them.
    Reset();
}

void MissileWarning::OnResize()
{
    Sprite::OnResize();
    SetPixelPosition(Place());
}

void MissileWarning::Alert()
{
    // With a blink time of 0.5 and a show time of 2, an alert lights the sprite from just after
    // 0.5 to 2.5; another at 0.3 is dropped, one at 1.0 starts over, dark.
    if (elapsed < blinkTime) return;
    elapsed = 0.0f;
    sound.Play();
}

void MissileWarning::DrawIfLit()
{
    if (IsLit()) ScreenServices::Draw(*this);
}

// Lock frames with their lock counts around locked enemies.
#include "flow/EnemyMissileFrame.h"

#include <algorithm>
#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/Vector4.h"
#include "shell/XMLReader.h"

EnemyMissileFrame::EnemyMissileFrame()
{
    targets.Init(16);
}

void EnemyMissileFrame::Load(XMLReader& reader)
{
    Require(reader, "EnemyMissileFrame", {"sprite", "size", "scale", "minSize", "radius"});
    LoadSprite(reader, reader.GetVector2("size"));
    reader.ReadAttribute("scale", scalePerSize);
    reader.ReadAttribute("minSize", minSize);
    reader.ReadAttribute("radius", radius);
    TakeWindow();
    ScreenServices::MakeText(lockText, "Consolas", "", 15.0f);
    lockText.SetColour(Vector4(255.0f, 11.0f, 11.0f, 255.0f));
}

// Keeps the client size as floats together with height over width: 1600 by 900 gives an aspect of
// 0.5625. A width of 0 gives 0 instead of a division by zero. Load and Layout both come through
// here, so the three values always belong to the same window.
void EnemyMissileFrame::TakeWindow()
{
    windowWidth = static_cast<float>(clientSize.width);
    windowHeight = static_cast<float>(clientSize.height);
    aspect = windowWidth > 0.0f ? windowHeight / windowWidth : 0.0f;
}

void EnemyMissileFrame::Layout()
{
    OnResize();
    TakeWindow();
}

void EnemyMissileFrame::Render()
{
    for (const LockTarget& t : targets) {
        char count[256];
        std::snprintf(count, sizeof count, "%i", t.locks);
        lockText.SetText(count);
        scale = std::max(t.size * scalePerSize, minSize);
        const float r = t.size * radius;
        const float a = aspect;
        // Counter-clockwise from the lower left, as y points up. The aspect narrows x so that the
        // frame is square in pixels: at 1600 by 900, r = 0.1 is 0.05625 * 800 = 45 pixels across
        // and 0.1 * 450 = 45 down.
        const float corners[4][2] = {
            {t.x - a * r, t.y - r}, {t.x + a * r, t.y - r}, {t.x + a * r, t.y + r}, {t.x - a * r, t.y + r}};
        for (const auto& c : corners) {
            PlaceAt(c[0], c[1]);
            Queue();
            Rotate(1.5707964f);
        }
        // Turns screen units into pixels, where y runs down, hence 1 minus y. The count stands 20
        // pixels right of the right corners and 3 r above the target's centre.
        lockText.SetPosition(Vector2((1.0f + t.x + a * r) * windowWidth / 2.0f + 20.0f,
                                     (1.0f - (t.y + 3.0f * r)) * windowHeight / 2.0f));
        ScreenServices::Draw(lockText);
    }
    targets.count = 0;
}

// What the three HUD bars share: a frame sprite, a fill sprite drawn in the sprite effect's
// bar mode with a fill fraction, a number above the bar, a pulse on the fill's alpha, and
// the bar's position, kept both as placed and as read from the HUD elements file so that
// a window resize can place it again from the edges it is measured from.
#pragma once

#include <string>

#include "flow/HudPulse.h"
#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Vector2.h"

class XMLReader;

class HudBar {
public:
    HudBar() = default;
    virtual ~HudBar() = default;
    HudBar(const HudBar&) = delete;
    HudBar& operator=(const HudBar&) = delete;

    // The bar's pixel position in a client of the present size from the offsets as read.
    virtual Vector2 PositionFromOffset(const Vector2& offset) const = 0;
    // Refreshes the bar's sprites for the present client size, places them again from the
    // kept offsets and puts the number at (x - 13, y - 70) of the new position.
    virtual void Layout();

    // A running pulse restarts: timer 0, the new length (pick-ups).
    void RestartPulse(float newLength) { pulse.Start(newLength); }

    // A value shown as an int: truncated toward zero, held inside the int range.
    static int Truncate(float value);
    // numerator / denominator; 0 for a zero denominator (a bar with no range is empty).
    static float Ratio(float numerator, float denominator);

    bool IsLoaded() const { return loaded; }
    const Vector2& GetPosition() const { return position; }
    // The position as the file gives it (the HUD layout's offsets).
    const Vector2& GetLayoutOffset() const { return layoutOffset; }
    const Sprite& GetFrame() const { return frame; }
    const Sprite& GetFill() const { return fill; }
    const TextItem& GetNumber() const { return number; }
    const HudPulse& GetPulse() const { return pulse; }

protected:
    // The frame: "frame_sprite" texture, "frame_dimensions" size.
    void LoadFrame(XMLReader& reader);
    // A fill sprite from a texture attribute, sized to size.
    static void LoadFillSprite(XMLReader& reader, Sprite& sprite, const char* textureAttribute,
                               const Vector2& size);
    // The alpha boundaries attribute given to a fill, which is switched to bar mode.
    static void LoadAlphaBoundaries(XMLReader& reader, Sprite& sprite, const char* attribute);
    // "position": kept as read, the bar placed from it (the sprites of PlacedSprites).
    void LoadPosition(XMLReader& reader);
    // The sprites placed at the bar's position; the over-shield fill adds itself.
    virtual void PlaceSprites();
    virtual void RefreshSprites();
    // The number in "Consolas" 16, centred, at (x - 13, y - 70).
    void MakeNumber();
    void PlaceNumber();
    // Reports a required attribute that the element lacks; true when present.
    static bool Require(XMLReader& reader, const char* element, const char* attribute);

    Vector2 position;
    Vector2 fillSize;
    Sprite frame;
    Sprite fill;
    TextItem number;
    HudPulse pulse;
    Vector2 layoutOffset;
    bool loaded = false;
};

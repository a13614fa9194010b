// Loading, placing and re-placing what the three HUD bars share.
#include "flow/HudBar.h"

#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

// Turns attributes of the HUD elements into sprites and keeps the offset as read, so that Layout
// can work out the position again after a resize. LoadPosition and Layout both go through the
// derived bar's PositionFromOffset.
void HudBar::LoadFrame(XMLReader& reader)
{
    Require(reader, reader.GetElementName().c_str(), "frame_sprite");
    ScreenServices::MakeSprite(frame, reader.GetString("frame_sprite"),
                               reader.GetVector2("frame_dimensions"));
}

void HudBar::LoadFillSprite(XMLReader& reader, Sprite& sprite, const char* textureAttribute,
                            const Vector2& size)
{
    Require(reader, reader.GetElementName().c_str(), textureAttribute);
    ScreenServices::MakeSprite(sprite, reader.GetString(textureAttribute), size);
}

void HudBar::LoadAlphaBoundaries(XMLReader& reader, Sprite& sprite, const char* attribute)
{
    sprite.SetAlphaBoundaries(reader.GetVector2(attribute));
    sprite.isBar = true;
}

void HudBar::LoadPosition(XMLReader& reader)
{
    layoutOffset = reader.GetVector2("position");
    position = PositionFromOffset(layoutOffset);
    PlaceSprites();
}

void HudBar::PlaceSprites()
{
    frame.SetPixelPosition(position);
    fill.SetPixelPosition(position);
}

void HudBar::RefreshSprites()
{
    frame.OnResize();
    fill.OnResize();
}

void HudBar::Layout()
{
    // Computed first, since the sprites and the number are both placed from it.
    position = PositionFromOffset(layoutOffset);
    RefreshSprites();
    PlaceSprites();
    PlaceNumber();
}

void HudBar::MakeNumber()
{
    ScreenServices::MakeText(number, "Consolas", "", 16.0f);
    number.flags = 1;
    PlaceNumber();
}

void HudBar::PlaceNumber()
{
    // A bar at (100, 620) has its number at (87, 550).
    number.SetPosition(Vector2(position.x - 13.0f, position.y - 70.0f));
}

// Only reports: LoadFrame and LoadFillSprite go on to make their sprite either way.
bool HudBar::Require(XMLReader& reader, const char* element, const char* attribute)
{
    if (reader.HasAttribute(attribute)) return true;
    std::fprintf(stderr, "HUD: %s has no \"%s\"\n", element, attribute);
    return false;
}

int HudBar::Truncate(float value)
{
    // Truncation toward zero, kept inside the int range (a NaN reads 0).
    if (!(value == value)) return 0;
    // 2147483520 is the largest float below 2^31. Casting a float outside the int range is
    // undefined, so both ends are pinned before the cast.
    if (value >= 2147483520.0f) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

float HudBar::Ratio(float numerator, float denominator)
{
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

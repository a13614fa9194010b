// The weapons panel's two icons.
#include "flow/WeaponsPanel.h"

#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

// Draws two icons whose size and place come from the HUD elements file, while their pictures are
// replaced by those of the weapons in use. Load stores the pixel offsets and places the icons, and
// SetIcons changes only what they show. Layout places them again from the same offsets, but only
// if Load found its element, since there are no offsets otherwise.
void WeaponsPanel::Load(XMLReader& reader)
{
    secondaryShown = true;
    if (!reader.GoToChild("Weapons")) {
        std::fprintf(stderr, "HUD: the HUD elements file has no Weapons\n");
        return;
    }
    for (const char* attribute : {"primary_sprite", "secondary_sprite"})
        if (!reader.HasAttribute(attribute)) std::fprintf(stderr, "HUD: Weapons has no \"%s\"\n", attribute);
    ScreenServices::MakeSprite(primaryIcon, reader.GetString("primary_sprite"),
                               reader.GetVector2("primary_dimensions"));
    ScreenServices::MakeSprite(secondaryIcon, reader.GetString("secondary_sprite"),
                               reader.GetVector2("secondary_dimensions"));
    primaryOffset = reader.GetVector2("primary_position");
    secondaryOffset = reader.GetVector2("secondary_position");
    reader.GoToParent();
    loaded = true;
    Place();
}

void WeaponsPanel::Place()
{
    const float w = static_cast<float>(clientSize.width), h = static_cast<float>(clientSize.height);
    // Offsets count up from the bottom edge: with a height of 720, an offset y of 100 gives pixel
    // y 620.
    primaryIcon.SetPixelPosition(Vector2(primaryOffset.x, h - primaryOffset.y));
    secondaryIcon.SetPixelPosition(Vector2(w - secondaryOffset.x, h - secondaryOffset.y));
    primaryScreen = primaryIcon.GetPosition();
    secondaryScreen = secondaryIcon.GetPosition();
}

void WeaponsPanel::SetIcons(const Sprite* primary, const Sprite* secondary)
{
    if (primary) {
        primaryIcon.texture = primary->texture;
        primaryIcon.effect = primary->effect;
        primaryIcon.diffuseTextureHandle = primary->diffuseTextureHandle;
    }
    // Decided anew on each call, so a hidden secondary icon returns as soon as a sprite is passed.
    secondaryShown = secondary != nullptr;
    if (secondary) {
        secondaryIcon.texture = secondary->texture;
        secondaryIcon.effect = secondary->effect;
        secondaryIcon.diffuseTextureHandle = secondary->diffuseTextureHandle;
    }
}

void WeaponsPanel::Render()
{
    ScreenServices::Draw(primaryIcon);
    if (secondaryShown) ScreenServices::Draw(secondaryIcon);
}

void WeaponsPanel::Layout()
{
    primaryIcon.OnResize();
    secondaryIcon.OnResize();
    if (loaded) Place();
    const float w = static_cast<float>(clientSize.width);
    // Placed even when Load found no element, because the texts depend only on the client width.
    primaryText.SetPosition(Vector2(w - 120.0f, 30.0f));
    secondaryText.SetPosition(Vector2(w - 120.0f, 50.0f));
}

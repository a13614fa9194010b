// The weapons panel: the icon of the player's current primary weapon (from the left and
// bottom edges) and, when there is one, of the current secondary weapon (from the right
// and bottom edges). The level hands over the weapons' own icons every frame; the
// textures the HUD elements file names show only until then.
#pragma once

#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Vector2.h"

class XMLReader;

class WeaponsPanel {
public:
    // Reads "Weapons" under the reader's element and returns the reader there.
    void Load(XMLReader& reader);
    // The icons take the texture and effect of the weapons' icon sprites; a null
    // secondary hides the secondary icon, a null primary leaves the primary as it is.
    void SetIcons(const Sprite* primary, const Sprite* secondary);
    // The primary icon, then the secondary when shown.
    void Render();
    // Places both icons again for the present client size (their screen positions are
    // kept), and the weapon texts at (w - 120, 30) and (w - 120, 50).
    void Layout();

    const Vector2& GetPrimaryOffset() const { return primaryOffset; }
    const Vector2& GetSecondaryOffset() const { return secondaryOffset; }
    // The icons' screen positions after their last placement.
    const Vector3& GetPrimaryScreenPosition() const { return primaryScreen; }
    const Vector3& GetSecondaryScreenPosition() const { return secondaryScreen; }

    Sprite primaryIcon;
    Sprite secondaryIcon;
    bool secondaryShown = true;
    // Placed with the panel for the weapons' names; nothing writes or draws them yet.
    TextItem primaryText;
    TextItem secondaryText;

private:
    void Place();

    Vector2 primaryOffset;
    Vector2 secondaryOffset;
    Vector3 primaryScreen;
    Vector3 secondaryScreen;
    bool loaded = false;
};

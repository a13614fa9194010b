// The solar-flare warning: a pulsing countdown text with a warning sound, then the flare
// sound and a full-window overlay that fades in while the flare strikes an unsheltered
// player and out when the player finds shelter or the flare ends. It also keeps the camera
// shakes that flare damage uses.
#pragma once

#include "flow/HudSound.h"
#include "render/Sprite.h"
#include "render/TextItem.h"

class XMLReader;

class SolarFlareWarning {
public:
    static constexpr float kDefaultShake = 1.231853f;
    static constexpr const char* kOverlayTexture =
        "Assets\\Graphics\\Sprites\\GUI\\playerShieldsFailingSolar01.dds";

    // Reads "SolarFlare" under the reader's element (three shakes, 1.231853 each without
    // it) and returns the reader there; makes the text, the sounds and the overlay.
    void Load(XMLReader& reader);
    // MSG_SOLAR_FLARE_WARNING: the countdown of that many seconds starts.
    void OnWarning(int seconds);
    // MSG_INACTIVATE_SOLAR_FLARE: warning and strike end.
    void OnInactivate();
    // MSG_SHIELD_FROM_FLARE (true) and MSG_UNSHIELD_FROM_FLARE (false).
    void OnShelter(bool nowSheltered);
    void Update(float dt);
    // The countdown text while the warning runs; the overlay while it strikes an
    // unsheltered player or still fades.
    void Render();
    // A new level: nothing running, not sheltered, no fade.
    void Reset();
    // The client size changed: the text at (w/2 - 370, 250), the overlay full-window.
    void Layout();

    float shakeWithoutShield = kDefaultShake;
    float shakeWithShield = kDefaultShake;
    float shakeShielded = kDefaultShake;
    bool warningRunning = false;
    bool flareStriking = false;
    TextItem countdownText;
    float countdown = 0.0f;
    float textPulsePeriod = 1.0f;
    float textPulseTimer = 0.5f;
    HudSound warningSound;
    HudSound flareSound;
    Sprite overlay;
    bool sheltered = false;
    float overlayFade = 0.0f;
};

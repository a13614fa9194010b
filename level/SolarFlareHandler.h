// A level's solar flares: an event switches the flare on, the HUD is warned with the
// countdown, and after the warning time the flare strikes (the player, the props and the
// HUD take it from there) until another event switches it off. One handler per level that
// has a SolarFlares element; the level owns it.
#pragma once

#include "shell/Subscriber.h"

class XMLReader;

class SolarFlareHandler : public Subscriber {
public:
    // Seconds from the switch-on to the strike.
    float start_up_time = 6.0f;
    // Seconds since the switch-on; -1.0 while no countdown runs.
    float timer = -1.0f;
    float damage_per_second = 3.0f;

    // Subscribes to MSG_ACTIVATE_SOLAR_FLARE, then MSG_INACTIVATE_SOLAR_FLARE.
    SolarFlareHandler();
    ~SolarFlareHandler() override;
    SolarFlareHandler(const SolarFlareHandler&) = delete;
    SolarFlareHandler& operator=(const SolarFlareHandler&) = delete;

    // The reader stands on the SolarFlares element; a missing or unreadable attribute
    // keeps its default.
    void Load(const XMLReader& reader);

    // Switch-on starts (or restarts) the countdown and sends the warning; switch-off stops it.
    void Notify(Message message) override;

    // The level's frame update calls this with its time step (the frame time limited to
    // 0.1 s): runs the countdown and sends MSG_SOLAR_FLARE_STRIKES when it is over.
    void Advance(float timeStep);
};

// Solar flare countdown and messages; see SolarFlareHandler.h.
#include "level/SolarFlareHandler.h"

#include <cmath>

#include "shell/XMLReader.h"

// Runs a warning countdown between two messages. The activating message zeroes the timer and sends
// the warning, Advance adds time until start_up_time is reached and then sends the strike with the
// damage rate, and the inactivating message parks the timer at -1. Load has to come before the
// first activation for the level's own values to count.
SolarFlareHandler::SolarFlareHandler()
{
    Subscribe(MSG_ACTIVATE_SOLAR_FLARE);
    Subscribe(MSG_INACTIVATE_SOLAR_FLARE);
}

SolarFlareHandler::~SolarFlareHandler()
{
    Unsubscribe(MSG_ACTIVATE_SOLAR_FLARE);
    Unsubscribe(MSG_INACTIVATE_SOLAR_FLARE);
}

void SolarFlareHandler::Load(const XMLReader& reader)
{
    reader.ReadAttribute("start_up_time", start_up_time);
    reader.ReadAttribute("damage_per_second", damage_per_second);
}

void SolarFlareHandler::Notify(Message message)
{
    if (message.type == MSG_ACTIVATE_SOLAR_FLARE) {
        timer = 0.0f;
        // The warning shows whole seconds; a time too large for an int shows the largest.
        const float seconds = std::trunc(start_up_time);
        const int countdown = seconds >= 2147483647.0f    ? 2147483647
                              : seconds <= -2147483648.0f ? -2147483647 - 1
                                                          : static_cast<int>(seconds);
        Send(Message(MSG_SOLAR_FLARE_WARNING, countdown));
    } else if (message.type == MSG_INACTIVATE_SOLAR_FLARE) {
        timer = -1.0f;
    }
}

void SolarFlareHandler::Advance(float timeStep)
{
    // The exact comparison works because -1.0f is only assigned, while a running countdown starts
    // at 0 and grows.
    if (timer == -1.0f) return;
    timer += timeStep;
    if (timer >= start_up_time) {
        // Parked before the send, so one switch-on gives one strike.
        timer = -1.0f;
        Send(Message::WithFloat(MSG_SOLAR_FLARE_STRIKES, 0, damage_per_second));
    }
}

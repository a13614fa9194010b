// Loading, absorbing and recharging a ship stat.
#include "objects/ShipStat.h"

#include "shell/XMLReader.h"

// Absorb zeroes the clock that Update advances, so recharging starts only once the time since the
// last hit exceeds the delay, while decay from above the maximum ignores that clock.
void ShipStat::Load(XMLReader& reader)
{
    if (reader.ReadAttribute("max_value", max)) current = max;
    reader.ReadAttribute("increase_value_per_second", increasePerSecond);
    reader.ReadAttribute("decrease_value_per_second", decreasePerSecond);
    reader.ReadAttribute("recharge_rate", rechargeDelay);
}

float ShipStat::Absorb(float amount)
{
    timeSinceHit = 0.0f;
    current -= amount;
    if (current < 0.0f) {
        // With current at 30, a hit of 50 brings it to -20; 20 is returned and the stat rests at
        // 0.
        const float rest = -current;
        current = 0.0f;
        return rest;
    }
    return 0.0f;
}

void ShipStat::Update(float dt)
{
    timeSinceHit += dt;
    if (current < max && timeSinceHit > rechargeDelay) {
        current += increasePerSecond * dt;
        if (current > max) current = max;
    }
    if (current > max) {
        current -= decreasePerSecond * dt;
        if (current < max) current = max;
    }
}

// A small regenerating stat of a ship, used as its shield: it absorbs damage, waits a
// moment after every hit, then recharges towards its maximum, and decays back down to
// the maximum when a pick-up raised it above.
#pragma once

class XMLReader;

class ShipStat {
public:
    ShipStat() = default;

    // Reads the attributes of the reader's element, each optional: "max_value" (sets max
    // and current), "increase_value_per_second", "decrease_value_per_second" and
    // "recharge_rate" (the delay after a hit); an absent one leaves its value as it is.
    void Load(XMLReader& reader);

    // Takes up to `amount` of damage and restarts the delay; returns what it could not
    // absorb (0 when the stat held).
    float Absorb(float amount);

    // One frame of recharge or decay; the owner's update calls it with the frame time.
    void Update(float dt);

    float max = 0.0f;
    float current = 0.0f;
    float increasePerSecond = 0.0f;
    float decreasePerSecond = 0.0f;
    float timeSinceHit = 0.0f;
    float rechargeDelay = 1.0f;
};

// A weapon that answers each firing with a burst: once its cooldown has run, one shot (or
// one shot per lock target) every burst timer until the burst count is reached, then the
// cooldown starts again. Owners keep calling its fire operations while BurstPending holds.
#pragma once

#include "objects/Weapon.h"

class BurstWeapon : public Weapon {
public:
    BurstWeapon() = default;
    ~BurstWeapon() override = default;

    // One burst shot from each mount when one is due, at every lock target for a homing
    // type; the sound plays once, when the burst completes.
    bool FireDual(const Matrix44& mountA, const Matrix44& mountB) override;
    // One burst shot when one is due: projectiles-fired shots, or for a homing type one
    // shot at the last lock target, which leaves the list with the burst's last shot at it.
    // The sound plays on every call past the cooldown.
    bool FireSingle(const Matrix44& mount) override;
    // The cooldown, and the burst timer once the cooldown has run.
    void Update(float dt) override;
};

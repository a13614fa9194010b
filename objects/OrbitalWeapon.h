// A weapon whose shots do not leave the ship: each homing shot starts at a random point
// far out around its lock target (up to 10000 units across, 20000 up and 30000 deep) and
// is aimed back at it. The single form works through the targets one burst at a time,
// last locked first; the dual form sends two shots at every target at once.
#pragma once

#include "objects/Weapon.h"

class OrbitalWeapon : public Weapon {
public:
    OrbitalWeapon() = default;
    ~OrbitalWeapon() override = default;

    // Two shots at every lock target, each from its own start point; the list and the
    // burst state are kept. The sound plays between the two mounts.
    bool FireDual(const Matrix44& mountA, const Matrix44& mountB) override;
    // When a burst shot is due, one shot at the last lock target; a target leaves the list
    // once it has had burst-count shots. The sound plays, and the cooldown starts again,
    // once the list is empty.
    bool FireSingle(const Matrix44& mount) override;
    // As the burst weapon's: the burst timer runs only once the cooldown has run, and only
    // for a type with the burst flag.
    void Update(float dt) override;

    // The matrix of a shot at the target: three draws place the start point around it, the
    // shot faces the target, and the type's spread perturbs it. The fallback orientation
    // is used when the start point falls on the target itself.
    Matrix44 OrbitalStart(const Entity& target, const Matrix44& fallback) const;

    Entity* GetLastTarget() const { return lastTarget; }

private:
    Entity* lastTarget = nullptr;  // the target of the previous single-form shot; not owned
};

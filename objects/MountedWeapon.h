// What a ship asks of the weapon in one of its slots: the weapon's own timers, advanced
// every frame, and its firing type, which decides where the ship's mounts sit. The game's
// weapons implement it; the ship neither creates nor deletes them.
#pragma once

class MountedWeapon {
public:
    static constexpr int kFiringSingle = 0;
    static constexpr int kFiringDual = 1;

    virtual ~MountedWeapon() = default;

    // Advances the weapon's timers by the frame time.
    virtual void Update(float dt) = 0;
    // 0 fires from one mount, 1 from two.
    virtual int GetFiringType() const = 0;
};

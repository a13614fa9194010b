// One weapon type as its weapon file describes it. The weapons directory is read once at
// start-up into records that live for the whole run; every weapon made from a type
// points at the same record, and the firing ship writes its shots' collision type into
// it right before each fire call.
#pragma once

#include <string>

class WeaponData {
public:
    static constexpr int kFiringSingle = 0;
    static constexpr int kFiringDual = 1;
    static constexpr int kPrimary = 0;
    static constexpr int kSecondary = 1;
    static constexpr const char* kDefaultIcon = "Assets\\Graphics\\Sprites\\GUI\\prim_weapon_symbol_1.dds";

    int nameId = -1;
    int projectileTypeId = -1;
    float fireRate = 0.0f;     // seconds between firings
    int projectilesFired = 0;  // shots per firing, and the number of lock targets kept
    bool hasSpread = false;    // spread > 0
    float spread = 0.0f;       // full width of the random aim perturbation, degrees
    int firingType = kFiringSingle;
    int shotCollisionType = 0;  // written by the firing ship (5 player, 6 enemy)
    bool burst = false;
    float burstTimer = 0.3f;  // seconds between the shots of a burst
    float burstCount = 1.0f;  // shots in a burst, compared with an integer counter
    bool homing = false;
    float lockTimer = 1.0f;  // how long the lock-on must hold a target
    bool orbital = false;
    int soundId = -1;
    std::string iconSprite = kDefaultIcon;
    int weaponType = kPrimary;
};

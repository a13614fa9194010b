// The player values the HUD instruments show, read once per frame: the bars take them
// instead of the ship itself, so their rules can be checked with any numbers.
#pragma once

#include "shell/Vector3.h"

class Player;

struct PlayerGauges {
    float resources = 0.0f;
    float health = 0.0f;
    float maxHealth = 0.0f;
    bool hasShield = false;
    float shield = 0.0f;  // 0 without a shield
    float maxShield = 0.0f;
    Vector3 position;

    // The values of the player now; all zero for a null player.
    static PlayerGauges FromPlayer(const Player* player);
    // A shield that holds: the ship has one and it is above 0.
    bool ShieldUp() const { return hasShield && shield > 0.0f; }
};

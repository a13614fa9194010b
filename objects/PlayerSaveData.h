// What the player carries from one level to the next and into a saved game: hull, shield,
// resources and the weapons in its slots. The level record keeps one and the player keeps
// its own copy, filled at checkpoints and restored when a level is built.
#pragma once

#include "shell/GrowingArray.h"

struct PlayerSaveData {
    PlayerSaveData() { weaponIds.Init(5); }

    // -1: nothing has been saved yet, restoring such a record keeps the player as it is.
    float maxHealth = -1.0f;
    float resources = 0.0f;
    float maxShield = 100.0f;
    float currentShield = 100.0f;
    int primaryIndex = 0;
    int secondaryIndex = 1;
    // Weapon ids of the filled slots, in slot order.
    GrowingArray<int> weaponIds;
};

// What the HUD's markers read of the level in play, which the HUD only holds by pointer:
// its live entities by spawn id and its list of active entities.
#pragma once

#include "shell/GrowingArray.h"

class Entity;
class Level;

// The index-th live entity with the spawn id (Level::FindEntity); null without a level.
Entity* FindLevelEntity(Level* level, int spawnId, int index);
// The level's active entities; an empty list without a level.
const GrowingArray<Entity*>& LevelActiveEntities(Level* level);

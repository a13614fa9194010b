// The HUD's window on the level's entities (see GUILevelAccess.h). The level's class is
// built beside the HUD; until it is part of the game the markers see an empty level.
#include "flow/GUILevelAccess.h"

#if __has_include("level/Level.h")
#include "level/Level.h"
#define STARWAKE_HUD_SEES_LEVEL 1
#endif

namespace {

const GrowingArray<Entity*>& NoEntities()
{
    static const GrowingArray<Entity*> none;
    return none;
}

}  // namespace

Entity* FindLevelEntity([[maybe_unused]] Level* level, [[maybe_unused]] int spawnId, [[maybe_unused]] int index)
{
#ifdef STARWAKE_HUD_SEES_LEVEL
    if (level) return level->FindEntity(spawnId, index);
#endif
    return nullptr;
}

const GrowingArray<Entity*>& LevelActiveEntities([[maybe_unused]] Level* level)
{
#ifdef STARWAKE_HUD_SEES_LEVEL
    if (level) return level->activeEntities;
#endif
    return NoEntities();
}

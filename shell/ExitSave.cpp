// The save at exit (see ExitSave.h).
#include "shell/ExitSave.h"

#include "flow/Game.h"
#include "level/SaveHandler.h"

bool SaveLevelInProgress(Game& game)
{
    SaveHandler& saves = game.GetSaveHandler();
    if (saves.record.level == -1) return false;
    saves.Save();
    return true;
}

// What the entry point does with the game once the main loop has ended: the level in
// progress is written to the saved game, also when the player had already left it for the
// menu; a run that never loaded a level writes nothing.
#pragma once

class Game;

// True when the record named a level and the save handler was asked to write it.
bool SaveLevelInProgress(Game& game);

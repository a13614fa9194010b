// Process-level set-up: the game finds "Assets" beside its executable, whatever folder it
// was started from.
#pragma once

namespace Process {

// Makes the executable's folder the working directory; false (and a line on stderr) when
// the folder cannot be found or entered.
bool ChangeToExecutableFolder();

}  // namespace Process

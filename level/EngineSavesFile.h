// "EngineSaves.xml" of the saved level set: the running state of the event engine, the
// dialogue engine and the upgrades at the last checkpoint. Written whole during a save and
// read back in three parts, each where it is needed: the event part while the level file
// is read, the dialogue and upgrade parts while the level is built.
#pragma once

#include <string>

struct DialogueSnapshot;
struct EventEngineSnapshot;

class EngineSavesFile {
public:
    // Creates `path` afresh with root EngineSaves holding EventEngine, DialogueEngine and
    // UpgradesManager. False (reported on stderr) when the file could not be written.
    static bool Write(const std::string& path, const EventEngineSnapshot& events,
                      const DialogueSnapshot& dialogues, int currentUpgrade);

    // Each reader replaces its target with the saved part. A file that cannot be read, or
    // lacks the part, is reported and leaves the target unchanged; false then.
    static bool ReadEventState(const std::string& path, EventEngineSnapshot& target);
    static bool ReadDialogueState(const std::string& path, DialogueSnapshot& target);
    static bool ReadUpgradeState(const std::string& path, int& currentUpgrade);
};

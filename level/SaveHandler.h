// Keeps the level record of the game in progress and moves it between memory and the
// saved game: filled from the load-data file on a new game or a continue, from the level
// directory for the next level, refreshed from the running level at each checkpoint, and
// written as the "Saved Level" set plus the load-data file's Load element when play is
// left and at exit. Checkpoints live in memory only, so a saved game is always the state
// of the last checkpoint.
#pragma once

#include <string>

#include "level/LevelData.h"
#include "level/LevelFileIO.h"
#include "shell/Subscriber.h"

class Level;

class SaveHandler : public Subscriber {
public:
    // The one record of the run; others hold pointers to it.
    LevelData record;
    // The level built last; not owned. Set by GameState for every new level, never cleared.
    Level* level = nullptr;
    // The level directory, the saved-set folder and the load-data path.
    LevelFileIO fileReader;

    // The saved level set goes into `savedSetFolder` (with its closing separator).
    explicit SaveHandler(std::string savedSetFolder = "Assets\\LevelData\\Saved Level\\");
    ~SaveHandler() override;
    SaveHandler(const SaveHandler&) = delete;
    SaveHandler& operator=(const SaveHandler&) = delete;

    // Reads the load-data path and the level directory named by "Assets\Root.xml",
    // subscribes to MSG_CHECKPOINT and resets the record.
    virtual void Init();
    // The same with another root file (tests).
    void InitFrom(const std::string& rootPath);
    // MSG_CHECKPOINT refreshes the record from the running level; with no level, nothing.
    void Notify(Message message) override;
    // Resets the record and fills it from the load-data element of that name ("NewGame"
    // or "Load"); without such an element, from the root's attributes (no level).
    virtual void Load(const std::string& name);
    // Whether the level directory has an entry for the number.
    virtual bool HasLevel(int number) const;
    // Fills the record from the directory's file of the level the record names.
    virtual void LoadLevelByNumber();
    virtual void ResetLevelData();
    // Writes the record as the saved game: the part files of the saved set, then the
    // load-data file with its Load element rewritten. A record without a level writes
    // nothing; when a part file cannot be written the load-data file is left as it was, so
    // the Load element never names a set that is not complete (reported on stderr).
    virtual void Save();

    const std::string& GetLoadDataPath() const { return fileReader.GetLoadDataPath(); }
};

// Keeps the level record of the game in progress and moves it between memory and the
// saved game: filled from the load-data file on a new game or a continue, from the level
// directory for the next level, refreshed from the running level at each checkpoint, and
// written as the "Saved Level" set plus the load-data file's Load element when play is
// left and at exit. Checkpoints live in memory only, so a saved game is always the state
// of the last checkpoint.
//
// A save is all or nothing. The part files go into the one of the two set folders
// ("A\" and "B\" under the saved-set folder) that the Load element does not name, each
// written to a temporary file, synced and renamed into place; the load-data file is then
// replaced the same way, and that rename is the one moment at which the Load element
// names the new set. A crash before it leaves the previous save whole (the staged folder
// is cleared at the next start), one after it the new one. A broken load-data file is
// rebuilt at start from the shipped copy installed beside it, so New Game always works.
#pragma once

#include <string>
#include <vector>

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

    // The saved level set goes into folders under `savedSetFolder` (with its closing
    // separator).
    explicit SaveHandler(std::string savedSetFolder = "Assets\\LevelData\\Saved Level\\");
    ~SaveHandler() override;
    SaveHandler(const SaveHandler&) = delete;
    SaveHandler& operator=(const SaveHandler&) = delete;

    // Reads the load-data path and the level directory named by "Assets\Root.xml",
    // repairs the saved game's files (see Recover), subscribes to MSG_CHECKPOINT and
    // resets the record.
    virtual void Init();
    // The same with another root file (tests).
    void InitFrom(const std::string& rootPath);
    // MSG_CHECKPOINT refreshes the record from the running level; with no level, nothing.
    void Notify(Message message) override;
    // Resets the record and fills it from the load-data element of that name ("NewGame"
    // or "Load"; a NewGame the file lacks is taken from the shipped copy). False (the
    // record reset, nothing to start or to save) when there is no such element or the
    // level it names cannot be read whole: a missing, empty or cut file, a missing value
    // or a saved value out of its range.
    virtual bool Load(const std::string& name);
    // Whether the level directory has an entry for the number.
    virtual bool HasLevel(int number) const;
    // Fills the record from the directory's file of the level the record names; false
    // (the record reset) when the level cannot be read whole.
    virtual bool LoadLevelByNumber();
    virtual void ResetLevelData();
    // Writes the record as the saved game, all or nothing (see above). A record without a
    // level writes nothing; when any file cannot be written the previous save stays as it
    // was (reported on stderr).
    virtual void Save();
    // Makes the files on disk a usable saved game again after a crash or damage: a
    // load-data file that is missing, cannot be read or has no NewGame with a level and a
    // mission is rebuilt from the shipped copy (keeping its Load element when it can be
    // read); temporary files and part files that the Load element does not name are
    // removed. Init runs it.
    void Recover();

    const std::string& GetLoadDataPath() const { return fileReader.GetLoadDataPath(); }
    // The shipped load-data file installed beside the load-data file ("LoadData.xml" has
    // "LoadData.shipped.xml"); never written by the game.
    std::string GetShippedLoadDataPath() const;
    // The folders a save writes its set into, in turn, under the file reader's saved-set
    // folder.
    std::string GetSetFolder(int index) const;

private:
    // Rebuilds the load-data file from the shipped copy; false when that cannot be read.
    bool RebuildLoadData();
    // The part files the load-data file's Load element names, resolved.
    std::vector<std::string> NamedPartFiles() const;
    // Removes the temporary files and the part files of the set folders that `keep` does
    // not hold.
    void RemoveStrayFiles(const std::vector<std::string>& keep) const;
};

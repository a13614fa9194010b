// Keeps the level record of the game in progress and moves it between memory and the
// saved game: filled from the load-data file on a new game or a continue, from the level
// directory for the next level, refreshed at each checkpoint, written when play is left
// and at exit.
//
// Today no level file can be read yet: the level directory stays empty, the record keeps
// level -1 and there is never a saved game to write. The level loader fills this in.
#pragma once

#include <map>
#include <string>

#include "level/LevelData.h"
#include "shell/Subscriber.h"

class Level;

class SaveHandler : public Subscriber {
public:
    LevelData record;
    // The level built last; not owned. Set by GameState for every new level.
    Level* level = nullptr;

    SaveHandler();
    ~SaveHandler() override;
    SaveHandler(const SaveHandler&) = delete;
    SaveHandler& operator=(const SaveHandler&) = delete;

    // Reads the load-data and level-directory paths from "Assets\Root.xml", subscribes to
    // MSG_CHECKPOINT and resets the record.
    virtual void Init();
    // MSG_CHECKPOINT refreshes the record from the running level; with no level, nothing.
    void Notify(Message message) override;
    // Resets the record and fills it from the load-data element of that name ("NewGame"
    // or "Load").
    virtual void Load(const std::string& name);
    // Whether the level directory has an entry for the number.
    virtual bool HasLevel(int number) const;
    // Fills the record from the file of the level the record's number names.
    virtual void LoadLevelByNumber();
    virtual void ResetLevelData();
    // Writes the record as the saved game.
    virtual void Save();

    const std::string& GetLoadDataPath() const { return loadDataPath; }
    const std::string& GetLevelDirectoryPath() const { return levelDirectoryPath; }

protected:
    std::map<int, std::string> levelDirectory;  // level number to level file path
    std::string savedSetFolder = "Assets\\LevelData\\Saved Level\\";
    std::string loadDataPath;
    std::string levelDirectoryPath;
};

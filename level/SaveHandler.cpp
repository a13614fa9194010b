// The level record and the saved game (see SaveHandler.h for what is still to come).
#include "level/SaveHandler.h"

#include "shell/XMLReader.h"

SaveHandler::SaveHandler() = default;

SaveHandler::~SaveHandler() = default;

void SaveHandler::Init()
{
    XMLReader root;
    root.Open("Assets\\Root.xml");
    if (root.HasCurrentElement()) {
        loadDataPath = root.ReadChildText("LoadData");
        levelDirectoryPath = root.ReadChildText("LevelDirectory");
    }
    Subscribe(MSG_CHECKPOINT);
    ResetLevelData();
}

void SaveHandler::Notify(Message message)
{
    // A checkpoint is taken from the running level; before the first level is built there
    // is nothing to take it from.
    if (message.type != MSG_CHECKPOINT || !level) return;
}

void SaveHandler::Load(const std::string& /*name*/) { ResetLevelData(); }

bool SaveHandler::HasLevel(int number) const { return levelDirectory.count(number) != 0; }

void SaveHandler::LoadLevelByNumber()
{
    auto entry = levelDirectory.find(record.level);
    if (entry != levelDirectory.end()) record.levelFilePath = entry->second;
}

void SaveHandler::ResetLevelData() { record.Reset(); }

void SaveHandler::Save()
{
    // Only a record that holds a level is a game worth saving; none can hold one yet.
    if (record.level == -1) return;
}

// The level record and the saved game; see SaveHandler.h.
#include "level/SaveHandler.h"

#include <cstdio>
#include <utility>

#include "level/Level.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "Saved game: %s\n", text.c_str());
}

}  // namespace

SaveHandler::SaveHandler(std::string savedSetFolder) : fileReader(std::move(savedSetFolder))
{
    record.entities.Init(64);
    record.spawnPoints.Init(4);
}

SaveHandler::~SaveHandler() = default;

void SaveHandler::Init()
{
    InitFrom("Assets\\Root.xml");
}

void SaveHandler::InitFrom(const std::string& rootPath)
{
    XMLReader root;
    root.Open(rootPath);
    if (root.HasCurrentElement()) {
        fileReader.SetLoadDataPath(root.ReadChildText("LoadData"));
        const std::string directory = root.ReadChildText("LevelDirectory");
        if (fileReader.GetLoadDataPath().empty()) Report("\"" + rootPath + "\" names no LoadData file");
        if (directory.empty())
            Report("\"" + rootPath + "\" names no LevelDirectory; there are no levels");
        else
            fileReader.ReadLevelDirectory(directory);
    } else {
        Report("cannot read \"" + rootPath + "\"");
    }
    Subscribe(MSG_CHECKPOINT);
    ResetLevelData();
}

void SaveHandler::Notify(Message message)
{
    // A checkpoint is taken from the running level; before the first level is built there
    // is nothing to take it from.
    if (message.type != MSG_CHECKPOINT || !level) return;
    level->SaveCheckpoint(record);
}

void SaveHandler::Load(const std::string& name)
{
    ResetLevelData();
    XMLReader reader;
    reader.Open(fileReader.GetLoadDataPath());
    if (!reader.HasCurrentElement()) {
        Report("cannot read the load-data file \"" + fileReader.GetLoadDataPath() + "\"");
        return;
    }
    // Without the element (no game saved yet) the root stays current: it carries no level,
    // and the game starts none.
    reader.GoToChild(name);
    fileReader.LoadLevelRecord(record, reader);
}

bool SaveHandler::HasLevel(int number) const
{
    return fileReader.HasLevel(number);
}

void SaveHandler::LoadLevelByNumber()
{
    fileReader.LoadLevelByNumber(record);
}

void SaveHandler::ResetLevelData()
{
    record.Reset();
}

void SaveHandler::Save()
{
    // Only a record that holds a level is a game worth saving.
    if (record.level == -1) return;

    XMLReader loadData;
    loadData.Open(fileReader.GetLoadDataPath());
    if (!loadData.HasCurrentElement()) {
        Report("cannot read the load-data file \"" + fileReader.GetLoadDataPath() +
               "\"; the game is not saved");
        return;
    }
    // The Load element is reused: its children are replaced, its attributes keep their
    // places.
    if (loadData.GoToChild("Load"))
        loadData.DeleteChildren();
    else
        loadData.AddChild("Load");
    loadData.SetAttribute("loadWholeLevel", "false");

    if (!fileReader.SaveLevel(record, loadData)) {
        Report("a part file of the saved level set could not be written; the Load element is left as it was");
        return;
    }
    if (!loadData.Save()) Report("cannot write \"" + fileReader.GetLoadDataPath() + "\"");
}

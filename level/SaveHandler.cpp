// The level record and the saved game; see SaveHandler.h.
#include "level/SaveHandler.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "level/Level.h"
#include "platform/FileSystem.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "Saved game: %s\n", text.c_str());
}

// The part files of a saved set, by file name, and the Load children that name them.
const char* const kPartFiles[] = {"EngineSaves.xml", "Props.xml",          "Enemies.xml",
                                  "PickUps.xml",     "TriggerSpots.xml",   "Music.xml",
                                  "GUIData.xml",     "SpawnPointData.xml", "PlayerData.xml"};
const char* const kPartElements[] = {"EngineSaves", "Props",   "Enemies",        "PickUps",   "TriggerSpots",
                                     "Music",       "GUIData", "SpawnPointData", "PlayerData"};

// A NewGame element that can start a game: it has its level and its mission.
bool HasNewGame(XMLReader& loadData)
{
    if (!loadData.HasCurrentElement()) return false;
    if (!loadData.GoToChild("NewGame")) return false;
    int number = 0;
    const bool usable = loadData.ReadAttribute("level", number) && loadData.ReadAttribute("mission", number);
    loadData.GoToParent();
    return usable;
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
    if (!fileReader.GetLoadDataPath().empty()) Recover();
    Subscribe(MSG_CHECKPOINT);
    ResetLevelData();
}

std::string SaveHandler::GetShippedLoadDataPath() const
{
    const std::string& path = fileReader.GetLoadDataPath();
    const size_t dot = path.find_last_of('.');
    const size_t separator = path.find_last_of("\\/");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return path + ".shipped";
    return path.substr(0, dot) + ".shipped" + path.substr(dot);
}

std::string SaveHandler::GetSetFolder(int index) const
{
    // The set folders are written with the separator the saved-set folder uses.
    const std::string& base = fileReader.GetSavedLevelFolder();
    const std::string separator = !base.empty() && base.back() == '/' ? "/" : "\\";
    return base + (index == 0 ? "A" : "B") + separator;
}

void SaveHandler::Notify(Message message)
{
    // A checkpoint is taken from the running level; before the first level is built there
    // is nothing to take it from.
    if (message.type != MSG_CHECKPOINT || !level) return;
    level->SaveCheckpoint(record);
}

bool SaveHandler::Load(const std::string& name)
{
    ResetLevelData();
    XMLReader reader;
    reader.Open(fileReader.GetLoadDataPath());
    if (!reader.GoToChild(name)) {
        // Where a new game starts must not depend on a file that saves rewrite.
        if (name == "NewGame") {
            reader.Open(GetShippedLoadDataPath());
            if (reader.GoToChild(name)) Report("the load-data file has no NewGame; the shipped one is used");
        }
        if (!reader.HasCurrentElement() || reader.GetElementName() != name) {
            Report("the load-data file \"" + fileReader.GetLoadDataPath() + "\" has no " + name);
            return false;
        }
    }
    if (!fileReader.LoadLevelRecord(record, reader)) {
        Report(name + " names a level that cannot be read; nothing is started");
        ResetLevelData();
        return false;
    }
    return true;
}

bool SaveHandler::HasLevel(int number) const
{
    return fileReader.HasLevel(number);
}

bool SaveHandler::LoadLevelByNumber()
{
    if (fileReader.LoadLevelByNumber(record)) return true;
    ResetLevelData();
    return false;
}

void SaveHandler::ResetLevelData()
{
    record.Reset();
}

std::vector<std::string> SaveHandler::NamedPartFiles() const
{
    std::vector<std::string> named;
    XMLReader loadData;
    loadData.Open(fileReader.GetLoadDataPath());
    if (!loadData.GoToChild("Load")) return named;
    for (const char* element : kPartElements) {
        const std::string path = loadData.ReadChildAttribute(element, "path");
        if (!path.empty()) named.push_back(FileSystem::ResolvePath(path));
    }
    return named;
}

void SaveHandler::RemoveStrayFiles(const std::vector<std::string>& keep) const
{
    FileSystem::RemoveFile(FileSystem::TemporaryPathFor(fileReader.GetLoadDataPath()));
    const std::string folders[] = {fileReader.GetSavedLevelFolder(), GetSetFolder(0), GetSetFolder(1)};
    for (const std::string& folder : folders) {
        if (!FileSystem::Exists(folder)) continue;
        for (const char* file : kPartFiles) {
            const std::string path = folder + file;
            FileSystem::RemoveFile(FileSystem::TemporaryPathFor(FileSystem::ResolvePath(path)));
            if (std::find(keep.begin(), keep.end(), FileSystem::ResolvePath(path)) == keep.end())
                FileSystem::RemoveFile(path);
        }
        FileSystem::SyncFolder(folder);
    }
}

bool SaveHandler::RebuildLoadData()
{
    XMLReader shipped;
    shipped.Open(GetShippedLoadDataPath());
    if (!HasNewGame(shipped)) {
        Report("the shipped load-data file \"" + GetShippedLoadDataPath() + "\" cannot be read either");
        return false;
    }
    XMLReader damaged;
    damaged.Open(fileReader.GetLoadDataPath());
    XMLReader* rebuilt = &shipped;
    if (damaged.GoToChild("Load")) {
        // The saved game is kept when the damaged file still holds it: only its NewGame
        // is put back.
        damaged.GoToParent();
        if (damaged.GoToChild("NewGame")) damaged.DeleteCurrent();
        shipped.GoToChild("NewGame");
        damaged.AddChild("NewGame");
        for (const auto& [name, text] : shipped.GetAttributes()) damaged.SetAttribute(name, text);
        rebuilt = &damaged;
    } else if (shipped.GoToChild("Load")) {
        // The shipped Load (the start of a game never saved) is no save of this player's:
        // Continue says that the saved game is lost instead of starting level 1 unasked.
        shipped.DeleteCurrent();
    }
    rebuilt->SetPath(fileReader.GetLoadDataPath());
    if (!rebuilt->Save()) {
        Report("cannot write \"" + fileReader.GetLoadDataPath() + "\"");
        return false;
    }
    return true;
}

void SaveHandler::Recover()
{
    XMLReader loadData;
    loadData.Open(fileReader.GetLoadDataPath());
    if (!HasNewGame(loadData)) {
        Report("the load-data file \"" + fileReader.GetLoadDataPath() +
               "\" is missing, cannot be read or has no NewGame; it is rebuilt from the shipped copy");
        RebuildLoadData();
    }
    RemoveStrayFiles(NamedPartFiles());
}

void SaveHandler::Save()
{
    // Only a record that holds a level is a game worth saving.
    if (record.level == -1) return;

    XMLReader loadData;
    loadData.Open(fileReader.GetLoadDataPath());
    if (!HasNewGame(loadData)) {
        if (!RebuildLoadData()) {
            Report("cannot read the load-data file \"" + fileReader.GetLoadDataPath() +
                   "\"; the game is not saved");
            return;
        }
        loadData.Open(fileReader.GetLoadDataPath());
    }

    // The new set goes into the folder the Load element does not name, so the saved game
    // on disk stays whole until the load-data file names the new one.
    const std::vector<std::string> previous = NamedPartFiles();
    const std::string inA = FileSystem::ResolvePath(GetSetFolder(0) + kPartFiles[0]);
    const bool previousInA = std::find(previous.begin(), previous.end(), inA) != previous.end();
    const std::string folder = GetSetFolder(previousInA ? 1 : 0);
    if (!FileSystem::MakeFolders(folder)) {
        Report("cannot make the folder \"" + folder + "\"; the game is not saved");
        return;
    }

    // The Load element is reused: its children are replaced, its attributes keep their
    // places.
    if (loadData.GoToChild("Load"))
        loadData.DeleteChildren();
    else
        loadData.AddChild("Load");
    loadData.SetAttribute("loadWholeLevel", "false");

    const std::string base = fileReader.GetSavedLevelFolder();
    fileReader.SetSavedLevelFolder(folder);
    const bool written = fileReader.SaveLevel(record, loadData);
    fileReader.SetSavedLevelFolder(base);
    if (!written) {
        Report("a part file of the saved level set could not be written; the previous save is kept");
        return;
    }
    FileSystem::SyncFolder(folder);
    if (!loadData.Save()) {
        Report("cannot write \"" + fileReader.GetLoadDataPath() + "\"; the previous save is kept");
        return;
    }
    // Committed: the previous set is no longer named by anything.
    RemoveStrayFiles(NamedPartFiles());
}

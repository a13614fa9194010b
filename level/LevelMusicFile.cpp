// Reading and writing the level music file.
#include "level/LevelMusicFile.h"

#include <cstdio>

#include "level/LevelData.h"
#include "shell/MusicDesc.h"
#include "shell/MusicInstance.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/SoundLibrary.h"
#include "shell/XMLReader.h"

// Turns type and name pairs into the record's two track pointers and back again. Names pass
// through NameToId on the way in and NameRegistry on the way out, so the file holds names while
// the library works with ids. A track without an element in the file keeps the pointer the record
// already had, because Parse clears nothing first.
void LevelMusicFile::Parse(XMLReader& reader, LevelData& record, SoundLibrary& library)
{
    do {
        // In a do-while loop, continue jumps to the condition, so an element without a type still
        // moves the cursor on.
        if (!reader.HasAttribute("type")) continue;
        const std::string type = reader.GetString("type");
        if (type == "Normal") {
            record.normalMusic = library.CreateMusic(NameToId(reader.GetString("name")));
        } else if (type == "Battle") {
            record.battleMusic = library.CreateMusic(NameToId(reader.GetString("name")));
        }
    } while (reader.GoToNextSameName());
}

namespace {

void AddTrack(XMLReader& writer, const MusicInstance* track, const char* type)
{
    if (!track || !track->desc) return;
    writer.AddChild("Music");
    writer.SetAttribute("name", NameRegistry::Get()[track->desc->id]);
    writer.SetAttribute("type", type);
    writer.GoToParent();
}

}  // namespace

bool LevelMusicFile::Write(const LevelData& record, const std::string& folder)
{
    XMLReader writer;
    writer.CreateInMemory(folder + "Music.xml", "Music");
    writer.DeleteChildren();
    AddTrack(writer, record.normalMusic, "Normal");
    AddTrack(writer, record.battleMusic, "Battle");
    if (!writer.Save()) {
        std::fprintf(stderr, "Music: could not write %sMusic.xml\n", folder.c_str());
        return false;
    }
    return true;
}

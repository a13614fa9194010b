// The level's music file: which music of the sound list is the level's normal track and
// which its battle track. Read into the level record, and written back as "Music.xml" of
// the saved level set in the same form.
#pragma once

#include <string>

class SoundLibrary;
class XMLReader;
struct LevelData;

class LevelMusicFile {
public:
    // The reader stands on the first Music child of the file's root. Each Music element
    // of type exactly "Normal" or "Battle" sets that track of the record to the library's
    // instance of its name (none for a name the sound list lacks); a later element of a
    // type replaces the earlier one; others are skipped. The cursor ends on the last
    // Music element.
    static void Parse(XMLReader& reader, LevelData& record, SoundLibrary& library);
    // Writes folder + "Music.xml" with root Music: the normal track, then the battle
    // track, each when set. False (reported) when the file could not be written.
    static bool Write(const LevelData& record, const std::string& folder);
};

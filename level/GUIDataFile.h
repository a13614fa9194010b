// "GUIData.xml" of the saved level set: the HUD's save record (dialogue box and upgrades
// panel slides, the dialogue text and portrait, the solar-flare warning and the resource
// bar's thresholds).
#pragma once

#include <string>

struct GUISaveData;

class GUIDataFile {
public:
    // Creates `path` afresh with root GUIData. False (reported) when it cannot be written.
    static bool Write(const std::string& path, const GUISaveData& record);
    // Replaces `record` with the file's; an element the file lacks leaves its fields as
    // the record had them. A file that cannot be read is reported and leaves the record
    // unchanged; false then.
    static bool Read(const std::string& path, GUISaveData& record);
};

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
    // Replaces `record` with the file's. A file that cannot be read, lacks an element or a
    // value, or holds one that Check refuses is reported and leaves the record unchanged;
    // false then.
    static bool Read(const std::string& path, GUISaveData& record);
    // Why a record is no HUD state (a number that is not finite, a negative line count or
    // resource threshold); empty when it is one.
    static std::string Check(const GUISaveData& record);
};

// "PlayerData.xml" of the saved level set: the player's save record (hull, shield,
// resources, weapon slots and the weapons in them). Not the player's definition file,
// which is never written.
#pragma once

#include <string>

struct PlayerSaveData;

class PlayerDataFile {
public:
    // Creates `path` afresh with root PlayerData. False (reported) when it cannot be written.
    static bool Write(const std::string& path, const PlayerSaveData& record);
    // Replaces `record` with the file's. A file that cannot be read or has no Data is
    // reported and leaves the record unchanged; false then.
    static bool Read(const std::string& path, PlayerSaveData& record);
};

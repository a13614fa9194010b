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
    // Replaces `record` with the file's. A file that cannot be read, lacks a value or holds
    // one that Check refuses is reported and leaves the record unchanged; false then.
    static bool Read(const std::string& path, PlayerSaveData& record);
    // Why a record is no state a player can be restored to (a hull not above 0, a number
    // that is not finite, negative resources or shield, a weapon index outside the weapon
    // list); empty when it is one, or when it is the unset record (max_health -1).
    static std::string Check(const PlayerSaveData& record);
};

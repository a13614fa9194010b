// The words of the player actions as the mission files write them.
#include "shell/Message.h"

bool PlayerActionFromName(std::string_view name, PlayerAction& action)
{
    static constexpr std::string_view kNames[PLAYER_ACTION_COUNT] = {
        "Forward",      "Turn",           "Brake",         "Boost",           "Roll", "Dodge",
        "ShootPrimary", "ShootSecondary", "ChangePrimary", "ChangeSecondary", "EMP"};
    for (int i = 0; i < PLAYER_ACTION_COUNT; ++i) {
        if (name == kNames[i]) {
            action = static_cast<PlayerAction>(i);
            return true;
        }
    }
    return false;
}

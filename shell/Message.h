// The bus message (type, value, data: 12 bytes passed by value), the numbers of the 50
// message types and the player-action codes that MSG_PLAYER_ACTION carries. These numbers
// are the one table of who talks to whom; senders and receivers use the names below.
#pragma once

#include <bit>
#include <string_view>

enum MessageType : int {
    MSG_POP_STATE = 0,
    MSG_PUSH_GAME_STATE = 1,
    MSG_PLAYER_DIED = 2,
    MSG_PUSH_MAIN_MENU = 3,
    MSG_PAUSE = 4,
    MSG_PUSH_CREDITS = 5,
    MSG_QUIT = 6,
    MSG_CONTINUE_GAME = 7,
    MSG_PUSH_OPTIONS = 8,
    MSG_PUSH_HELP = 9,
    MSG_POP_TWICE = 10,
    MSG_NEW_GAME = 11,
    MSG_GO_TO_LEVEL = 12,           // value: level number
    MSG_MISSION_STARTED = 13,       // value: mission index
    MSG_CHECKPOINT = 14,            // value: mission index
    MSG_OBJECTIVE_DONE = 15,        // value: event id of the objective
    MSG_TRIGGER_EVENT = 16,         // value: event-chain id
    MSG_ACTIVATE = 17,              // value: entity id
    MSG_INACTIVATE = 18,            // value: entity id
    MSG_ACTIVATE_SPAWN_POINT = 19,  // value: spawn point id
    MSG_START_DIALOGUE = 20,        // value: dialogue id
    MSG_TRIGGER_SPOT_ENTERED = 21,  // value: the trigger spot's spawn id
    MSG_PICKED_UP = 22,             // value: the pick-up's spawn id
    MSG_PICK_UP_COLLECTED = 23,     // value: 0 health, 1 ammo, 2 resources, 3 shield; data: amount (float)
    MSG_ENTITY_DIED = 24,           // value: spawn id of the dead entity
    MSG_PLAYER_HIT_TARGET = 25,
    MSG_ENEMY_ENGAGED = 26,
    MSG_ENEMY_DISENGAGED = 27,
    MSG_ENGAGED_ENEMY_DIED = 28,
    // 29 is unused: nothing sends it and nothing receives it.
    MSG_SET_INVERT_Y = 30,         // value: 1 inverted, 0 normal
    MSG_SET_SENSITIVITY = 31,      // data: slider value * 0.02 (float)
    MSG_NEXT_UPGRADE_COST = 32,    // value: next resource threshold
    MSG_MAKE_DESTRUCTIBLE = 33,    // value: entity id
    MSG_MAKE_INDESTRUCTIBLE = 34,  // value: entity id
    MSG_PLAYER_DAMAGED = 35,
    MSG_PLAYER_FLARE_DAMAGE = 36,
    MSG_SHIELD_FROM_FLARE = 37,
    MSG_UNSHIELD_FROM_FLARE = 38,
    MSG_ACTIVATE_SOLAR_FLARE = 39,
    MSG_INACTIVATE_SOLAR_FLARE = 40,
    MSG_SOLAR_FLARE_STRIKES = 41,  // data: damage per second (float)
    MSG_SOLAR_FLARE_WARNING = 42,  // value: countdown in whole seconds
    MSG_OUT_OF_BOUNDS = 43,        // data: 4.0 seconds (float)
    MSG_LOADING_PROGRESS = 44,
    MSG_REDRAW_LOADING = 45,
    MSG_LOADING_DONE = 46,
    MSG_WINDOW_RESIZED = 47,  // value: client width; data: client height (int)
    MSG_PLAYER_ACTION = 48,   // value: PlayerAction code
    MSG_MISSILE_WARNING = 49,
    MESSAGE_TYPE_COUNT = 50,
};

// What the player's ship did, sent as the value of MSG_PLAYER_ACTION; "Action" objectives of
// the mission files name them by the words PlayerActionFromName knows.
enum class PlayerAction : int {
    Forward = 0,
    Turn = 1,
    Brake = 2,
    Boost = 3,
    Roll = 4,
    Dodge = 5,
    ShootPrimary = 6,
    ShootSecondary = 7,
    ChangePrimary = 8,
    ChangeSecondary = 9,
    EMP = 10,
};

constexpr int PLAYER_ACTION_COUNT = 11;

// The code of an action word ("Forward" ... "EMP", case as written); false, action
// unchanged, for any other word.
bool PlayerActionFromName(std::string_view name, PlayerAction& action);

struct Message {
    int type = 0;
    int value = 0;
    // An int, or the bits of a float for the types whose datum is a float.
    int data = 0;

    Message() = default;
    Message(int messageType, int messageValue = 0, int messageData = 0)
        : type(messageType), value(messageValue), data(messageData)
    {
    }

    static Message WithFloat(int messageType, int messageValue, float messageData)
    {
        return Message(messageType, messageValue, std::bit_cast<int>(messageData));
    }

    float GetFloatData() const { return std::bit_cast<float>(data); }
};

static_assert(sizeof(Message) == 12, "a message is three 32-bit words");

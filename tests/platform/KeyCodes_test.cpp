// The scancode table: the codes the game's controls use, unmapped and out-of-range keys,
// and no two keys sharing a code by accident.
#include "platform/KeyCodes.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

// Checks KeyCodeFromScancode from several sides. Hand-written pairs pin exact codes, two scancode
// runs must be fully mapped, and bad input must give KeyCode::None. A last sweep over the whole
// scancode range looks for two keys landing on one code, which the spot checks alone could miss.
TEST(KeyCodes, KeysTheGameUsesHaveTheirDirectInputCodes)
{
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},      {SDL_SCANCODE_1, 2},        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_TAB, 15},        {SDL_SCANCODE_Q, 16},       {SDL_SCANCODE_W, 17},
        {SDL_SCANCODE_E, 18},          {SDL_SCANCODE_RETURN, 28},  {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},          {SDL_SCANCODE_S, 31},       {SDL_SCANCODE_D, 32},
        {SDL_SCANCODE_LSHIFT, 42},     {SDL_SCANCODE_Z, 44},       {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_SPACE, 57},      {SDL_SCANCODE_F1, 59},      {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_F11, 87},        {SDL_SCANCODE_F12, 88},     {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157},     {SDL_SCANCODE_RALT, 184},   {SDL_SCANCODE_HOME, 199},
        {SDL_SCANCODE_UP, 200},        {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},     {SDL_SCANCODE_END, 207},    {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_INSERT, 210},    {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_LGUI, 219},   {SDL_SCANCODE_PAUSE, 197},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.code) << "scancode " << c.scancode;
}

TEST(KeyCodes, LettersAndDigitsAreAllMapped)
{
    // SDL numbers the letters first, then 1 to 9, and puts 0 after 9, so one run from A to 0
    // covers all 36 keys.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s) EXPECT_NE(KeyCodeFromScancode(s), 0) << s;
    for (int s = SDL_SCANCODE_F1; s <= SDL_SCANCODE_F12; ++s) EXPECT_NE(KeyCodeFromScancode(s), 0) << s;
}

TEST(KeyCodes, UnknownAndOutOfRangeScancodesGiveNoKey)
{
    // The last three values lie outside the table on both sides. SDL_NUM_SCANCODES is the first
    // index past the end, where an off-by-one bounds check would show.
    for (int s : {int(SDL_SCANCODE_UNKNOWN), int(SDL_SCANCODE_F24), -1, int(SDL_NUM_SCANCODES), 100000})
        EXPECT_EQ(KeyCodeFromScancode(s), KeyCode::None) << s;
}

TEST(KeyCodes, OnlyKnownAliasesShareACode)
{
    // Scancodes that name the same physical key on different keyboards.
    const std::set<int> aliases = {SDL_SCANCODE_NONUSHASH, SDL_SCANCODE_AUDIOMUTE, SDL_SCANCODE_SYSREQ};
    // Maps each code to the first scancode that produced it.
    std::map<int, int> owner;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        int code = KeyCodeFromScancode(s);
        // Unmapped scancodes all share None, so they must be skipped or they would count as
        // collisions.
        if (code == KeyCode::None || aliases.count(s)) continue;
        // emplace keeps an existing entry, so on a collision it->second is still the earlier
        // scancode and the message can name both.
        auto [it, inserted] = owner.emplace(code, s);
        EXPECT_TRUE(inserted) << "code " << code << " from scancodes " << it->second << " and " << s;
    }
    // Keeps the sweep from passing on nothing: a table full of None would skip every scancode and
    // report no collision.
    EXPECT_GT(owner.size(), 130u);
}

// SDL scancodes (USB HID usage positions) to the game's DirectInput key codes (PC set 1
// scan codes, extended keys with bit 7 set). Positions, not characters: a key keeps its
// code whatever the keyboard layout, as the game's controls expect.
#include "platform/KeyCodes.h"

#include <SDL_scancode.h>

#include <array>

namespace {

// Turns an SDL scancode into the game's key code with one array lookup. The pairs in kMappings are
// the data to maintain; BuildTable spreads them over an array indexed by scancode, and
// KeyCodeFromScancode builds that array on its first call and reads it from then on. The codes
// index the 256-byte key state described in InputDevice.h, so each has to fit in a byte. Nothing
// changes once the table is built.
struct Mapping {
    // Becomes the array index in BuildTable, so it has to stay below SDL_NUM_SCANCODES.
    SDL_Scancode scancode;
    // Held as an int but narrowed to a byte in the table, so a code above 255 would lose its high
    // bits.
    int keyCode;
};

// Several scancodes may share one key code: Mute, PrintScreen and Backslash each appear twice, so
// a code cannot be turned back into a single scancode. A scancode, on the other hand, belongs in
// one row only, because a later row overwrites an earlier one. Apart from that the order of the
// rows has no effect on the result. Keys with a twin, such as Enter and the numpad's Enter, have
// rows of their own and stay distinguishable.
constexpr Mapping kMappings[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_1, KeyCode::Digit1},
    {SDL_SCANCODE_2, KeyCode::Digit2},
    {SDL_SCANCODE_3, KeyCode::Digit3},
    {SDL_SCANCODE_4, KeyCode::Digit4},
    {SDL_SCANCODE_5, KeyCode::Digit5},
    {SDL_SCANCODE_6, KeyCode::Digit6},
    {SDL_SCANCODE_7, KeyCode::Digit7},
    {SDL_SCANCODE_8, KeyCode::Digit8},
    {SDL_SCANCODE_9, KeyCode::Digit9},
    {SDL_SCANCODE_0, KeyCode::Digit0},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_Q, KeyCode::Q},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_E, KeyCode::E},
    {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_T, KeyCode::T},
    {SDL_SCANCODE_Y, KeyCode::Y},
    {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_P, KeyCode::P},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_RETURN, KeyCode::Enter},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_G, KeyCode::G},
    {SDL_SCANCODE_H, KeyCode::H},
    {SDL_SCANCODE_J, KeyCode::J},
    {SDL_SCANCODE_K, KeyCode::K},
    {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Apostrophe},
    {SDL_SCANCODE_GRAVE, KeyCode::Grave},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    // Keyboards that put the "#~" key beside Enter report it as this scancode; it sits
    // where the backslash key sits on a US board and has the same set 1 code.
    {SDL_SCANCODE_NONUSHASH, KeyCode::Backslash},
    {SDL_SCANCODE_Z, KeyCode::Z},
    {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_V, KeyCode::V},
    {SDL_SCANCODE_B, KeyCode::B},
    {SDL_SCANCODE_N, KeyCode::N},
    {SDL_SCANCODE_M, KeyCode::M},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::NumpadMultiply},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, KeyCode::F2},
    {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4},
    {SDL_SCANCODE_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7},
    {SDL_SCANCODE_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyCode::ScrollLock},
    {SDL_SCANCODE_KP_7, KeyCode::Numpad7},
    {SDL_SCANCODE_KP_8, KeyCode::Numpad8},
    {SDL_SCANCODE_KP_9, KeyCode::Numpad9},
    {SDL_SCANCODE_KP_MINUS, KeyCode::NumpadMinus},
    {SDL_SCANCODE_KP_4, KeyCode::Numpad4},
    {SDL_SCANCODE_KP_5, KeyCode::Numpad5},
    {SDL_SCANCODE_KP_6, KeyCode::Numpad6},
    {SDL_SCANCODE_KP_PLUS, KeyCode::NumpadPlus},
    {SDL_SCANCODE_KP_1, KeyCode::Numpad1},
    {SDL_SCANCODE_KP_2, KeyCode::Numpad2},
    {SDL_SCANCODE_KP_3, KeyCode::Numpad3},
    {SDL_SCANCODE_KP_0, KeyCode::Numpad0},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::NumpadPeriod},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::NonUsBackslash},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_F13, KeyCode::F13},
    {SDL_SCANCODE_F14, KeyCode::F14},
    {SDL_SCANCODE_F15, KeyCode::F15},
    {SDL_SCANCODE_INTERNATIONAL2, KeyCode::Kana},
    {SDL_SCANCODE_INTERNATIONAL1, KeyCode::BrazilianSlash},
    {SDL_SCANCODE_INTERNATIONAL4, KeyCode::Convert},
    {SDL_SCANCODE_INTERNATIONAL5, KeyCode::NoConvert},
    {SDL_SCANCODE_INTERNATIONAL3, KeyCode::Yen},
    {SDL_SCANCODE_KP_EQUALS, KeyCode::NumpadEquals},
    {SDL_SCANCODE_AUDIOPREV, KeyCode::PreviousTrack},
    {SDL_SCANCODE_STOP, KeyCode::Stop},
    {SDL_SCANCODE_AUDIONEXT, KeyCode::NextTrack},
    {SDL_SCANCODE_KP_ENTER, KeyCode::NumpadEnter},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_MUTE, KeyCode::Mute},
    {SDL_SCANCODE_AUDIOMUTE, KeyCode::Mute},
    {SDL_SCANCODE_CALCULATOR, KeyCode::Calculator},
    {SDL_SCANCODE_AUDIOPLAY, KeyCode::PlayPause},
    {SDL_SCANCODE_AUDIOSTOP, KeyCode::MediaStop},
    {SDL_SCANCODE_VOLUMEDOWN, KeyCode::VolumeDown},
    {SDL_SCANCODE_VOLUMEUP, KeyCode::VolumeUp},
    {SDL_SCANCODE_AC_HOME, KeyCode::WebHome},
    {SDL_SCANCODE_KP_COMMA, KeyCode::NumpadComma},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::NumpadDivide},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::PrintScreen},
    {SDL_SCANCODE_SYSREQ, KeyCode::PrintScreen},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_UP, KeyCode::Up},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_DOWN, KeyCode::Down},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_LGUI, KeyCode::LeftWindows},
    {SDL_SCANCODE_RGUI, KeyCode::RightWindows},
    {SDL_SCANCODE_APPLICATION, KeyCode::Menu},
    {SDL_SCANCODE_POWER, KeyCode::Power},
    {SDL_SCANCODE_SLEEP, KeyCode::Sleep},
    {SDL_SCANCODE_AC_SEARCH, KeyCode::WebSearch},
    {SDL_SCANCODE_AC_BOOKMARKS, KeyCode::WebFavorites},
    {SDL_SCANCODE_AC_REFRESH, KeyCode::WebRefresh},
    {SDL_SCANCODE_AC_STOP, KeyCode::WebStop},
    {SDL_SCANCODE_AC_FORWARD, KeyCode::WebForward},
    {SDL_SCANCODE_AC_BACK, KeyCode::WebBack},
    {SDL_SCANCODE_COMPUTER, KeyCode::MyComputer},
    {SDL_SCANCODE_MAIL, KeyCode::Mail},
    {SDL_SCANCODE_MEDIASELECT, KeyCode::MediaSelect},
};

// Inverts nothing and searches nothing: each row is written straight to the slot its scancode
// names, so later lookups cost the same for every key, however many rows there are.
std::array<unsigned char, SDL_NUM_SCANCODES> BuildTable()
{
    // The empty braces zero the whole array. Without them the slots of scancodes that have no row
    // would hold indeterminate values.
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    // Unsigned matters for the extended keys, whose bit 7 is set. The numpad's Enter has set 1
    // code 0x1C, with bit 7 0x9C, which reads back as 156; a signed char would commonly give -100
    // and a negative index into the key state.
    for (const Mapping& m : kMappings) table[m.scancode] = static_cast<unsigned char>(m.keyCode);
    return table;
}

}  // namespace

// Takes a plain int, so any value may be passed; the range is checked before the table is touched.
// Example: the A key is scancode 4 in SDL, and slot 4 holds KeyCode::A whatever letter the layout
// puts on that key.
int KeyCodeFromScancode(int sdlScancode)
{
    // Built once, on the first call; the language makes that initialisation happen once even when
    // threads race to it.
    static const std::array<unsigned char, SDL_NUM_SCANCODES> table = BuildTable();
    // std::array's operator[] does no bounds check, so both ends are tested here.
    // SDL_NUM_SCANCODES itself is one past the last slot and is refused.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return KeyCode::None;
    // A scancode within range but without a row gives 0, from the zeroed table.
    return table[sdlScancode];
}

// Linux and SDL key codes to DirectInput key codes, by key position.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/input_codes.h"
#include "platform/sdl/sdl_keys.h"

namespace {

// One expected translation: a label for failure messages, the input code (an X keycode or an SDL
// scancode, depending on the table) and the DirectInput code expected for it.
struct Row {
  const char* key;
  int code;
  int dik;
};

// X keycodes as Xvfb reports them (xmodmap -pke); evdev = keycode - 8.
const Row kXKeycodes[] = {
    {"Escape", 9, 1},
    {"1", 10, 2},
    {"2", 11, 3},
    {"3", 12, 4},
    {"a", 38, 30},
    {"z", 52, 44},
    {"space", 65, 57},
    {"KP_Home", 79, 71},
    {"KP_Up", 80, 72},
    {"KP_Prior", 81, 73},
    {"KP_Left", 83, 75},
    {"KP_Begin", 84, 76},
    {"KP_Right", 85, 77},
    {"KP_End", 87, 79},
    {"KP_Down", 88, 80},
    {"KP_Next", 89, 81},
    {"F11", 95, 87},
    {"F12", 96, 88},
    {"KP_Enter", 104, 0x9C},
    {"Control_R", 105, 0x9D},
    {"Up", 111, 200},
    {"Prior", 112, 201},
    {"Left", 113, 203},
    {"Right", 114, 205},
    {"Down", 116, 208},
    {"Next", 117, 209},
    {"Home", 110, 0xC7},
    {"Delete", 119, 0xD3},
    {"Super_L", 133, 0xDB},
    {"none", 8, 0},
    {"beyond the table", 255, 0},
};

// The subtraction turns each X keycode into what dikFromEvdev takes. The row at 8 therefore tests
// 0, and the row at 255 tests 247; both are expected to give 0.
TEST(KeyCodes, XKeycodesMapByPosition) {
  for (const Row& row : kXKeycodes) EXPECT_EQ(platform::dikFromEvdev(row.code - 8), row.dik) << row.key;
}

// These are the same physical keys named by SDL's own constants. The keypad rows expect the same
// codes as the X table's keypad rows (KP_9 and KP_Prior 73, KP_5 and KP_Begin 76, KP_1 and KP_End
// 79), so both paths must agree by position.
const Row kScancodes[] = {
    {"Escape", SDL_SCANCODE_ESCAPE, 1},
    {"1", SDL_SCANCODE_1, 2},
    {"3", SDL_SCANCODE_3, 4},
    {"0", SDL_SCANCODE_0, 11},
    {"A", SDL_SCANCODE_A, 30},
    {"Q", SDL_SCANCODE_Q, 16},
    {"Z", SDL_SCANCODE_Z, 44},
    {"M", SDL_SCANCODE_M, 50},
    {"Space", SDL_SCANCODE_SPACE, 57},
    {"F1", SDL_SCANCODE_F1, 59},
    {"F12", SDL_SCANCODE_F12, 88},
    {"KP_1", SDL_SCANCODE_KP_1, 79},
    {"KP_5", SDL_SCANCODE_KP_5, 76},
    {"KP_9", SDL_SCANCODE_KP_9, 73},
    {"KP_0", SDL_SCANCODE_KP_0, 82},
    {"Up", SDL_SCANCODE_UP, 200},
    {"PageUp", SDL_SCANCODE_PAGEUP, 201},
    {"Left", SDL_SCANCODE_LEFT, 203},
    {"Right", SDL_SCANCODE_RIGHT, 205},
    {"Down", SDL_SCANCODE_DOWN, 208},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, 209},
    {"RCtrl", SDL_SCANCODE_RCTRL, 0x9D},
    {"unknown", SDL_SCANCODE_UNKNOWN, 0},
    {"Mute", SDL_SCANCODE_MUTE, 0},
};

// Mute has a real scancode but must give 0, just like SDL_SCANCODE_UNKNOWN. So a key outside the
// translated set yields 0 and no other code.
TEST(KeyCodes, SdlScancodesMapByPosition) {
  for (const Row& row : kScancodes) EXPECT_EQ(platform::sdl::dikFromSdlScancode(row.code), row.dik) << row.key;
}

}  // namespace

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The input vocabulary the game speaks, whatever the backend: DirectInput's key codes (the PC
// set-1 scan codes, 0x80 added for the E0-prefixed keys) and its mouse record offsets.
namespace platform {

inline constexpr uint8_t DIK_ESCAPE = 1, DIK_1 = 2, DIK_2 = 3, DIK_3 = 4, DIK_A = 30, DIK_Z = 44, DIK_SPACE = 57,
                         DIK_NUMPAD7 = 71, DIK_NUMPAD8 = 72, DIK_NUMPAD9 = 73, DIK_NUMPAD4 = 75, DIK_NUMPAD5 = 76,
                         DIK_NUMPAD6 = 77, DIK_NUMPAD1 = 79, DIK_NUMPAD3 = 81, DIK_F12 = 88, DIK_UP = 200,
                         DIK_PRIOR = 201, DIK_LEFT = 203, DIK_RIGHT = 205, DIK_DOWN = 208, DIK_NEXT = 209;

// A key's state byte in a snapshot, and a mouse button's record value: the high bit is set
// while it is down.
inline constexpr uint8_t kKeyDown = 0x80;

// The keys the game reads, by the names scripts and tests give them.
struct NamedKey {
  const char* name;
  uint8_t code;
};
inline constexpr NamedKey kNamedKeys[] = {{"ESCAPE", DIK_ESCAPE},
                                          {"1", DIK_1},
                                          {"2", DIK_2},
                                          {"3", DIK_3},
                                          {"LEFT", DIK_LEFT},
                                          {"RIGHT", DIK_RIGHT},
                                          {"UP", DIK_UP},
                                          {"DOWN", DIK_DOWN},
                                          {"A", DIK_A},
                                          {"Z", DIK_Z},
                                          {"SPACE", DIK_SPACE},
                                          {"NUMPAD1", DIK_NUMPAD1},
                                          {"NUMPAD3", DIK_NUMPAD3},
                                          {"NUMPAD4", DIK_NUMPAD4},
                                          {"NUMPAD5", DIK_NUMPAD5},
                                          {"NUMPAD6", DIK_NUMPAD6},
                                          {"NUMPAD7", DIK_NUMPAD7},
                                          {"NUMPAD8", DIK_NUMPAD8},
                                          {"NUMPAD9", DIK_NUMPAD9},
                                          {"PRIOR", DIK_PRIOR},
                                          {"NEXT", DIK_NEXT},
                                          {"F12", DIK_F12}};

// Where a buffered mouse record's value belongs: the axes, then the buttons.
inline constexpr uint32_t DIMOFS_X = 0, DIMOFS_Y = 4, DIMOFS_Z = 8, DIMOFS_BUTTON0 = 12, DIMOFS_BUTTON3 = 15;

// A lookup table from another numbering of the keys (numbers below 512) to DIK codes, built at
// compile time from the pairs given; keys left out map to 0.
struct KeyPair {
  int from;
  uint8_t dik;
};
template <size_t N>
constexpr std::array<uint8_t, 512> dikTableOf(const KeyPair (&pairs)[N]) {
  std::array<uint8_t, 512> table{};
  for (const KeyPair& p : pairs) table[size_t(p.from)] = p.dik;
  return table;
}

// A Linux input-event key code (an X keycode less 8 under the "evdev" rules) as a DIK code,
// by the key's position, so it holds for any layout; 0 when the key has none.
uint8_t dikFromEvdev(int evdevCode);

}  // namespace platform

#pragma once
#include <cstdint>

// DirectInput key codes (DIK_*, the PC set-1 scan codes, 0x80 added for the E0-prefixed keys)
// from the codes the Linux platform reports. Every mapping goes by the key's position, as
// DirectInput does, so it holds for any keyboard layout. 0 means "no DIK code".
namespace platform::sdl {

// A Linux input-event key code (an X keycode less 8 under the "evdev" rules).
uint8_t dikFromEvdev(int evdevCode);
// An SDL scancode (a USB HID usage).
uint8_t dikFromSdlScancode(int scancode);

}  // namespace platform::sdl

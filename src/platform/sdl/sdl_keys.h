#pragma once
#include <cstdint>

namespace platform::sdl {

// An SDL scancode (a USB HID usage) as a DIK code, by the key's position; 0 when it has none.
uint8_t dikFromSdlScancode(int scancode);

}  // namespace platform::sdl

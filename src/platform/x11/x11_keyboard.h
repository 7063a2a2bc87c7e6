#pragma once
#include <array>
#include <cstdint>

struct _XDisplay;

namespace platform::x11 {

// The keyboard as the X server holds it, whichever window has the focus: every read asks the
// server for its key map (XQueryKeymap, a few microseconds), so a key held before the game
// started counts and nothing is ever missed or stale.
class X11Keyboard {
 public:
  // Opens a connection of its own to the display in DISPLAY; throws Error when it cannot.
  X11Keyboard();
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // All 256 DIK codes as they are now: 0x80 while down, 0 while up.
  void read(uint8_t (&state)[256]);

 private:
  _XDisplay* display_;
  std::array<uint8_t, 256> dikOfKeycode_{};  // indexed by X keycode
};

}  // namespace platform::x11

#pragma once
#include <array>
#include <chrono>
#include <cstdint>

struct _XDisplay;

namespace platform::x11 {

// The keyboard as the X server holds it, whichever window has the focus. The server's key map
// is asked for once, so a key held before the game started counts; from then on the server
// reports every press and release (XInput 2 raw key events, sent whatever the focus), and a
// read takes what has arrived without a round trip. A server without XInput 2.1 is asked for its
// key map on every read (XQueryKeymap).
class X11Keyboard {
 public:
  // Opens a connection of its own to the display in DISPLAY; throws Error when it cannot.
  X11Keyboard();
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // All 256 DIK codes as they are now: kKeyDown while down, 0 while up.
  void read(uint8_t (&state)[256]);

 private:
  void queryKeymap();
  void takeKeyEvents();

  _XDisplay* display_;
  int inputOpcode_ = -1;                     // the XInput extension's, once its raw key events are selected
  std::array<uint8_t, 256> dikOfKeycode_{};  // indexed by X keycode
  std::array<bool, 256> down_{};             // indexed by X keycode
  std::array<uint8_t, 256> snapshot_{};      // down_ by DIK code, remade when changed_
  bool changed_ = true;
  std::chrono::steady_clock::time_point lastRead_{};  // of the connection, for the events
};

}  // namespace platform::x11

#include "platform/x11/x11_keyboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/input_codes.h"

namespace platform::x11 {

namespace {

// The rules the server's keyboard follows, from the root window's _XKB_RULES_NAMES ("" if unknown).
std::string xkbRules(::Display* display) {
  Atom names = XInternAtom(display, "_XKB_RULES_NAMES", True);
  if (names == None) return "";
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string rules;
  if (XGetWindowProperty(display, DefaultRootWindow(display), names, 0, 1024, False, XA_STRING, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 8)
    rules.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), count));
  if (data) XFree(data);
  return rules;
}

// Servers without the evdev rules number their keys otherwise; there the keys the game uses
// are found through their US-layout symbols.
constexpr struct {
  KeySym symbol;
  uint8_t dik;
} kBySymbol[] = {
    {XK_Escape, 1},    {XK_1, 2},        {XK_2, 3},        {XK_3, 4},         {XK_a, 30},       {XK_z, 44},
    {XK_space, 57},    {XK_KP_Home, 71}, {XK_KP_Up, 72},   {XK_KP_Prior, 73}, {XK_KP_Left, 75}, {XK_KP_Begin, 76},
    {XK_KP_Right, 77}, {XK_KP_End, 79},  {XK_KP_Next, 81}, {XK_F12, 88},      {XK_Up, 200},     {XK_Prior, 201},
    {XK_Left, 203},    {XK_Right, 205},  {XK_Down, 208},   {XK_Next, 209},
};

}  // namespace

X11Keyboard::X11Keyboard() : display_(XOpenDisplay(nullptr)) {
  if (!display_) {
    const char* name = std::getenv("DISPLAY");
    throw Error(std::string("no keyboard: cannot open the X display '") + (name ? name : "") + "'");
  }
  const std::string rules = xkbRules(display_);
  if (rules.empty() || rules == "evdev") {
    for (int keycode = 8; keycode < 256; ++keycode) dikOfKeycode_[size_t(keycode)] = dikFromEvdev(keycode - 8);
  } else {
    for (const auto& key : kBySymbol)
      if (const KeyCode keycode = XKeysymToKeycode(display_, key.symbol)) dikOfKeycode_[keycode] = key.dik;
  }
}

X11Keyboard::~X11Keyboard() { XCloseDisplay(display_); }

void X11Keyboard::read(uint8_t (&state)[256]) {
  char keys[32];
  XQueryKeymap(display_, keys);
  std::memset(state, 0, sizeof state);
  for (int keycode = 0; keycode < 256; ++keycode)
    if ((keys[keycode / 8] >> (keycode % 8)) & 1)
      if (const uint8_t dik = dikOfKeycode_[size_t(keycode)]) state[dik] = 0x80;
}

}  // namespace platform::x11

/*
 * Keeps the X server's keyboard as a table of DIK codes. The constructor opens its own display
 * connection, maps keycodes to DIK codes from evdev numbering or from US symbols, selects XInput
 * raw key events when the server has 2.1 or later, and takes one full key map. After that, each
 * read either applies the raw events that have arrived to down_ or, without XInput, asks for the
 * whole key map again. A changed down_ is then turned into the DIK snapshot that read copies out.
 */
#include "platform/x11/x11_keyboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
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
  // Only-if-exists is True, so a server that never set the property gives None and no atom is
  // made.
  Atom names = XInternAtom(display, "_XKB_RULES_NAMES", True);
  if (names == None) return "";
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string rules;
  // The property holds several NUL-separated names; strnlen keeps only the first, the rules name,
  // bounded by the returned count.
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
    {XK_Escape, DIK_ESCAPE},
    {XK_1, DIK_1},
    {XK_2, DIK_2},
    {XK_3, DIK_3},
    {XK_a, DIK_A},
    {XK_z, DIK_Z},
    {XK_space, DIK_SPACE},
    {XK_KP_Home, DIK_NUMPAD7},
    {XK_KP_Up, DIK_NUMPAD8},
    {XK_KP_Prior, DIK_NUMPAD9},
    {XK_KP_Left, DIK_NUMPAD4},
    {XK_KP_Begin, DIK_NUMPAD5},
    {XK_KP_Right, DIK_NUMPAD6},
    {XK_KP_End, DIK_NUMPAD1},
    {XK_KP_Next, DIK_NUMPAD3},
    {XK_F12, DIK_F12},
    {XK_Up, DIK_UP},
    {XK_Prior, DIK_PRIOR},
    {XK_Left, DIK_LEFT},
    {XK_Right, DIK_RIGHT},
    {XK_Down, DIK_DOWN},
    {XK_Next, DIK_NEXT},
};

// The opcode of XInput 2.1 or later with raw key events selected on the root window, or -1.
// Before 2.1 raw events stop while a client grabs the keyboard.
int selectRawKeys(::Display* display) {
  int opcode = 0, event = 0, error = 0, major = 2, minor = 1;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) return -1;
  // major and minor go in as the version this client supports and come back as the server's; below
  // 2.1 the result is -1 and read polls the key map instead.
  if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) return -1;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
  if (XISelectEvents(display, DefaultRootWindow(display), &mask, 1) != Success) return -1;
  return opcode;
}

}  // namespace

X11Keyboard::X11Keyboard() : display_(XOpenDisplay(nullptr)) {
  if (!display_) {
    const char* name = std::getenv("DISPLAY");
    throw Error(std::string("no keyboard: cannot open the X display '") + (name ? name : "") + "'");
  }
  const std::string rules = xkbRules(display_);
  if (rules.empty() || rules == "evdev") {
    // Under evdev an X keycode is the kernel key code plus 8, so keycodes 0..7 keep DIK 0 and are
    // never reported.
    for (int keycode = 8; keycode < 256; ++keycode) dikOfKeycode_[size_t(keycode)] = dikFromEvdev(keycode - 8);
  } else {
    for (const auto& key : kBySymbol)
      if (const KeyCode keycode = XKeysymToKeycode(display_, key.symbol)) dikOfKeycode_[keycode] = key.dik;
  }
  inputOpcode_ = selectRawKeys(display_);
  // The events are selected before the map is read, so no change falls between the two.
  XSync(display_, False);
  queryKeymap();
}

X11Keyboard::~X11Keyboard() { XCloseDisplay(display_); }

void X11Keyboard::queryKeymap() {
  char keys[32];
  XQueryKeymap(display_, keys);
  // The map is a 256-bit vector with keycode k at bit k % 8 of byte k / 8; keycode 38 reads bit 6
  // of byte 4.
  for (int keycode = 0; keycode < 256; ++keycode) down_[size_t(keycode)] = (keys[keycode / 8] >> (keycode % 8)) & 1;
  changed_ = true;
}

void X11Keyboard::takeKeyEvents() {
  const auto now = std::chrono::steady_clock::now();
  // The socket is read at most once a millisecond; calls in between only drain events Xlib has
  // already queued, so frequent reads make no system call.
  const bool readConnection = now - lastRead_ >= std::chrono::milliseconds(1);
  if (readConnection) lastRead_ = now;
  while (readConnection ? XPending(display_) : XEventsQueued(display_, QueuedAlready)) {
    XEvent event;
    XNextEvent(display_, &event);
    XGenericEventCookie& cookie = event.xcookie;
    // Anything but an XInput generic event is dropped, and its data is freed only when
    // XGetEventData succeeded.
    if (cookie.type != GenericEvent || cookie.extension != inputOpcode_ || !XGetEventData(display_, &cookie)) continue;
    const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
    if (raw->detail >= 0 && raw->detail < 256) {
      down_[size_t(raw->detail)] = cookie.evtype == XI_RawKeyPress;
      changed_ = true;
    }
    XFreeEventData(display_, &cookie);
  }
}

void X11Keyboard::read(uint8_t (&state)[256]) {
  if (inputOpcode_ < 0)
    queryKeymap();
  else
    takeKeyEvents();
  // The snapshot is rebuilt only after a change, so a read with no key activity costs one copy.
  if (changed_) {
    snapshot_.fill(0);
    for (size_t keycode = 0; keycode < 256; ++keycode)
      if (down_[keycode])
        if (const uint8_t dik = dikOfKeycode_[keycode]) snapshot_[dik] = kKeyDown;
    changed_ = false;
  }
  // state is a reference to an array, so sizeof state is 256 bytes, the whole table.
  std::memcpy(state, snapshot_.data(), sizeof state);
}

}  // namespace platform::x11

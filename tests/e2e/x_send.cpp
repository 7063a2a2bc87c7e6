// Events sent to one window alone (XSendEvent), as the e2e tests need them:
//   x_send close WINDOW-ID        the window manager's close box: a WM_DELETE_WINDOW client
//                                 message (xdotool's windowclose destroys the window instead)
//   x_send key WINDOW-ID KEYSYM   a key pressed and released in that window only: xdotool falls
//                                 back to XTEST for the focused window, which every program
//                                 reading the keyboard in the background would see too
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void sendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void sendKey(Display* display, Window window, KeyCode code, int type) {
  XEvent event{};
  event.xkey.type = type;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = CurrentTime;
  event.xkey.same_screen = True;
  event.xkey.keycode = code;
  XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

// The key code of a keysym name, or 0 when this display has no such key.
KeyCode keyCode(Display* display, const char* name) {
  const KeySym sym = XStringToKeysym(name);
  return sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
}

int usage() {
  std::fprintf(stderr, "usage: x_send close WINDOW-ID | x_send key WINDOW-ID KEYSYM\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  const bool key = argc == 4 && std::strcmp(argv[1], "key") == 0;
  if (!close && !key) return usage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_send: cannot open the display\n");
    return 1;
  }
  const Window window = Window(std::strtoul(argv[2], nullptr, 0));
  int status = 0;
  if (close) {
    sendClose(display, window);
  } else if (const KeyCode code = keyCode(display, argv[3])) {
    sendKey(display, window, code, KeyPress);
    sendKey(display, window, code, KeyRelease);
  } else {
    std::fprintf(stderr, "x_send: no key '%s'\n", argv[3]);
    status = 2;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}

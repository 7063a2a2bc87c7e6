// Presses and releases a key in one window by synthetic events (XSendEvent), which only that
// window's client receives: unlike xdotool, which falls back to XTEST for the focused window,
// no other program reading the keyboard in the background sees the key.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

void send(Display* display, Window window, KeyCode code, int type) {
  XEvent event{};
  event.xkey.type = type;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = CurrentTime;
  event.xkey.same_screen = True;
  event.xkey.keycode = code;
  const long mask = type == KeyPress ? KeyPressMask : KeyReleaseMask;
  XSendEvent(display, window, True, mask, &event);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: send_key WINDOW-ID KEYSYM-NAME\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "send_key: cannot open the display\n");
    return 1;
  }
  const KeySym sym = XStringToKeysym(argv[2]);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
  if (code == 0) {
    std::fprintf(stderr, "send_key: no key '%s'\n", argv[2]);
    XCloseDisplay(display);
    return 2;
  }
  const Window window = Window(std::strtoul(argv[1], nullptr, 0));
  send(display, window, code, KeyPress);
  send(display, window, code, KeyRelease);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

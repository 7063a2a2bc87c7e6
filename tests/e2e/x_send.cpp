// Events sent to one window alone (XSendEvent), as the e2e tests need them:
//   x_send close WINDOW-ID        the window manager's close box: a WM_DELETE_WINDOW client
//                                 message (xdotool's windowclose destroys the window instead)
//   x_send key WINDOW-ID KEYSYM   a key pressed and released in that window only: xdotool falls
//                                 back to XTEST for the focused window, which every program
//                                 reading the keyboard in the background would see too
//   x_send cover WINDOW-ID MS     another program's window laid over the whole window for MS
//                                 milliseconds, then taken away: what it covered is exposed
#include <X11/Xlib.h>
#include <unistd.h>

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

// White, unlike anything the game draws, and kept off the window manager's hands, so that it
// lies exactly over the window.
void cover(Display* display, Window window, unsigned milliseconds) {
  XWindowAttributes at;
  XGetWindowAttributes(display, window, &at);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  XSetWindowAttributes set{};
  set.override_redirect = True;
  set.background_pixel = WhitePixel(display, DefaultScreen(display));
  const Window lid =
      XCreateWindow(display, DefaultRootWindow(display), x, y, unsigned(at.width), unsigned(at.height), 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &set);
  XMapRaised(display, lid);
  XSync(display, False);
  usleep(milliseconds * 1000);
  XDestroyWindow(display, lid);
}

// The key code of a keysym name, or 0 when this display has no such key.
KeyCode keyCode(Display* display, const char* name) {
  const KeySym sym = XStringToKeysym(name);
  return sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
}

int usage() {
  std::fprintf(stderr, "usage: x_send close WINDOW-ID | x_send key WINDOW-ID KEYSYM | x_send cover WINDOW-ID MS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  const bool key = argc == 4 && std::strcmp(argv[1], "key") == 0;
  const bool lid = argc == 4 && std::strcmp(argv[1], "cover") == 0;
  if (!close && !key && !lid) return usage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_send: cannot open the display\n");
    return 1;
  }
  const Window window = Window(std::strtoul(argv[2], nullptr, 0));
  int status = 0;
  if (close) {
    sendClose(display, window);
  } else if (lid) {
    cover(display, window, unsigned(std::strtoul(argv[3], nullptr, 10)));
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

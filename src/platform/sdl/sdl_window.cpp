#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/x11/x11_screen.h"

// Last: it brings in Xlib, whose macros (None, Status, ...) would clash with the names above.
#include <SDL_syswm.h>

namespace platform::sdl {

namespace {

// Events after which the window's picture must be shown whole again.
bool losesPicture(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return true;
    default:
      return false;
  }
}

class SdlWindow : public Window {
 public:
  SdlWindow(EventHub& hub, bool fullScreen, FormEvents& events) : hub_(hub), events_(events), fullScreen_(fullScreen) {
    const Uint32 flags = SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
    // Full screen starts at (0, 0): moving a window there later leaves the picture shifted.
    const int x = fullScreen ? 0 : SDL_WINDOWPOS_UNDEFINED, y = fullScreen ? 0 : SDL_WINDOWPOS_UNDEFINED;
    window_ = SDL_CreateWindow("", x, y, 640, 480, flags);
    if (!window_) throw Error(std::string("cannot create the window: ") + SDL_GetError());
    hub_.mainWindow = window_;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL's connection outlives the window: the desktop stays readable once the window is gone.
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) x11Display_ = info.info.x11.display;
  }
  ~SdlWindow() override { destroy(); }

  uint32_t handle() const override { return window_ ? SDL_GetWindowID(window_) : 0; }
  void setCaption(const std::string& caption) override { SDL_SetWindowTitle(live(), caption.c_str()); }

  void setOuterSize(int width, int height) override {
    outerWidth_ = width;
    outerHeight_ = height;
    if (!fullScreen_) fitOuterSize();
  }

  void setPosition(int left, int top) override { SDL_SetWindowPosition(live(), left, top); }

  void show() override {
    SDL_ShowWindow(live());
    if (!fullScreen_ && outerWidth_ > 0) fitOuterSize();
  }
  void repaint() override {}
  void focus() override { SDL_RaiseWindow(live()); }

  int clientWidth() const override { return clientSize().first; }
  int clientHeight() const override { return clientSize().second; }

  Point clientOrigin() const override {
    Point p;
    if (window_) SDL_GetWindowPosition(window_, &p.x, &p.y);
    return p;
  }

  bool isOpen() const override { return window_ != nullptr; }

  void unload() override {
    if (!window_) return;
    destroy();
    events_.Form_Unload();
  }

  void enterFullScreen(int width, int height) override {
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr}, got;
    if (!SDL_GetClosestDisplayMode(0, &want, &got)) got = want;
    if (SDL_SetWindowDisplayMode(live(), &got) != 0 || SDL_SetWindowFullscreen(live(), SDL_WINDOW_FULLSCREEN) != 0)
      throw Error(std::string("cannot switch to full screen: ") + SDL_GetError());
    fullScreen_ = true;
    forgetShownFrame();
  }

  // A frame that follows the one the surface holds copies only its changed areas, and shows
  // only them unless a video was drawn over it.
  void present(const Image& frame, bool vsync, const FrameChanges& changes) override {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) throw Error(std::string("cannot reach the window's picture: ") + SDL_GetError());
    const bool follows = surface == shown_.surface && &frame == shown_.frame && shown_.serial != 0 &&
                         changes.serial == shown_.serial + 1;
    shown_ = {};
    const Area whole{0, 0, frame.width, frame.height};
    copyAreas(surface, frame, follows ? changes.areas : std::span(&whole, 1));
    bool overlaid = false;
    for (VideoOverlay* overlay : hub_.overlays) overlaid |= overlay->drawOver(surface, SDL_GetWindowID(window_));
    int failed = 0;
    if (!follows || overlaid)
      failed = SDL_UpdateWindowSurface(window_);
    else if (!rects_.empty())
      failed = SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    if (failed != 0) throw Error(std::string("cannot show the frame: ") + SDL_GetError());
    presented_ = true;
    // A video leaves pixels that no change of the frame accounts for.
    if (!overlaid) shown_ = {surface, &frame, changes.serial};
    if (vsync) pacer().waitForRetrace();
  }

  // The window's picture was lost or moved (exposed, resized, shown again): the next frame
  // updates all of it.
  void forgetShownFrame() { shown_ = {}; }

  bool visible() const override {
    return window_ && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  }

  void presentUnseen(bool vsync) override {
    if (window_ && vsync) pacer().waitForRetrace();
  }

  Image captureScreen();

  void setGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) override {
    if (SDL_SetWindowGammaRamp(live(), red, green, blue) != 0)
      throw Error(std::string("the display takes no gamma ramp: ") + SDL_GetError());
  }

  // The window manager asked to close: frmMain unloads, as with the close box.
  void closeRequested() { unload(); }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  SDL_Window* live() const {
    if (!window_) throw Error("the window is gone");
    return window_;
  }

  std::pair<int, int> clientSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
  }

  // SDL sizes the client area; the frame is known only once the window manager has framed
  // the mapped window, so wait briefly for it.
  void fitOuterSize() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) {
      for (int tries = 0; tries < 20 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0; ++tries) {
        SDL_PumpEvents();
        SDL_Delay(10);
      }
    }
    SDL_SetWindowSize(window_, std::max(1, outerWidth_ - left - right), std::max(1, outerHeight_ - top - bottom));
  }

  // Copies the areas, clipped, and keeps them in rects_ for showing.
  void copyAreas(SDL_Surface* surface, const Image& frame, std::span<const Area> areas) {
    rects_.clear();
    for (const Area& a : areas) {
      const Area copied = copyInto(surface, frame, a);
      if (copied.width > 0) rects_.push_back({copied.x, copied.y, copied.width, copied.height});
    }
  }

  // One copy of the area into the window's own picture, clipped to both; returns what was
  // copied. The back buffer is 0xAARRGGBB, which SDL's 32-bit RGB888 and ARGB8888 surfaces hold
  // as they are; other surfaces are converted.
  static Area copyInto(SDL_Surface* surface, const Image& frame, Area a) {
    a.width = std::min({a.width, surface->w - a.x, frame.width - a.x});
    a.height = std::min({a.height, surface->h - a.y, frame.height - a.y});
    if (a.width <= 0 || a.height <= 0) return {};
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const Uint32 format = surface->format->format;
    auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(a.y) * size_t(surface->pitch) +
               size_t(a.x) * size_t(surface->format->BytesPerPixel);
    const uint32_t* from = frame.pixels.data() + size_t(a.y) * size_t(frame.width) + size_t(a.x);
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
      for (int y = 0; y < a.height; ++y)
        std::memcpy(to + size_t(y) * size_t(surface->pitch), from + size_t(y) * size_t(frame.width),
                    size_t(a.width) * 4);
    } else if (SDL_ConvertPixels(a.width, a.height, SDL_PIXELFORMAT_ARGB8888, from, frame.width * 4, format, to,
                                 surface->pitch) != 0) {
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      throw Error(std::string("cannot convert the frame for the window: ") + SDL_GetError());
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return a;
  }

  // What the window shows: its surface keeps the last frame presented, with any video drawn
  // over it. Nothing before the first frame.
  Image shownFrame() const {
    SDL_Surface* surface = presented_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface) return {};
    Image shown(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int converted =
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(), surface->w * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (converted != 0) throw Error(std::string("cannot read the window's picture: ") + SDL_GetError());
    return shown;
  }

  // The copy swap effect waits for the display's next retrace; with no retrace to wait on,
  // the pacer keeps the display's rhythm by the clock.
  FramePacer& pacer() {
    if (!pacer_) {
      SDL_DisplayMode mode;
      const int hz = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
      pacer_.emplace(std::chrono::nanoseconds(1000000000 / hz));
    }
    return *pacer_;
  }

  void destroy() {
    if (!window_) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    hub_.mainWindow = nullptr;
  }

  EventHub& hub_;
  FormEvents& events_;
  SDL_Window* window_ = nullptr;
  _XDisplay* x11Display_ = nullptr;  // the desktop's connection, when the window is on X11
  bool fullScreen_;
  int outerWidth_ = 0, outerHeight_ = 0;
  bool presented_ = false;
  // The frame the surface holds, by the picture it came from and its serial.
  struct Shown {
    SDL_Surface* surface = nullptr;
    const Image* frame = nullptr;
    uint64_t serial = 0;
  } shown_;
  std::vector<SDL_Rect> rects_;  // kept, so that presenting allocates nothing once it has room
  std::optional<FramePacer> pacer_;
};

// In a window on X11 the screen is the real desktop. Without a desktop to read, it is the
// desktop's size in black with our last frame at its place.
Image SdlWindow::captureScreen() {
  if (fullScreen_ && window_) return shownFrame();
  if (x11Display_) return x11::captureDesktop(x11Display_);
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  const Point origin = clientOrigin();
  return frameOnBlackDesktop(shownFrame(), desktop.w, desktop.h, origin.x, origin.y);
}

class SdlWindowSystem : public WindowSystem {
 public:
  explicit SdlWindowSystem(EventHub& hub) : hub_(hub) {}

  Answer askYesNo(const std::string& text, const std::string& title) override {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
      throw Error(std::string("cannot ask '") + text + "': " + SDL_GetError());
    // The box has no cancel: closing it any other way leaves the default, Yes.
    return pressed == 0 ? Answer::No : Answer::Yes;
  }

  void messageBox(const std::string& text, const std::string& caption, MessageIcon icon) override {
    const Uint32 flags = icon == MessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), hub_.mainWindow) != 0)
      SDL_Log("%s: %s (the message box could not be shown: %s)", caption.c_str(), text.c_str(), SDL_GetError());
  }

  Window& createMainWindow(bool fullScreen, FormEvents& events) override {
    window_ = std::make_unique<SdlWindow>(hub_, fullScreen, events);
    events_ = &events;
    return *window_;
  }

  Window* find(uint32_t handle) override {
    return window_ && handle != 0 && window_->handle() == handle ? window_.get() : nullptr;
  }

  void yield() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) dispatch(event);
    for (auto& notify : hub_.notifiers) notify();
  }

  void wait() override {
    SDL_Event event;
    if (SDL_WaitEvent(&event)) dispatch(event);
    yield();
  }

  Image captureScreen() override {
    if (!window_) throw Error("no screen picture before frmMain is made");
    return window_->captureScreen();
  }

 private:
  void dispatch(const SDL_Event& event) {
    for (auto& listener : hub_.listeners) listener(event);
    if (!window_ || !events_) return;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_->handle()) {
      if (event.window.event == SDL_WINDOWEVENT_SHOWN && !activated_) {
        activated_ = true;
        events_->Form_Activate();
      } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        window_->closeRequested();
      } else if (losesPicture(event.window.event)) {
        window_->forgetShownFrame();
      }
    } else if (event.type == SDL_QUIT) {
      window_->closeRequested();
    }
  }

  EventHub& hub_;
  std::unique_ptr<SdlWindow> window_;
  FormEvents* events_ = nullptr;
  bool activated_ = false;
};

}  // namespace

std::unique_ptr<WindowSystem> makeWindowSystem(EventHub& hub) { return std::make_unique<SdlWindowSystem>(hub); }

}  // namespace platform::sdl

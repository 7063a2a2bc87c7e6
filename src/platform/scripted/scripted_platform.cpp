/*
 * The window records what the game does to it (caption, size, frames, gamma) for tests to read. It
 * works out its client area from fixed border and caption sizes. Full screen sets a mode on
 * ScriptedDisplay, and unload clears it again. ScriptedWindows::dispatch drives every yield and
 * wait: the first one after show only activates the form, and later ones run the test's onYield
 * hook, deliver input and carry out queued close requests.
 */
#include "platform/scripted/scripted_platform.h"

#include <algorithm>

#include "platform/error.h"

namespace platform::scripted {

ScriptedWindow::ScriptedWindow(ScriptedPlatform& platform, bool fs, FormEvents& events)
    : fullScreen(fs), platform_(platform), events_(events) {}

void ScriptedWindow::setCaption(const std::string& text) { caption = text; }

void ScriptedWindow::setOuterSize(int width, int height) {
  if (failSetup) throw Error("scripted: the window refused its size");
  outerWidth = width;
  outerHeight = height;
}

void ScriptedWindow::show() { shown = true; }

// An outer width of 648 gives 648 - 2*4 = 640; too small a window gives 0, not a negative width.
int ScriptedWindow::clientWidth() const { return fullScreen ? fullScreenWidth : std::max(0, outerWidth - 2 * kBorder); }

int ScriptedWindow::clientHeight() const {
  // An outer height of 507 gives 507 - 23 - 4 = 480.
  return fullScreen ? fullScreenHeight : std::max(0, outerHeight - kCaption - kBorder);
}

Point ScriptedWindow::clientOrigin() const {
  if (fullScreen) return {0, 0};
  // At the default position (100, 80) the client area starts at (104, 103).
  return {position.x + kBorder, position.y + kCaption};
}

void ScriptedWindow::unload() {
  // A second unload does nothing, so Form_Unload runs once.
  if (!open_) return;
  // handle() now returns 0, so find no longer returns this window.
  open_ = false;
  platform_.displaySystem.fullScreenMode.reset();  // the desktop's mode comes back
  events_.Form_Unload();
}

void ScriptedWindow::enterFullScreen(int width, int height) {
  fullScreen = true;
  fullScreenWidth = width;
  fullScreenHeight = height;
  // The screen switches to the listed mode of that size, or takes the size at the desktop's rate.
  ScriptedDisplay& display = platform_.displaySystem;
  // The first listed mode of that size is taken, with its own rate and format.
  const auto listed = std::find_if(display.list.begin(), display.list.end(), [&](const DisplayMode& m) {
    return m.width == uint32_t(width) && m.height == uint32_t(height);
  });
  display.fullScreenMode =
      listed != display.list.end()
          ? *listed
          : DisplayMode{uint32_t(width), uint32_t(height), display.desktop.refreshRate, display.desktop.format};
}

void ScriptedWindow::present(const Image& frame, bool vsync, const FrameChanges& changes) {
  // With failPresentAt 3, the third call throws and stores nothing, and presented stays 2; 0 never
  // matches, since presented + 1 is at least 1.
  if (failPresentAt == presented + 1) throw Error("scripted: present refused");
  ++presented;
  // The bool adds 1 for a frame that asked for the retrace and 0 otherwise.
  presentedWithVsync += vsync;
  lastFrame = frame;
  lastChanges = changes;
}

void ScriptedWindow::presentUnseen(bool) { ++presentedUnseen; }

// Once unloaded or while minimised, frmMain is not on the screen: what is left is the desktop
// without it.
Image ScriptedWindow::captureScreen() {
  // In full screen the presented frame is the whole screen.
  if (fullScreen && open_) return lastFrame;
  const DisplayMode desktop = platform_.display().desktopMode();
  const Point origin = clientOrigin();
  return frameOnBlackDesktop(open_ && !minimised ? lastFrame : Image{}, int(desktop.width), int(desktop.height),
                             origin.x, origin.y);
}

void ScriptedWindow::setGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
  if (!gammaSupported) throw Error("scripted: this display takes no gamma ramp");
  // Each channel must supply 256 entries; gamma ends up holding 768 values.
  gamma.assign(red, red + 256);
  gamma.insert(gamma.end(), green, green + 256);
  gamma.insert(gamma.end(), blue, blue + 256);
}

Answer ScriptedWindows::askYesNo(const std::string& text, const std::string& title) {
  // A failure records no question.
  if (failQuestion) throw Error("scripted: the question box cannot be shown");
  questions.push_back({text, title, MessageIcon::Question});
  return answer;
}

void ScriptedWindows::messageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
  messages.push_back({text, caption, icon});
}

Window& ScriptedWindows::createMainWindow(bool fullScreen, FormEvents& events) {
  // Replaces any earlier window and copies failSetup now, so setting failSetup later does not
  // reach this window.
  window = std::make_unique<ScriptedWindow>(platform_, fullScreen, events);
  window->failSetup = failSetup;
  return *window;
}

Window* ScriptedWindows::find(uint32_t handle) {
  // Handle 0 never matches, and a closed window's handle is 0.
  return window && handle != 0 && window->handle() == handle ? window.get() : nullptr;
}

void ScriptedWindows::dispatch(bool waiting) {
  ++yields;
  if (!window) return;
  if (window->shown && !window->activated_) {
    window->activated_ = true;
    window->events_.Form_Activate();
    // Activation takes the whole first yield after show, so onYield and input delivery start at
    // the next one.
    return;
  }
  if (platform_.onYield) platform_.onYield(waiting);
  platform_.inputSystem.deliver();
  // Every queued request calls unload, which has effect only once; the count ends at 0.
  for (; closeRequests > 0; --closeRequests) window->unload();
}

void ScriptedWindows::yield() { dispatch(false); }

Image ScriptedWindows::captureScreen() {
  if (!window) throw Error("scripted: no screen picture before frmMain is made");
  return window->captureScreen();
}

void ScriptedWindows::wait() {
  // A real wait blocks until an event comes; a script that never sends one would hang.
  if (++waits > kMaxWaits) throw Error("scripted: the window waits for an event that never comes");
  dispatch(true);
}

DisplayMode ScriptedDisplay::desktopMode() const {
  if (failDesktopMode) throw Error("scripted: the display mode cannot be read");
  return desktop;
}

// The held full-screen mode comes first; otherwise the desktop mode is returned, which throws when
// failDesktopMode is set.
DisplayMode ScriptedDisplay::currentMode() const { return fullScreenMode ? *fullScreenMode : desktopMode(); }

ScriptedPlatform::ScriptedPlatform(std::filesystem::path appFolder) : fileSystem(std::move(appFolder)) {}

ScriptedPlatform::~ScriptedPlatform() = default;

}  // namespace platform::scripted

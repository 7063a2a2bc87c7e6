#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/image.h"

namespace platform {

// The handlers of the main window frmMain. The platform raises them on the game's thread,
// only from inside WindowSystem::yield (and wait), never in the middle of other code.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void Form_Activate() = 0;              // once, when the window is first shown
  virtual void Form_Unload() = 0;                // every close request, and the window's own unload
  virtual void DXCallback(int32_t eventId) = 0;  // the mouse notification event was signalled
};

struct Point {
  int x = 0;
  int y = 0;
};

// A rectangle of pixels: [x, x + width) x [y, y + height).
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where a frame differs from the one presented before it from the same picture: a window still
// showing that one need only update these areas. serial counts one picture's presented frames
// from 1; 0 tells nothing of what came before.
struct FrameChanges {
  uint64_t serial = 0;
  std::span<const Area> areas;
};

// frmMain's window. A window made full screen covers the display from (0, 0).
class Window {
 public:
  virtual ~Window() = default;
  virtual uint32_t handle() const = 0;  // non-zero while the window exists
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setOuterSize(int width, int height) = 0;  // frame and caption bar included
  virtual void setPosition(int left, int top) = 0;       // the outer top-left on the desktop
  virtual void show() = 0;                               // not modal
  virtual void repaint() = 0;
  virtual void focus() = 0;
  virtual int clientWidth() const = 0;
  virtual int clientHeight() const = 0;
  virtual Point clientOrigin() const = 0;  // the client area's top-left on the desktop
  virtual bool isOpen() const = 0;
  // Unloads the window: it closes and Form_Unload runs. Nothing happens once it is gone.
  virtual void unload() = 0;
  // Switches the display to this mode for the full-screen window.
  virtual void enterFullScreen(int width, int height) = 0;
  // Shows a finished frame in the client area; a window already gone ignores it.
  virtual void present(const Image& frame, bool vsync, const FrameChanges& changes) = 0;
  // False while nobody can see the window (hidden, minimised): its frames need not be drawn.
  virtual bool visible() const = 0;
  // Lets a frame that was not drawn pass as present would (at the display's pace when vsync is
  // asked for), leaving the window's picture as it is.
  virtual void presentUnseen(bool vsync) = 0;
  // Loads a gamma ramp of 256 entries per channel; throws when the display cannot take one.
  virtual void setGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) = 0;
};

enum class Answer { Yes, No };
enum class MessageIcon { None, Error, Question };

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // A modal Yes/No box; Return answers Yes (the default button), Escape answers No.
  virtual Answer askYesNo(const std::string& text, const std::string& title) = 0;
  // A modal box with only an OK button.
  virtual void messageBox(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
  // Makes frmMain, hidden, at the system's default position (at (0, 0) when full screen).
  virtual Window& createMainWindow(bool fullScreen, FormEvents& events) = 0;
  // The window with this handle, or nullptr once it is gone.
  virtual Window* find(uint32_t handle) = 0;
  // Dispatches every pending event to FormEvents and returns without waiting.
  virtual void yield() = 0;
  // Waits for at least one event, then dispatches what is pending (the idle window).
  virtual void wait() = 0;
  // What the screen shows: the whole desktop with frmMain at its place, or in full screen the
  // full-screen picture. Still readable once a close request has unloaded frmMain (the desktop
  // needs no window of ours); throws before frmMain is made.
  virtual Image captureScreen() = 0;
};

}  // namespace platform

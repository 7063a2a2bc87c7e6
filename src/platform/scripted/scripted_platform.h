#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bmp/bmp_files.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_input.h"
#include "platform/scripted/scripted_media.h"
#include "platform/scripted/scripted_sound.h"

// The test backend: the whole game runs in-process with no display. A test (or the replay
// tool) sets the answer to the full-screen question, the clock, the keys and mouse records,
// and reads back message boxes, presented frames and recorded sound and media calls.
namespace platform::scripted {

struct MessageRecord {
  std::string text;
  std::string caption;
  MessageIcon icon;
};

class ScriptedPlatform;

class ScriptedWindow : public Window {
 public:
  explicit ScriptedWindow(ScriptedPlatform& platform, bool fullScreen, FormEvents& events);
  uint32_t handle() const override { return open_ ? 1 : 0; }
  void setCaption(const std::string& caption) override;
  void setOuterSize(int width, int height) override;
  void setPosition(int left, int top) override { position = {left, top}; }
  void show() override;
  void repaint() override {}
  void focus() override {}
  int clientWidth() const override;
  int clientHeight() const override;
  Point clientOrigin() const override;
  bool isOpen() const override { return open_; }
  void unload() override;
  void enterFullScreen(int width, int height) override;
  void present(const Image& frame, bool vsync, const FrameChanges& changes) override;
  bool visible() const override { return shown && !minimised; }
  void presentUnseen(bool vsync) override;
  Image captureScreen();
  void setGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) override;

  // What the test reads.
  std::string caption;
  int outerWidth = 0, outerHeight = 0;
  Point position{100, 80};  // outer top-left on the desktop
  bool shown = false;
  bool minimised = false;  // set by the test: nobody can see the window
  bool fullScreen = false;
  int fullScreenWidth = 0, fullScreenHeight = 0;
  int presented = 0;           // frames presented so far
  int presentedWithVsync = 0;  // of those, the frames that asked to wait for the retrace
  int presentedUnseen = 0;     // frames let pass while nobody could see the window
  Image lastFrame;
  FrameChanges lastChanges;  // its areas valid until the device presents again
  // Failure injection: present throws when presenting this frame number (1 = the first).
  int failPresentAt = 0;
  bool failSetup = false;       // setOuterSize throws
  bool gammaSupported = false;  // like a display without gamma, setGammaRamp throws unless set
  std::vector<uint16_t> gamma;  // the last ramp loaded: red, green, blue

  // Frame and caption bar of the simulated window manager, in pixels.
  static constexpr int kBorder = 4, kCaption = 23;

 private:
  friend class ScriptedWindows;
  ScriptedPlatform& platform_;
  FormEvents& events_;
  bool open_ = true;
  bool activated_ = false;
};

class ScriptedWindows : public WindowSystem {
 public:
  explicit ScriptedWindows(ScriptedPlatform& platform) : platform_(platform) {}
  Answer askYesNo(const std::string& text, const std::string& title) override;
  void messageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
  Window& createMainWindow(bool fullScreen, FormEvents& events) override;
  Window* find(uint32_t handle) override;
  void yield() override;
  void wait() override;
  Image captureScreen() override;

  Answer answer = Answer::No;
  bool failSetup = false;     // the main window refuses its size (a failure inside SetupWindow)
  bool failQuestion = false;  // the Yes/No box cannot be shown
  std::vector<MessageRecord> questions;
  std::vector<MessageRecord> messages;
  std::unique_ptr<ScriptedWindow> window;
  int closeRequests = 0;  // queued close requests, delivered at the next yield
  int yields = 0;
  int waits = 0;
  static constexpr int kMaxWaits = 10000;

 private:
  void dispatch(bool waiting);
  ScriptedPlatform& platform_;
};

class ScriptedDisplay : public Display {
 public:
  std::string adapterName() const override { return "scripted display"; }
  DisplayMode desktopMode() const override;
  DisplayMode currentMode() const override;
  std::vector<DisplayMode> modes() const override { return list; }

  DisplayMode desktop{1024, 768, 60, 22};
  std::optional<DisplayMode> fullScreenMode;  // while the full-screen window holds the screen
  bool failDesktopMode = false;               // reading the desktop's mode fails (a broken graphics set-up)
  std::vector<DisplayMode> list{{640, 480, 60, 22}, {800, 600, 60, 22}, {1024, 768, 60, 22}};
};

class ScriptedPlatform : public Platform {
 public:
  // The application folder: the log, the snapshots and the data files live there.
  explicit ScriptedPlatform(std::filesystem::path appFolder);
  ~ScriptedPlatform() override;

  WindowSystem& windows() override { return windowSystem; }
  Display& display() override { return displaySystem; }
  InputSystem& input() override { return inputSystem; }
  SoundSystem& sound() override { return soundSystem; }
  MediaSystem& media() override { return mediaSystem; }
  FileSystem& files() override { return fileSystem; }
  ImageFiles& images() override { return imageFiles; }
  uint32_t GetTickCount() override { return ticks; }

  ScriptedWindows windowSystem{*this};
  ScriptedDisplay displaySystem;
  ScriptedInput inputSystem{*this};
  FileSystem fileSystem;  // first: the sound and the media find the game's files through it
  ScriptedSound soundSystem{fileSystem};
  ScriptedMedia mediaSystem{fileSystem};
  bmp::BmpFiles imageFiles;  // the real backend's reader, so that tests see the pictures the game shows
  uint32_t ticks = 0;
  // Runs at the start of every yield and wait once the window has been activated, before
  // pending events are dispatched: the test's chance to advance the clock, press keys, queue
  // mouse records or a close request. waiting is true for a wait (the idle window).
  std::function<void(bool waiting)> onYield;
};

}  // namespace platform::scripted

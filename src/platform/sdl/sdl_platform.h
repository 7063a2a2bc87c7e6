#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bmp/bmp_files.h"
#include "platform/platform.h"
#include "platform/sdl/close_signals.h"

// The real backend: SDL2 for the window, events, display modes and sound output; X11 where the
// window is on X11; FFmpeg for media.
namespace platform::sdl {

class AudioOutput;

// A picture drawn over frmMain's frames as they are presented: a media graph's video window.
class VideoOverlay {
 public:
  virtual ~VideoOverlay() = default;
  // Draws into the surface of the window windowId, just before it is shown; true when it drew
  // anything.
  virtual bool drawOver(SDL_Surface* surface, uint32_t windowId) = 0;
};

// What the backend's parts share: the event pump's listeners. Listeners see every SDL event
// before the window system handles it; after each pump, the notifiers raise their events
// (the mouse's DXCallback) on the game's thread.
struct EventHub {
  std::vector<std::function<void(const SDL_Event&)>> listeners;
  std::vector<std::function<void()>> notifiers;
  SDL_Window* mainWindow = nullptr;     // while frmMain exists
  std::shared_ptr<AudioOutput> audio;   // the sound device: sound effects and media mix there
  std::vector<VideoOverlay*> overlays;  // drawn over every presented frame, in order
};

std::unique_ptr<WindowSystem> makeWindowSystem(EventHub& hub);
std::unique_ptr<Display> makeDisplay();
std::unique_ptr<InputSystem> makeInput(EventHub& hub);
std::unique_ptr<SoundSystem> makeSound(EventHub& hub, const FileSystem& files);
std::unique_ptr<MediaSystem> makeMedia(EventHub& hub, const FileSystem& files);

class SdlPlatform : public Platform {
 public:
  // Opens SDL's video and settles the folders of the run (app_folders.h); throws Error with a
  // clear message when no display can be reached or the folder for the log cannot be written.
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  WindowSystem& windows() override { return *windows_; }
  Display& display() override { return *display_; }
  InputSystem& input() override { return *input_; }
  SoundSystem& sound() override { return *sound_; }
  MediaSystem& media() override { return *media_; }
  FileSystem& files() override { return files_; }
  ImageFiles& images() override { return images_; }
  uint32_t GetTickCount() override { return SDL_GetTicks(); }

 private:
  struct SdlSession {
    SdlSession();
    ~SdlSession() { end(); }
    void end();  // SDL_Quit, once
    bool open = true;
    std::optional<CloseSignals> closeSignals;
  } session_;
  EventHub hub_;
  FileSystem files_;
  bmp::BmpFiles images_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<WindowSystem> windows_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<SoundSystem> sound_;
  std::unique_ptr<MediaSystem> media_;
};

}  // namespace platform::sdl

#include "platform/sdl/sdl_platform.h"

#include <string>

#include "platform/app_folders.h"
#include "platform/error.h"
#include "platform/sdl/shutdown_watch.h"

namespace platform::sdl {

namespace {
// Far above what any step takes (milliseconds), far below the patience of a player.
constexpr std::chrono::milliseconds kStepLimit{2000};

// Where this run reads and writes, decided once: the game forms every path from the folder it
// writes in, and the file system finds its data where it lies.
FileSystem filesOfThisRun() {
  const AppFolders folders = chooseAppFolders(currentSurroundings());
  prepareWritableFolder(folders.writable);
  return FileSystem(folders.writable, folders.data);
}
}  // namespace

SdlPlatform::SdlSession::SdlSession() {
  // Our frames are drawn on the CPU already: copy them to the window directly. Left to itself
  // SDL would bring up OpenGL (on the CPU too, here) and recreate the window for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw Error(std::string("cannot open the display: ") + SDL_GetError());
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL falls back to an invisible driver when no display is reachable; the player would see
  // nothing, so that is an error unless the invisible driver was asked for by name.
  const bool invisible = driver == "offscreen" || driver == "dummy";
  if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_Quit();
    throw Error("no display is available (is DISPLAY set?); SDL could only offer its '" + driver + "' driver");
  }
  closeSignals.emplace();
}

void SdlPlatform::SdlSession::end() {
  closeSignals.reset();
  if (open) SDL_Quit();
  open = false;
}

SdlPlatform::SdlPlatform()
    : files_(filesOfThisRun()),
      display_(makeDisplay()),
      windows_(makeWindowSystem(hub_)),
      input_(makeInput(hub_)),
      sound_(makeSound(hub_, files_)),
      media_(makeMedia(hub_, files_)) {}

// The teardown once the game has ended, in an order where no step waits on one still to come:
// the media and the sound device first (the decoder and SDL's audio thread stop), then the
// input devices (the keyboard's own X connection closes before SDL's), the windows, and last
// SDL itself, which puts the desktop's display mode back and closes its X connection. Each
// step is bounded: one that hangs in a driver or on the X server cannot keep the process alive.
SdlPlatform::~SdlPlatform() {
  ShutdownWatch watch(kStepLimit);
  watch.run("closing the media", [this] { media_.reset(); });
  watch.run("closing the sound device", [this] {
    sound_.reset();
    hub_.audio.reset();
  });
  watch.run("closing the input devices", [this] { input_.reset(); });
  watch.run("closing the windows", [this] {
    windows_.reset();
    display_.reset();
  });
  watch.run("restoring the display mode and leaving SDL", [this] { session_.end(); });
}

}  // namespace platform::sdl

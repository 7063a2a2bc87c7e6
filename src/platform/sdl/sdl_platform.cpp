#include "platform/sdl/sdl_platform.h"

#include <string>

#include "platform/error.h"

namespace platform::sdl {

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
}

SdlPlatform::SdlSession::~SdlSession() { SDL_Quit(); }

SdlPlatform::SdlPlatform()
    : files_(executableFolder()),
      display_(makeDisplay()),
      windows_(makeWindowSystem(hub_)),
      input_(makeInput(hub_)),
      sound_(makeSound(hub_)),
      media_(makeMedia(hub_)) {}

SdlPlatform::~SdlPlatform() = default;

}  // namespace platform::sdl

/*
 * Reports display 0's name, desktop mode, current mode and mode list from SDL as DisplayModes,
 * with each SDL pixel format turned into a Direct3D-style code by formatCode.
 */
#include <string>

#include "platform/error.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

namespace {

// D3DFMT_ codes by pixel layout; SDL counts XRGB8888 as 24 bits, so map by format, not bits.
uint32_t formatCode(uint32_t sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB888:
      return 22;  // X8R8G8B8
    case SDL_PIXELFORMAT_ARGB8888:
      return 21;  // A8R8G8B8
    case SDL_PIXELFORMAT_RGB24:
      return 20;  // R8G8B8
    case SDL_PIXELFORMAT_RGB565:
      return 23;  // R5G6B5
    case SDL_PIXELFORMAT_RGB555:
      return 24;  // X1R5G5B5
    case SDL_PIXELFORMAT_INDEX8:
      return 41;  // P8
    default:
      // Any other layout gives 0, which becomes the mode's format as it stands.
      return 0;
  }
}

DisplayMode convert(const SDL_DisplayMode& m) {
  return {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), formatCode(m.format)};
}

class SdlDisplay : public Display {
 public:
  std::string adapterName() const override {
    const char* name = SDL_GetDisplayName(0);
    // SDL may return null for the name; a fixed label is returned instead.
    return name ? name : "display 0";
  }
  DisplayMode desktopMode() const override {
    SDL_DisplayMode m;
    // A mode that cannot be read throws rather than returning an empty mode.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0)
      throw Error(std::string("cannot read the desktop mode: ") + SDL_GetError());
    return convert(m);
  }
  DisplayMode currentMode() const override {
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(0, &m) != 0)
      throw Error(std::string("cannot read the display mode: ") + SDL_GetError());
    return convert(m);
  }
  std::vector<DisplayMode> modes() const override {
    std::vector<DisplayMode> list;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode m;
      // Modes SDL cannot read, or with a zero width or height, are skipped, so the list can be
      // shorter than count; a negative count from SDL yields an empty list.
      if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0) list.push_back(convert(m));
    }
    return list;
  }
};

}  // namespace

std::unique_ptr<Display> makeDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace platform::sdl

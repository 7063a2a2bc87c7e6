#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A display mode as the graphics device reports it; format is a D3DFMT_ code.
struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual std::string adapterName() const = 0;
  virtual DisplayMode desktopMode() const = 0;
  // The mode the screen shows now: a full-screen window's mode while it holds the screen,
  // else the desktop's.
  virtual DisplayMode currentMode() const = 0;
  virtual std::vector<DisplayMode> modes() const = 0;
};

}  // namespace platform

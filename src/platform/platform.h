#pragma once
#include <cstdint>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/sound.h"
#include "platform/window.h"

// The stand-in for the Windows platform: everything the game asks of the system. One
// instance is installed for a run, by main.cpp (the SDL backend) or by a test (the scripted one).
namespace platform {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual WindowSystem& windows() = 0;
  virtual Display& display() = 0;
  virtual InputSystem& input() = 0;
  virtual SoundSystem& sound() = 0;
  virtual MediaSystem& media() = 0;
  virtual FileSystem& files() = 0;
  virtual ImageFiles& images() = 0;
  virtual uint32_t GetTickCount() = 0;  // milliseconds, wraps at 2^32
};

// Installs the platform for the run (nullptr removes it); the caller keeps it alive.
void install(Platform* platform);
// The installed platform; throws platform::Error when none is.
Platform& current();

}  // namespace platform

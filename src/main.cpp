#include <cstdio>
#include <exception>

#include "core/debug_log.h"
#include "game/frm_main.h"
#include "graphics/directx8_engine.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  try {
    platform::sdl::SdlPlatform system;
    platform::install(&system);
    int status = 1;
    try {
      status = frmMain::Run() ? 0 : 1;
    } catch (const DirectX8_Engine::EndOfProgram&) {
      // The graphics start-up failed and said so in a message box and the log.
    } catch (const Game_Engine::LogUnwritable& failure) {
      std::fprintf(stderr, "zephra: %s\n", failure.reason.c_str());
    }
    // Leaving this scope closes the platform: the display mode and the sound device come back.
    platform::install(nullptr);
    return status;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zephra: %s\n", failure.what());
    return 1;
  }
}

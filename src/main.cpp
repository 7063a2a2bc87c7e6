#include <cstdio>
#include <exception>
#include <iostream>
#include <span>

#include "cli/command_line.h"
#include "game/frm_main.h"
#include "graphics/directx8_engine.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  if (auto status = cli::answer(std::span<const char* const>(argv + 1, argc - 1), std::cout, std::cerr)) return *status;
  try {
    platform::sdl::SdlPlatform system;
    platform::install(&system);
    try {
      frmMain::Run();
    } catch (const DirectX8_Engine::EndOfProgram&) {
      // The graphics start-up failed and said so in a message box and the log.
    }
    platform::install(nullptr);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zephra: %s\n", failure.what());
    return 1;
  }
}

#include <cstdio>
#include <exception>
#include <iostream>
#include <span>

#include "cli/command_line.h"
#include "core/debug_log.h"
#include "game/frm_main.h"
#include "graphics/directx8_engine.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  // argv[0] is the program's name, when there is one at all.
  const std::span<const char* const> words(argv, argc > 0 ? size_t(argc) : 0);
  if (auto status = cli::answer(words.empty() ? words : words.subspan(1), std::cout, std::cerr)) return *status;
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

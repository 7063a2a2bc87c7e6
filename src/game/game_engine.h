#pragma once
#include <cstdint>
#include <string>

#include "core/debug_log.h"
#include "core/game_state.h"
#include "platform/window.h"

// The game's top: the start-up, the frame loop and the shutdown, over the subsystems below.
namespace Game_Engine {

void Main_Loop();
void Game_Loop();
void SetupWindow(platform::Window& form, int32_t left, int32_t top, int32_t width, int32_t height,
                 const std::string& caption, Flag autoRedraw, int32_t backColour);
void ShutdownGame();

}  // namespace Game_Engine

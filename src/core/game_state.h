#pragma once
#include <cstdint>
#include <string>

#include "math/vb_numeric.h"

// The module state every part of the game reads: whether it runs, its screen sizes, the frame
// counter, and where its files live. Main_Loop sets it; the subsystems below the game read it.
namespace Game_Engine {

// The language built-ins every unit of the game sees.
using namespace vb;

// The caption of the program's message boxes.
inline constexpr const char* AppTitle = "3D Zephra";

extern Flag Running;
extern Flag FullScreen;
extern int32_t WindowedWidth;
extern int32_t WindowedHeight;
extern int32_t FullScreenWidth;
extern int32_t FullScreenHeight;
extern int32_t FullScreenDepth;
extern int32_t LastFpsTick;
extern int32_t Fps;
extern int32_t FrameCount;
// True once a failure has reached the trap of Main_Loop: the process then ends with status 1.
extern Flag RunFailed;

// The application folder, without a trailing separator.
std::string AppPath();

}  // namespace Game_Engine

#pragma once
#include <cstdint>
#include <string>

#include "math/vb_numeric.h"
#include "platform/window.h"

namespace Game_Engine {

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

// The application folder, without a trailing separator.
std::string AppPath();

void Main_Loop();
void Game_Loop();
void SetupWindow(platform::Window& form, int32_t left, int32_t top, int32_t width, int32_t height,
                 const std::string& caption, Flag autoRedraw, int32_t backColour);
void ShutdownGame();

void ClearLog(const std::string& path);
void WriteLog(const std::string& path, const std::string& text);
// For a line written inside a trap: a log that cannot be written does not end the program;
// the line and the reason go to standard error instead.
void WriteLogQuietly(const std::string& path, const std::string& text);

}  // namespace Game_Engine

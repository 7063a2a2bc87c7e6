#pragma once
#include <cstdint>
#include <string>

// The screenshot: the F12 step of Game_Engine and the save it calls, an operation of
// DirectGraphics_Engine.
namespace Game_Engine {

extern int32_t SnapshotCounter;

// The F12 step: saves the screen under the lowest free "SNAP####.bmp" name at or above the counter.
void TakeScreenshot();

}  // namespace Game_Engine

namespace DirectGraphics_Engine {

// Captures the screen through the device and writes it to path as a bitmap.
void SaveScreenshot(const std::string& path);

}  // namespace DirectGraphics_Engine

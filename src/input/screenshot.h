#pragma once
#include <cstdint>

namespace Game_Engine {

extern int32_t SnapshotCounter;

// The F12 step: saves the screen under the lowest free "SNAP####.bmp" name at or above the counter.
void TakeScreenshot();

}  // namespace Game_Engine

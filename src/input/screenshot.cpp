#include "input/screenshot.h"

#include "graphics/directgraphics_engine.h"

namespace Game_Engine {

int32_t SnapshotCounter;

void TakeScreenshot() {}

}  // namespace Game_Engine

namespace DirectGraphics_Engine {

void SaveScreenshot(const std::string&) {}

}  // namespace DirectGraphics_Engine

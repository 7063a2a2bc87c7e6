/*
 * Defines the shared game state declared in the header. AppPath asks the current platform's file
 * system for the application folder anew on each call.
 */
#include "core/game_state.h"

#include "platform/platform.h"

namespace Game_Engine {

Flag Running;
Flag FullScreen;
int32_t WindowedWidth;
int32_t WindowedHeight;
int32_t FullScreenWidth;
int32_t FullScreenHeight;
int32_t FullScreenDepth;
int32_t LastFpsTick;
int32_t Fps;
int32_t FrameCount;
Flag RunFailed;

std::string AppPath() { return platform::current().files().appFolder(); }

}  // namespace Game_Engine

#pragma once
#include <SDL.h>

#include <optional>

#include "platform/image.h"

namespace platform::sdl {

// The whole X desktop as it is now, the window at its place, alpha forced opaque; nothing
// when the window is not on X11. Throws Error when the server refuses the picture.
std::optional<Image> captureX11Desktop(SDL_Window* window);

}  // namespace platform::sdl
